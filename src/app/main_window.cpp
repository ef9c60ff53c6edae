// The main window procedure: a table of small handlers, one per message.
// Messages for the controller or the view are ignored while it does not exist.
#include "app/main_window.h"

#include <cstdio>

#include "app/held_close.h"
#include "app/window_close.h"
#include "comms/czttcomm.h"
#include "control/typed_chars.h"
#include "control/win32/cztwctl.h"
#include "dialogs/resource_ids.h"
#include "platform/win32/child_wait_window.h"
#include "platform/win32/socket_window.h"
#include "view/win32/cztwvw.h"

namespace {
MainWindowState State;

using Handler = LRESULT (*)(HWND, WPARAM, LPARAM);

constexpr UINT_PTR LostEventTimer = 1;

LRESULT OnCreate(HWND window, WPARAM, LPARAM) {
    State.Window = window;
    CreateController(window, &State.Controller, &State.View);
    if (State.View) State.View->SetupRecentHosts();
    // The channel's socket notifications come to this window as 0x400; the
    // timer looks for one that Winsock failed to post.
    if (State.Controller) {
        RegisterSocketWindow(window, SocketMessage);
        SetTimer(window, LostEventTimer, LostEventTimerMs, nullptr);
    }
    return 0;
}

LRESULT OnTimer(HWND window, WPARAM wParam, LPARAM) {
    if (wParam == LostEventTimer && State.Controller) {
        PostLostSocketEvent();
        // A channel with timeouts of its own (SSH) looks at the time.
        State.Controller->OnTimer();
    }
    if (wParam == CZtTWWin::FrameTimer && State.View) State.View->OnFrameTimer();
    if (wParam == HeldCloseTimer) EndOpenDialogs(window);
    return 0;
}

LRESULT OnDestroy(HWND window, WPARAM, LPARAM) {
    KillTimer(window, LostEventTimer);
    KillTimer(window, HeldCloseTimer);
    RegisterSocketWindow(nullptr, 0);
    SetChildWaitOwner(nullptr, nullptr);
    delete State.Controller;
    State.Controller = nullptr;
    State.View = nullptr;
    PostQuitMessage(0);
    return 0;
}

LRESULT OnSetFocus(HWND, WPARAM, LPARAM) {
    if (State.View) State.View->OnFocusGained();
    return 0;
}

LRESULT OnKillFocus(HWND, WPARAM, LPARAM) {
    if (State.View) State.View->OnFocusLost();
    return 0;
}

LRESULT OnSize(HWND, WPARAM, LPARAM) {
    if (State.View) State.View->OnSizeChanged();
    return 0;
}

// The paint, then, once, the connect to the host named on the command line.
LRESULT OnPaint(HWND window, WPARAM, LPARAM) {
    if (!State.View) {
        ValidateRect(window, nullptr);
        return 0;
    }
    State.View->OnPaint();
    if (State.StartupHost[0] && State.Controller) {
        char title[80];
        std::snprintf(title, sizeof title, "Trying to connect to (%s)", State.StartupHost);
        State.View->SetTitle(title);
        char host[StartupHostSize];
        std::snprintf(host, sizeof host, "%s", State.StartupHost);
        State.StartupHost[0] = 0;  // before the connect: its message boxes paint again
        HostConnection conn;
        ResolveConnection(host, State.StartupOverrides, &conn);
        State.Controller->ConnectWith(host, conn);
    }
    return 0;
}

LRESULT OnPrintClient(HWND window, WPARAM wParam, LPARAM) {
    if (!State.View) return 0;
    RECT client;
    GetClientRect(window, &client);
    State.View->PaintInto(reinterpret_cast<HDC>(wParam), client);
    return 0;
}

LRESULT OnKeyDown(HWND, WPARAM wParam, LPARAM) {
    if (State.Controller) State.Controller->KeyDown(static_cast<unsigned>(wParam));
    return 0;
}

// Typed characters: dropped while the host keeps the keyboard locked;
// otherwise the repeat count's bytes (Enter and Backspace as the connection's
// profile sends them) in one SendToHost. The keypad's Enter is the Enter
// whose message has the extended-key bit.
LRESULT OnChar(HWND, WPARAM wParam, LPARAM lParam) {
    if (!State.View || !State.Controller || State.View->GetTypingLock()) return 0;
    char bytes[TypedBytesMax];
    int capped = 0;
    const TypingRules rules = TypingRulesFor(State.Controller->GetConnection());
    const int keypad = (static_cast<unsigned long>(lParam) & 0x01000000ul) != 0;
    const int n =
        TypedBytes(static_cast<unsigned char>(wParam & 0xFF), LOWORD(lParam), bytes, &capped, rules, keypad);
    if (capped) MessageBeep(0xFFFFFFFF);
    if (n > 0) State.View->ReturnToLiveScreen();  // the user sees what is typed
    State.Controller->SendToHost(bytes, n);
    return 0;
}

LRESULT OnCommand(HWND, WPARAM wParam, LPARAM) {
    return State.View ? State.View->OnCommand(LOWORD(wParam)) : 0;
}

LRESULT OnVScroll(HWND, WPARAM wParam, LPARAM) {
    if (State.View) State.View->OnVerticalScroll(LOWORD(wParam), HIWORD(wParam));
    return 0;
}

// The popup's index is the whole second parameter: the system menu's flag in
// its high word puts a system-menu popup outside the menu bar's 0..5.
LRESULT OnInitMenuPopup(HWND, WPARAM wParam, LPARAM lParam) {
    if (State.View)
        State.View->OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), static_cast<unsigned>(lParam));
    return 0;
}

