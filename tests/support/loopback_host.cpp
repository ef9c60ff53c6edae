// The scripted host over the socket calls of support/loopback_sockets.h,
// the same in every build: the accept, the script's sends and reads, and the
// close after it. Every wait has a deadline, so a test that goes wrong ends.
#include "support/loopback_host.h"

#include <chrono>
#include <thread>

#include "support/loopback_sockets.h"

namespace {
using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}
}  // namespace

LoopbackHost::LoopbackHost() {
    LoopbackStartup();
    Listener = LoopbackListen(&PortNumber);
}

LoopbackHost::~LoopbackHost() {
    Finish();
    StopListening();
    LoopbackCleanup();
}

void LoopbackHost::StopListening() {
    if (Listener >= 0) LoopbackClose(Listener);
    Listener = -1;
}

void LoopbackHost::SetReceiveBuffer(int bytes) {
    if (Listener >= 0) LoopbackSetReceiveBuffer(Listener, bytes);
}

void LoopbackHost::Serve(std::function<void(Peer&)> script) {
    Finish();
    LoopbackSocket listener = Listener;
    Worker = std::thread([listener, script] {
        if (!LoopbackWaitReadable(listener, 5000)) return;
        Peer peer;
        peer.Fd = LoopbackAccept(listener);
        if (peer.Fd < 0) return;
        script(peer);
        // The script may have reset the connection already (Fd is then -1).
        if (peer.Fd >= 0) LoopbackClose(peer.Fd);
    });
}

void LoopbackHost::Finish() {
    if (Worker.joinable()) Worker.join();
}

// Sends within 20 s, as much as the peer takes in that time.
void LoopbackHost::Peer::Send(const std::string& bytes) {
    std::size_t done = 0;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
    while (done < bytes.size() && Clock::now() < deadline) {
        if (!LoopbackWaitWritable(Fd, MillisecondsLeft(deadline))) break;
        std::ptrdiff_t sent = LoopbackSend(Fd, bytes.data() + done, bytes.size() - done);
        if (sent <= 0) break;
        done += static_cast<std::size_t>(sent);
    }
}

std::string LoopbackHost::Peer::Read(std::size_t n, int ms) {
    std::string got;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
    char buf[4096];
    while (got.size() < n) {
        if (!LoopbackWaitReadable(Fd, MillisecondsLeft(deadline))) break;
        std::size_t want = sizeof buf < n - got.size() ? sizeof buf : n - got.size();
        std::ptrdiff_t r = LoopbackReceive(Fd, buf, want);
        if (r <= 0) break;
        got.append(buf, static_cast<std::size_t>(r));
    }
    return got;
}

std::string LoopbackHost::Peer::ReadSlowly(std::size_t n, std::size_t chunk, int pauseMs, int ms) {
    std::string got;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
    char buf[4096];
    if (chunk > sizeof buf) chunk = sizeof buf;
    while (got.size() < n) {
        if (!LoopbackWaitReadable(Fd, MillisecondsLeft(deadline))) break;
        std::size_t want = chunk < n - got.size() ? chunk : n - got.size();
        std::ptrdiff_t r = LoopbackReceive(Fd, buf, want);
        if (r <= 0) break;
        got.append(buf, static_cast<std::size_t>(r));
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    }
    return got;
}

// Bounded in rounds as well, for a peer that never stops sending.
std::string LoopbackHost::Peer::ReadUntilQuiet(int ms) {
    std::string got;
    char buf[4096];
    for (int rounds = 0; rounds < 100000; ++rounds) {
        if (!LoopbackWaitReadable(Fd, ms)) break;
        std::ptrdiff_t r = LoopbackReceive(Fd, buf, sizeof buf);
        if (r <= 0) break;
        got.append(buf, static_cast<std::size_t>(r));
    }
    return got;
}

void LoopbackHost::Peer::Reset() {
    LoopbackReset(Fd);
    Fd = -1;
}
