// The main window's held close: the depth of its running handlers, whether a close is held, and the thread's
// open dialogs asked to end (app/held_close.h).
#include "app/held_close.h"

#include <cstring>

namespace {
int HandlerDepth = 0;
bool CloseHeld = false;

// A shown, enabled dialog of this thread other than the main window: the
// innermost modal window (the ones under it are disabled), or one beside the
// main window (the colour dialog has no owner). WM_CLOSE is what a dialog, a
// message box and a common dialog take from outside as their Cancel; a
// Yes/No box (the exit question) has no Cancel and takes No.
BOOL CALLBACK EndIfDialog(HWND candidate, LPARAM mainWindow) {
    if (candidate == reinterpret_cast<HWND>(mainWindow)) return TRUE;
    if (!IsWindowVisible(candidate) || !IsWindowEnabled(candidate)) return TRUE;
    char name[16];
    if (!GetClassNameA(candidate, name, sizeof name) || std::strcmp(name, "#32770") != 0) return TRUE;
    HWND no = GetDlgItem(candidate, IDNO);
    if (no && !GetDlgItem(candidate, IDCANCEL))
        PostMessageA(candidate, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), reinterpret_cast<LPARAM>(no));
    else
        PostMessageA(candidate, WM_CLOSE, 0, 0);
    return TRUE;
}
}  // namespace

void EnterHandler() {
    ++HandlerDepth;
}

bool LeaveHandler() {
    if (HandlerDepth > 0) --HandlerDepth;
    if (HandlerDepth > 0 || !CloseHeld) return false;
    CloseHeld = false;
    return true;
}

bool IsCloseHeld() {
    return CloseHeld;
}

bool HoldClose(HWND window) {
    if (HandlerDepth == 0) return false;
    if (!CloseHeld) SetTimer(window, HeldCloseTimer, HeldCloseTimerMs, nullptr);
    CloseHeld = true;
    EndOpenDialogs(window);
    return true;
}

void EndOpenDialogs(HWND window) {
    EnumThreadWindows(GetCurrentThreadId(), EndIfDialog, reinterpret_cast<LPARAM>(window));
}