LRESULT OnMouseMove(HWND, WPARAM, LPARAM lParam) {
    if (State.View) State.View->OnSelectionDrag(LOWORD(lParam), HIWORD(lParam));
    if (State.View) State.View->OnMouseMove(LOWORD(lParam), HIWORD(lParam));
    return 0;
}

LRESULT OnMouseWheel(HWND, WPARAM wParam, LPARAM) {
    if (State.View) State.View->OnMouseWheel(static_cast<short>(HIWORD(wParam)));
    return 0;
}

LRESULT OnLeftButtonDown(HWND, WPARAM, LPARAM lParam) {
    if (State.View) State.View->OnLeftButtonDown(LOWORD(lParam), HIWORD(lParam));
    return 0;
}

LRESULT OnLeftButtonUp(HWND, WPARAM, LPARAM) {
    if (State.View) State.View->OnLeftButtonUp();
    return 0;
}

LRESULT OnCaptureChanged(HWND, WPARAM, LPARAM) {
    if (State.View) State.View->OnCaptureLost();
    return 0;
}

// The colour dialog sends its chosen colour (0x00BBGGRR) as 0x402.
LRESULT OnColour(HWND, WPARAM, LPARAM lParam) {
    if (State.View) State.View->OnColourChosen(static_cast<unsigned>(lParam));
    return 0;
}

LRESULT OnSocket(HWND, WPARAM wParam, LPARAM lParam) {
    if (State.Controller) HandleSocketMessage(wParam, lParam);
    return 0;
}

// The Connect dialog at start, as Connect > Remote System opens it.
LRESULT OnStartConnect(HWND, WPARAM, LPARAM) {
    if (State.View && State.Controller) State.View->OnCommand(CMD_REMOTE_SYSTEM);
    return 0;
}

LRESULT OnClose(HWND window, WPARAM wParam, LPARAM) {
    return OnCloseRequest(window, wParam);
}

LRESULT OnQueryEnd(HWND window, WPARAM, LPARAM) {
    return OnQueryEndSession(window);
}

LRESULT OnEnd(HWND window, WPARAM wParam, LPARAM) {
    return OnEndSession(window, wParam);
}

LRESULT OnCopyData(HWND window, WPARAM wParam, LPARAM lParam) {
    return OnAutomationRequest(window, reinterpret_cast<HWND>(wParam),
                               reinterpret_cast<const COPYDATASTRUCT*>(lParam));
}

struct MessageHandler {
    UINT Message;
    Handler Handle;
};

constexpr MessageHandler Handlers[] = {
    {WM_CREATE, OnCreate},
    {WM_DESTROY, OnDestroy},
    {WM_SETFOCUS, OnSetFocus},
    {WM_KILLFOCUS, OnKillFocus},
    {WM_SIZE, OnSize},
    {WM_PAINT, OnPaint},
    {WM_PRINTCLIENT, OnPrintClient},
    {WM_KEYDOWN, OnKeyDown},
    {WM_CHAR, OnChar},
    {WM_COMMAND, OnCommand},
    {WM_VSCROLL, OnVScroll},
    {WM_INITMENUPOPUP, OnInitMenuPopup},
    {WM_MOUSEMOVE, OnMouseMove},
    {WM_MOUSEWHEEL, OnMouseWheel},
    {WM_LBUTTONDOWN, OnLeftButtonDown},
    {WM_LBUTTONUP, OnLeftButtonUp},
    {WM_CAPTURECHANGED, OnCaptureChanged},
    {SocketMessage, OnSocket},
    {WM_TIMER, OnTimer},
    {ColourMessage, OnColour},
    {WM_COPYDATA, OnCopyData},
    {StartConnectMessage, OnStartConnect},
    {WM_CLOSE, OnClose},
    {WM_QUERYENDSESSION, OnQueryEnd},
    {WM_ENDSESSION, OnEnd},
};
}  // namespace

MainWindowState& MainState() {
    return State;
}

// After every message the window shows what it changed: the repaints and
// pixel moves of a received block (or of typing, a command, a feed) are done
// once, before the next message is taken.
// A close, once decided (app/window_close.h), is held until the outermost
// handler has returned (app/held_close.h): a close that comes while another
// handler runs (through a modal window's loop, or sent by the handler
// itself) destroys the window only after that handler is done.
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (State.View) State.View->SetMainWindow(window);
    LRESULT result = 0;
    bool handled = false;
    bool destroy = false;
    for (const MessageHandler& h : Handlers) {
        if (h.Message == message) {
            EnterHandler();
            result = h.Handle(window, wParam, lParam);
            destroy = LeaveHandler();
            handled = true;
            break;
        }
    }
    if (!handled) result = DefWindowProcA(window, message, wParam, lParam);
    if (State.View) State.View->FlushPaint();
    if (destroy) DestroyWindow(window);
    return result;
}
