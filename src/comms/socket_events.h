// The socket events: the readable and closed states of the channel's socket,
// delivered one at a time on the thread that owns the terminal. On Windows
// they are the window message 0x400 that WSAAsyncSelect posts; the program's
// window procedure hands them to the controller, and where there is no main
// window WaitSocketEvent pumps a hidden one. On POSIX WaitSocketEvent polls
// the selected socket.
#pragma once

class SocketEventSink {
public:
    virtual ~SocketEventSink() = default;
    // closed is 0 when data can be read, 1 when the connection was closed.
    virtual void OnSocketEvent(int closed) = 0;
    // The socket can take more bytes: given only while the channel has asked
    // for it (PlatformSocketWatchWritable), so that what a write left over
    // goes out.
    virtual void OnSocketWritable() = 0;
};

// The receiver of the events from now on (null: none).
void SetSocketEventSink(SocketEventSink* sink);

// Waits at most timeoutMs milliseconds for the next event of the selected
// socket and delivers it to the sink. Returns 1 when an event was delivered,
// 0 when the time passed or no socket is selected.
int WaitSocketEvent(int timeoutMs);
