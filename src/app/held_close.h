// A close of the main window asked for while one of its message handlers is
// still running. A handler that opens a modal window (a message box, a
// dialog box, a common dialog) runs that window's message loop, and the loop
// dispatches a WM_CLOSE posted to the main window while the handler, and the
// controller, view and emulator it works in, are still on the stack. Such a
// close is held: the open dialogs are ended as their Cancel ends them, and
// again on a timer while the close is held (ending one can let its caller go
// on to open another, or a dialog can ignore Cancel while it is busy); the
// main window is destroyed when the outermost handler has returned.
#pragma once

#include <windows.h>

constexpr UINT_PTR HeldCloseTimer = 3;
constexpr UINT HeldCloseTimerMs = 100;

// Around each of the main window's handlers. LeaveHandler returns true when
// the outermost one has returned with a close held: the caller destroys the
// window then.
void EnterHandler();
bool LeaveHandler();

// A close decided on (app/window_close.h): true when it is held (a handler
// is running, as the close's own handler always is); the dialogs open are
// asked to end and the timer starts. False: no handler runs.
bool HoldClose(HWND window);
// Whether a close is held: decided, waiting for the handlers to return.
bool IsCloseHeld();

// The held close's timer: ends the dialogs that are still open.
void EndOpenDialogs(HWND window);
