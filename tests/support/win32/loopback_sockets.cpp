// The scripted host's sockets in the Windows build: Winsock 1.1 on
// 127.0.0.1, blocking calls behind a select with a timeout, so that every
// wait stays bounded.
#include "support/loopback_sockets.h"

#include <winsock.h>

namespace {
SOCKET Sock(LoopbackSocket s) {
    return static_cast<SOCKET>(s);
}

// send and recv take an int; no call moves more than this at once.
constexpr std::size_t MostAtOnce = 65536;

int Clamped(std::size_t len) {
    return static_cast<int>(len < MostAtOnce ? len : MostAtOnce);
}

// select on one socket for reading (or writing): true when it is ready.
bool Ready(LoopbackSocket s, bool write, int ms) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(Sock(s), &set);
    timeval wait = {ms / 1000, (ms % 1000) * 1000};
    return select(0, write ? nullptr : &set, write ? &set : nullptr, nullptr, &wait) == 1;
}
}  // namespace

void LoopbackStartup() {
    WSADATA data;
    WSAStartup(MAKEWORD(1, 1), &data);
}

void LoopbackCleanup() {
    WSACleanup();
}

LoopbackSocket LoopbackListen(int* port) {
    SOCKET listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof address;
    bind(listener, reinterpret_cast<sockaddr*>(&address), size);
    listen(listener, 4);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    *port = ntohs(address.sin_port);
    return listener == INVALID_SOCKET ? -1 : static_cast<LoopbackSocket>(listener);
}

bool LoopbackWaitReadable(LoopbackSocket s, int ms) {
    return Ready(s, false, ms);
}

bool LoopbackWaitWritable(LoopbackSocket s, int ms) {
    return Ready(s, true, ms);
}

LoopbackSocket LoopbackAccept(LoopbackSocket listener) {
    SOCKET accepted = accept(Sock(listener), nullptr, nullptr);
    return accepted == INVALID_SOCKET ? -1 : static_cast<LoopbackSocket>(accepted);
}

std::ptrdiff_t LoopbackSend(LoopbackSocket s, const char* buf, std::size_t len) {
    return send(Sock(s), buf, Clamped(len), 0);
}

std::ptrdiff_t LoopbackReceive(LoopbackSocket s, char* buf, std::size_t len) {
    return recv(Sock(s), buf, Clamped(len), 0);
}

void LoopbackClose(LoopbackSocket s) {
    closesocket(Sock(s));
}

void LoopbackSetReceiveBuffer(LoopbackSocket s, int bytes) {
    setsockopt(Sock(s), SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&bytes), sizeof bytes);
}

void LoopbackReset(LoopbackSocket s) {
    linger hard = {1, 0};
    setsockopt(Sock(s), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&hard), sizeof hard);
    closesocket(Sock(s));
}
