// How the main window ends. While a host is connected every close the user
// makes (the close box, Alt+F4, the system menu's Close, the taskbar, a
// WM_CLOSE from another program) asks the exit question first, as File >
// Exit does; No leaves everything as it was. Not asked: a close while no
// host is connected, File > Exit's own close once its question is answered,
// the automation's close (both send WM_CLOSE with CLOSE_UNASKED), and the
// end of the user's session (log-off, shutdown), which ends the program at
// once.
//
// A close the user makes while one of the window's handlers runs (a dialog,
// a message box or the wait for a started program is open) is asked at once,
// over what is open, and only once: closes that come while the question is
// open are not asked again. Yes holds the close (app/held_close.h): the open
// dialogs end as their Cancel ends them and the window goes when the
// outermost handler has returned.
#pragma once

#include <windows.h>

// WM_CLOSE: wParam CLOSE_UNASKED closes without a question.
LRESULT OnCloseRequest(HWND window, WPARAM wParam);
// WM_QUERYENDSESSION: the session may end (TRUE), without a question.
LRESULT OnQueryEndSession(HWND window);
// WM_ENDSESSION: when the session ends (wParam TRUE) the window is closed as
// a close without a question is; the system ends the process once the
// message returns.
LRESULT OnEndSession(HWND window, WPARAM wParam);
