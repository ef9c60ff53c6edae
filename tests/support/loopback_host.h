// LoopbackHost: a scripted host on 127.0.0.1 for the channel tests. It
// listens on a free port and serves one connection with a script on a thread
// of its own; every wait is bounded, so a test that goes wrong ends. The
// logic is the same in every build; the few socket calls under it
// (support/loopback_sockets.h) are each build's own, in support/posix and
// support/win32.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <thread>

class LoopbackHost {
public:
    // What the script gets: the connection, and helpers that stay bounded.
    struct Peer {
        std::intptr_t Fd = -1;  // the connection's socket, -1 once closed
        void Send(const std::string& bytes);
        // Reads until n bytes came, the peer closed, or ms passed.
        std::string Read(std::size_t n, int ms = 3000);
        // Reads n bytes a chunk at a time, pausing pauseMs after each: a host
        // that takes what it is sent slowly. Ends as Read does.
        std::string ReadSlowly(std::size_t n, std::size_t chunk, int pauseMs, int ms = 30000);
        // Reads until the peer closes or ms pass with nothing new.
        std::string ReadUntilQuiet(int ms);
        // Closes with a reset (SO_LINGER 0) instead of a clean close.
        void Reset();
    };

    LoopbackHost();
    ~LoopbackHost();
    LoopbackHost(const LoopbackHost&) = delete;
    LoopbackHost& operator=(const LoopbackHost&) = delete;

    int Port() const { return PortNumber; }
    // Accepts one connection (within 5 s) and runs script on it; the
    // connection is closed cleanly after it unless the script reset it.
    void Serve(std::function<void(Peer&)> script);
    // Waits for the script to end (it always does: its waits are bounded).
    void Finish();
    // The receive buffer of the connections accepted from now on.
    void SetReceiveBuffer(int bytes);
    // Closes the listening socket: a connect to Port() is then refused.
    void StopListening();

private:
    std::intptr_t Listener = -1;
    int PortNumber = 0;
    std::thread Worker;
};
