// What the Windows socket calls and the socket events share: which socket's
// events are selected.
#pragma once

#include <winsock.h>

// WSAAsyncSelect(s, the event window, its message, FD_READ | FD_CLOSE); the
// socket is non-blocking from now on. 1 on success.
int SelectSocket(SOCKET s);
// Called before closesocket: if s is the selected socket, no more of its
// events are delivered, and those already posted are taken off the queue.
void UnselectSocket(SOCKET s);
// Whether the "can take more bytes" state of s is wanted as an event: the
// safety net looks for it too while it is.
void WatchSocketWritable(SOCKET s, int on);
// The program's window that RegisterSocketWindow named, or null.
HWND RegisteredSocketWindow();
