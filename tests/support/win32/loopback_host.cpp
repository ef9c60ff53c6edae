// The scripted host's sockets in the Windows build: Winsock 1.1 on
// 127.0.0.1, blocking calls behind a select with a timeout, so that every
// wait stays bounded. The host starts Winsock for itself; the channel under
// test starts and ends its own.
#include "support/loopback_host.h"

#include <winsock.h>

#include <chrono>

namespace {
using Clock = std::chrono::steady_clock;

// Sockets are held as signed integers so that -1 can mean none; SOCKET itself is unsigned.
SOCKET Sock(std::intptr_t s) {
    return static_cast<SOCKET>(s);
}

// Never negative, because select rejects a negative timeout; 0 makes it look once without waiting.
int MillisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// select on one socket for reading (or writing): 1 when it is ready.
int Ready(SOCKET s, bool write, int ms) {
    // Built anew for each call, since select overwrites the set. A wait of 1500 ms becomes 1
    // second and 500000 microseconds. A timeout and an error both give false.
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    timeval wait = {ms / 1000, (ms % 1000) * 1000};
    return select(0, write ? nullptr : &set, write ? &set : nullptr, nullptr, &wait) == 1;
}
}  // namespace

LoopbackHost::LoopbackHost() {
    WSADATA data;
    WSAStartup(MAKEWORD(1, 1), &data);
    SOCKET listener = socket(AF_INET, SOCK_STREAM, 0);
    Listener = listener == INVALID_SOCKET ? -1 : static_cast<std::intptr_t>(listener);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof address;
    // The port is still 0 here, so the system picks a free one; getsockname reads it back below.
    bind(listener, reinterpret_cast<sockaddr*>(&address), size);
    listen(listener, 4);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    PortNumber = ntohs(address.sin_port);
}

LoopbackHost::~LoopbackHost() {
    // The worker uses the listener, so it is joined before the socket is closed, and Winsock ends
    // last.
    Finish();
    StopListening();
    WSACleanup();
}

void LoopbackHost::StopListening() {
    if (Listener >= 0) closesocket(Sock(Listener));
    Listener = -1;
}

// Serves one connection per call, after waiting for the previous script to end. The worker has its
// own copy of the script, and ends without running it if no client connects within 5 seconds.
void LoopbackHost::Serve(std::function<void(Peer&)> script) {
    Finish();
    SOCKET listener = Sock(Listener);
    Worker = std::thread([listener, script] {
        if (!Ready(listener, false, 5000)) return;
        SOCKET accepted = accept(listener, nullptr, nullptr);
        if (accepted == INVALID_SOCKET) return;
        Peer peer;
        peer.Fd = static_cast<std::intptr_t>(accepted);
        script(peer);
        // After Reset the descriptor is -1, and the socket must not be closed twice.
        if (peer.Fd >= 0) closesocket(Sock(peer.Fd));
    });
}

void LoopbackHost::Finish() {
    if (Worker.joinable()) Worker.join();
}

// Loops because send may take only part of the data. After 20 seconds or an error it gives up
// without telling the caller.
void LoopbackHost::Peer::Send(const std::string& bytes) {
    std::size_t done = 0;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
    while (done < bytes.size() && Clock::now() < deadline) {
        if (!Ready(Sock(Fd), true, MillisecondsLeft(deadline))) break;
        std::size_t chunk = bytes.size() - done < 65536 ? bytes.size() - done : 65536;
        int n = send(Sock(Fd), bytes.data() + done, static_cast<int>(chunk), 0);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

// The deadline covers the whole read, so a timeout, a close or an error returns fewer than n
// bytes. It never takes more: for n = 5000 it asks for 4096 and then for the remainder.
std::string LoopbackHost::Peer::Read(std::size_t n, int ms) {
    std::string got;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
    char buf[4096];
    while (got.size() < n) {
        if (!Ready(Sock(Fd), false, MillisecondsLeft(deadline))) break;
        std::size_t want = sizeof buf < n - got.size() ? sizeof buf : n - got.size();
        int r = recv(Sock(Fd), buf, static_cast<int>(want), 0);
        if (r <= 0) break;
        got.append(buf, static_cast<std::size_t>(r));
    }
    return got;
}

// Here ms is the longest silence, counted anew after each chunk; the limit on rounds ends the loop
// for a sender that never pauses.
std::string LoopbackHost::Peer::ReadUntilQuiet(int ms) {
    std::string got;
    char buf[4096];
    for (int rounds = 0; rounds < 100000; ++rounds) {
        if (!Ready(Sock(Fd), false, ms)) break;
        int r = recv(Sock(Fd), buf, sizeof buf, 0);
        if (r <= 0) break;
        got.append(buf, static_cast<std::size_t>(r));
    }
    return got;
}

void LoopbackHost::Peer::Reset() {
    // Lingering for zero seconds makes closesocket abort the connection with a reset instead of
    // closing it in order.
    linger hard = {1, 0};
    setsockopt(Sock(Fd), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&hard), sizeof hard);
    closesocket(Sock(Fd));
    Fd = -1;
}
