/*
 * Runs a scripted TCP server on the loopback address over POSIX sockets. The constructor opens the
 * listener, Serve starts a worker thread that accepts one connection and runs the script on it,
 * and Finish joins that thread. The Peer helpers poll before each transfer, so a silent peer ends
 * the call instead of hanging it.
 */
#include "support/loopback_host.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {
using Clock = std::chrono::steady_clock;

int Descriptor(std::intptr_t s) {
    return static_cast<int>(s);
}

int MillisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // poll takes a negative timeout as no limit, so a passed deadline must become 0.
    return left > 0 ? static_cast<int>(left) : 0;
}
}  // namespace

LoopbackHost::LoopbackHost() {
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    Listener = listener;
    // The zeroed address leaves the port at 0, so bind picks a free one and getsockname reads it
    // back.
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), size);
    ::listen(listener, 4);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    PortNumber = ntohs(address.sin_port);
}

LoopbackHost::~LoopbackHost() {
    // Joined first, as the worker may still be polling the listener that is closed next.
    Finish();
    StopListening();
}

void LoopbackHost::StopListening() {
    if (Listener >= 0) ::close(Descriptor(Listener));
    Listener = -1;
}

void LoopbackHost::Serve(std::function<void(Peer&)> script) {
    // Waits out the previous script: assigning to a thread that is still joinable would end the
    // program.
    Finish();
    int listener = Descriptor(Listener);
    Worker = std::thread([listener, script] {
        pollfd entry = {listener, POLLIN, 0};
        if (::poll(&entry, 1, 5000) != 1) return;
        Peer peer;
        peer.Fd = ::accept(listener, nullptr, nullptr);
        if (peer.Fd < 0) return;
        script(peer);
        if (peer.Fd >= 0) ::close(Descriptor(peer.Fd));
    });
}

void LoopbackHost::Finish() {
    if (Worker.joinable()) Worker.join();
}

void LoopbackHost::Peer::Send(const std::string& bytes) {
    std::size_t done = 0;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
    while (done < bytes.size() && Clock::now() < deadline) {
        pollfd entry = {Descriptor(Fd), POLLOUT, 0};
        if (::poll(&entry, 1, MillisecondsLeft(deadline)) != 1) break;
        ssize_t n = ::send(Descriptor(Fd), bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

std::string LoopbackHost::Peer::Read(std::size_t n, int ms) {
    std::string got;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
    char buf[4096];
    while (got.size() < n) {
        pollfd entry = {Descriptor(Fd), POLLIN, 0};
        if (::poll(&entry, 1, MillisecondsLeft(deadline)) != 1) break;
        // Asks only for what is still wanted, so surplus bytes stay in the socket for the next
        // call: with n 5000, a full 4096 leaves 904.
        ssize_t r = ::recv(Descriptor(Fd), buf, sizeof buf < n - got.size() ? sizeof buf : n - got.size(), 0);
        if (r <= 0) break;
        got.append(buf, static_cast<std::size_t>(r));
    }
    return got;
}

std::string LoopbackHost::Peer::ReadUntilQuiet(int ms) {
    std::string got;
    char buf[4096];
    for (int rounds = 0; rounds < 100000; ++rounds) {
        pollfd entry = {Descriptor(Fd), POLLIN, 0};
        // ms starts afresh for each piece, so it limits the silence and not the whole read.
        if (::poll(&entry, 1, ms) != 1) break;
        ssize_t r = ::recv(Descriptor(Fd), buf, sizeof buf, 0);
        if (r <= 0) break;
        got.append(buf, static_cast<std::size_t>(r));
    }
    return got;
}

void LoopbackHost::Peer::Reset() {
    linger hard = {1, 0};
    ::setsockopt(Descriptor(Fd), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    ::close(Descriptor(Fd));
    // Keeps Serve from closing the descriptor again, when its number may already belong to another
    // socket.
    Fd = -1;
}
