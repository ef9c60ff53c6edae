// The scripted host's sockets in the native build: BSD sockets on 127.0.0.1,
// every wait a poll with a timeout.
#include "support/loopback_sockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int Descriptor(LoopbackSocket s) {
    return static_cast<int>(s);
}

// poll returns 1 when the socket has an event, 0 on timeout and -1 on failure, so false covers
// both of the last two. A hang-up or socket error also counts as an event, though it was not asked
// for.
bool Ready(LoopbackSocket s, short events, int ms) {
    pollfd entry = {Descriptor(s), events, 0};
    return ::poll(&entry, 1, ms) == 1;
}
}  // namespace

// There is no socket layer to start on POSIX.
void LoopbackStartup() {}
void LoopbackCleanup() {}

// The port in the zeroed address is 0, so the kernel picks a free one and getsockname reads it
// back for the caller. Clients can connect as soon as this returns, before LoopbackAccept runs.
LoopbackSocket LoopbackListen(int* port) {
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), size);
    ::listen(listener, 4);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    *port = ntohs(address.sin_port);
    return listener;
}

bool LoopbackWaitReadable(LoopbackSocket s, int ms) {
    return Ready(s, POLLIN, ms);
}

bool LoopbackWaitWritable(LoopbackSocket s, int ms) {
    return Ready(s, POLLOUT, ms);
}

void LoopbackSetReceiveBuffer(LoopbackSocket s, int bytes) {
    ::setsockopt(Descriptor(s), SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

LoopbackSocket LoopbackAccept(LoopbackSocket listener) {
    return ::accept(Descriptor(listener), nullptr, nullptr);
}

std::ptrdiff_t LoopbackSend(LoopbackSocket s, const char* buf, std::size_t len) {
    // Without MSG_NOSIGNAL, sending to a closed peer would raise SIGPIPE and by default end the
    // test process.
    return ::send(Descriptor(s), buf, len, MSG_NOSIGNAL);
}

std::ptrdiff_t LoopbackReceive(LoopbackSocket s, char* buf, std::size_t len) {
    return ::recv(Descriptor(s), buf, len, 0);
}

void LoopbackClose(LoopbackSocket s) {
    ::close(Descriptor(s));
}

void LoopbackReset(LoopbackSocket s) {
    // Linger on with zero seconds makes close drop unsent data and send a reset instead of an
    // orderly end, so it must be set first.
    linger hard = {1, 0};
    ::setsockopt(Descriptor(s), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    ::close(Descriptor(s));
}
