// WaitForChild on Windows: the wait runs a message loop of its own, so the
// main window goes on painting and answering (typing, the menu, the socket,
// a close) while a program the terminal started runs. A small modeless
// window over the main window says what is awaited and offers Cancel, which
// stops waiting (and ends the program when the caller asks for that). The
// window is a dialog: a close of the main window held while a handler runs
// ends the open dialogs as their Cancel does (app/held_close.h), so a close
// during a wait ends the wait and the program then closes cleanly.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "control/child_wait.h"
#include "platform/win32/child_wait_window.h"

namespace {

HWND Owner = nullptr;
HACCEL Accelerators = nullptr;

constexpr int TextId = 100;
constexpr int TextSize = 160;
constexpr int WhatShown = 60;  // characters of the name in the text
constexpr DWORD EndWaitMs = 5000;

struct WaitState {
    int Cancelled = 0;
    char Text[TextSize] = {};
};

// A dialog template in memory: a caption, a static text and a Cancel button,
// in the dialog units of the system's dialog font.
class WaitTemplate {
public:
    WaitTemplate() {
        Align(4);
        DLGTEMPLATE* dialog = reinterpret_cast<DLGTEMPLATE*>(Words + Used);
        Used += sizeof(DLGTEMPLATE) / sizeof(WORD);
        dialog->style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION;
        dialog->cdit = 2;
        dialog->cx = 220;
        dialog->cy = 58;
        Put(0);  // no menu
        Put(0);  // the dialog class
        Text(L"Waiting");
        Put(8);
        Text(L"MS Shell Dlg");
        Item(SS_LEFT | WS_CHILD | WS_VISIBLE, 10, 8, 200, 24, TextId, 0x0082, L"");
        Item(BS_DEFPUSHBUTTON | WS_CHILD | WS_VISIBLE | WS_TABSTOP, 85, 36, 50, 14, IDCANCEL, 0x0080,
             L"Cancel");
    }
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(Words); }

private:
    void Put(WORD w) {
        if (Used < Size) Words[Used++] = w;
    }
    void Text(const wchar_t* text) {
        do Put(static_cast<WORD>(*text));
        while (*text++);
    }
    void Align(int bytes) {
        while ((Used * sizeof(WORD)) % static_cast<unsigned>(bytes)) Put(0);
    }
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom, const wchar_t* text) {
        Align(4);
        DLGITEMTEMPLATE* item = reinterpret_cast<DLGITEMTEMPLATE*>(Words + Used);
        Used += sizeof(DLGITEMTEMPLATE) / sizeof(WORD);
        item->style = style;
        item->x = x;
        item->y = y;
        item->cx = cx;
        item->cy = cy;
        item->id = id;
        Put(0xFFFF);
        Put(atom);
        Text(text);
        Put(0);  // no creation data
    }

    static constexpr int Size = 256;
    alignas(4) WORD Words[Size] = {};
    int Used = 0;
};

void CentreOverOwner(HWND dialog) {
    RECT owner, own;
    if (!Owner || !GetWindowRect(Owner, &owner) || !GetWindowRect(dialog, &own)) return;
    const int width = own.right - own.left, height = own.bottom - own.top;
    SetWindowPos(dialog, nullptr, owner.left + (owner.right - owner.left - width) / 2,
                 owner.top + (owner.bottom - owner.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Cancel, Esc and WM_CLOSE (the held close's Cancel) end the wait.
INT_PTR CALLBACK WaitProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    WaitState* state = reinterpret_cast<WaitState*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            SetDlgItemTextA(dialog, TextId, reinterpret_cast<WaitState*>(lParam)->Text);
            CentreOverOwner(dialog);
            return FALSE;  // the focus stays where it is: typing goes on to the host
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL && state) state->Cancelled = 1;
            return TRUE;
        case WM_CLOSE:
            if (state) state->Cancelled = 1;
            return TRUE;
        default:
            return FALSE;
    }
}

void DescribeWait(const char* what, int endOnCancel, char* out) {
    char name[WhatShown + 4];
    std::snprintf(name, sizeof name, "%.*s%s", WhatShown, what && what[0] ? what : "the program",
                  what && std::strlen(what) > WhatShown ? "..." : "");
    std::snprintf(out, TextSize, "Waiting for %s to end.\n%s", name,
                  endOnCancel ? "Cancel ends it." : "Cancel stops waiting; it goes on running.");
}

// Dispatches what is queued: 0 when the loop must end (WM_QUIT, which is
// posted again for the loop outside).
int PumpMessages(HWND dialog) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return 0;
        }
        if (dialog && IsDialogMessageA(dialog, &msg)) continue;
        if (Owner && Accelerators && TranslateAcceleratorA(Owner, Accelerators, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 1;
}

}  // namespace

void SetChildWaitOwner(HWND owner, HACCEL accelerators) {
    Owner = owner;
    Accelerators = accelerators;
}

int WaitForChild(ChildHandle child, const char* what, int endOnCancel, int* exitCode) {
    HANDLE process = reinterpret_cast<HANDLE>(child);
    WaitState state;
    DescribeWait(what, endOnCancel, state.Text);
    static const WaitTemplate Template;
    HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), Template.Get(), Owner, WaitProc,
                                             reinterpret_cast<LPARAM>(&state));
    if (dialog) ShowWindow(dialog, SW_SHOWNOACTIVATE);
    int result = ChildWaitFailed;
    for (;;) {
        // MWMO_INPUTAVAILABLE: messages already in the queue wake it too, not
        // only those that came since the queue was last looked at.
        const DWORD woke =
            MsgWaitForMultipleObjectsEx(1, &process, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woke == WAIT_OBJECT_0) {
            result = ChildEnded;
            break;
        }
        if (woke != WAIT_OBJECT_0 + 1) break;  // the handle cannot be waited on
        const int go_on = PumpMessages(dialog);
        if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) {
            result = ChildEnded;
            break;
        }
        if (state.Cancelled || !go_on) {
            result = ChildCancelled;
            break;
        }
    }
    if (dialog) DestroyWindow(dialog);
    if (result == ChildCancelled && endOnCancel) {
        TerminateProcess(process, 1);
        WaitForSingleObject(process, EndWaitMs);
    }
    if (result == ChildEnded && exitCode) {
        DWORD code = 0;
        GetExitCodeProcess(process, &code);
        *exitCode = static_cast<int>(code);
    }
    CloseHandle(process);
    return result;
}
