// The socket events on POSIX: a poll on the watched socket. Readiness is
// told apart by peeking at one byte: data waiting is a readable event; the
// end of the stream or an error is the closed event, given once, after
// which the socket is no longer watched. A closed event therefore only
// comes when everything the host sent has been read. While the channel has
// bytes waiting to be sent, the socket's "can write" state is an event as
// well, given before a readable one.
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>

#include "comms/socket_events.h"
#include "platform/posix/socket_errors.h"
#include "platform/posix/socket_watch.h"

namespace {
int Watched = -1;
int WantWrite = 0;
SocketEventSink* Sink = nullptr;

using Clock = std::chrono::steady_clock;

void Deliver(int closed) {
    if (closed) {
        Watched = -1;
        WantWrite = 0;
    }
    if (Sink) Sink->OnSocketEvent(closed);
}
}  // namespace

void WatchSocket(int fd) {
    Watched = fd;
    WantWrite = 0;
}

void UnwatchSocket(int fd) {
    if (fd != Watched) return;
    Watched = -1;
    WantWrite = 0;
}

void WatchWritable(int fd, int on) {
    if (fd == Watched) WantWrite = on ? 1 : 0;
}

int WatchedSocket() {
    return Watched;
}

int WatchedSocketWantsWrite() {
    return WantWrite;
}

void SetSocketEventSink(SocketEventSink* sink) {
    Sink = sink;
}

int WaitSocketEvent(int timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (Watched < 0) return 0;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left < 0) left = 0;
        pollfd entry = {Watched, static_cast<short>(POLLIN | (WantWrite ? POLLOUT : 0)), 0};
        int ready = ::poll(&entry, 1, static_cast<int>(left));
        if (ready < 0 && errno != EINTR) return 0;
        if (ready > 0 && WantWrite && (entry.revents & POLLOUT)) {
            if (Sink) Sink->OnSocketWritable();
            return 1;
        }
        if (ready > 0) {
            char byte;
            ssize_t n = ::recv(Watched, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
            if (n > 0) {
                Deliver(0);
                return 1;
            }
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                // The error of the close, as Winsock gives it with FD_CLOSE.
                SetSocketError(n == 0 ? 0 : WinsockCodeForErrno(errno));
                Deliver(1);
                return 1;
            }
        }
        if (left == 0) return 0;
    }
}
