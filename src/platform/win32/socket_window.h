// The socket events for the Windows program's main window. WSAAsyncSelect
// posts them to one window: a hidden message-only window of the sockets
// seam until the program registers its own, which WaitSocketEvent pumps
// (tests and the headless tool use that). The program registers its main
// window once it exists and hands each socket message from its window
// procedure to HandleSocketMessage:
//
//     RegisterSocketWindow(hwnd, 0x400);           // after CreateWindow
//     case 0x400: HandleSocketMessage(wParam, lParam); return 0;
//     RegisterSocketWindow(nullptr, 0);            // before DestroyWindow
//
// SetSocketEventSink (comms/socket_events.h) names who receives them, the
// controller's channel. Everything here runs on the thread that owns the
// window, the terminal's thread.
#pragma once

#include <windows.h>

// The message the events come as when the program names none.
constexpr UINT SocketMessage = 0x400;

// From now on the events go to window as message (0: SocketMessage); a
// socket already selected is selected again for it. A null window returns
// to the hidden one. Messages already posted to the old window for the
// selected socket are moved to the new one, so that none is lost.
void RegisterSocketWindow(HWND window, UINT message);

// One socket message (wParam the socket, lParam the event and its error):
// FD_READ is delivered to the sink as a readable event, any other event
// (FD_CLOSE) as the closed event, once. A message for a
// socket that is no longer selected is dropped. 1 when an event was
// delivered.
int HandleSocketMessage(WPARAM wParam, LPARAM lParam);

// The safety net for an event Winsock failed to post (Wine does, now and
// then): when none of the selected socket's events is queued and the socket
// has bytes waiting, was closed by the peer or failed, the event it needs is
// posted to the event window. WaitSocketEvent calls it after a wait that
// ended with nothing; the program calls it on a timer (LostEventTimerMs).
// 1 when an event was posted.
// Nothing is posted while an event is being delivered (a dialog or a wait
// that its handling opened runs the message loop): the channel reads again
// once that event is done.
int PostLostSocketEvent();
constexpr UINT LostEventTimerMs = 500;
