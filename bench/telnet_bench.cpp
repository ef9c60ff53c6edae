// Host bytes through the connection into the screen buffer, in MB/s of what
// the host sent:
//   Loopback       a host thread on 127.0.0.1 sends 4 MB and closes; the
//                  terminal reads it through CZtWSock's 500-byte reads, the
//                  event loop, ProcessTelnet (Telnet) or nothing (Plain
//                  socket) and the emulator into the screen buffer;
//   ProcessTelnet  ProcessTelnet alone on the same stream in 500-byte
//                  blocks (each block is copied in first, as a read would);
//   Emulator       the emulator into the screen buffer alone, the yardstick
//                  the Telnet layer is measured against.
// Streams: Plain (lines of 79 printable bytes and CR LF) and Iac1 (the same
// with 1% of the bytes an IAC IAC pair).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>

#include "bench/bench_support.h"
#include "bench/null_window.h"
#include "comms/cztphantom.h"
#include "comms/czttelnet.h"
#include "comms/socket_events.h"
#include "emulation/cztew50.h"
#include "settings/settings.h"
#include "support/loopback_host.h"
#include "view/cztscrbuf.h"

namespace {

constexpr std::size_t StreamSize = 4u << 20;

enum class Stream { Plain, Iac1 };

std::string MakeStream(Stream kind) {
    std::mt19937 random(7);
    std::string s;
    s.reserve(StreamSize + 100);
    while (s.size() < StreamSize) {
        for (int i = 0; i < 79; ++i) {
            if (kind == Stream::Iac1 && random() % 100 == 0) {
                s += "\xFF\xFF";
            } else {
                s += static_cast<char>(0x21 + random() % 0x5E);
            }
        }
        s += "\r\n";
    }
    return s;
}

// The terminal as the program wires it: screen buffer, emulator, channel.
struct Terminal {
    BenchNullWindow Window;
    CZtTScrBuf Buffer{nullptr, &Window, 0};
    int Error = 0;
    CZtTEw50 Emulator{&Error, nullptr, &Buffer, nullptr, nullptr};
    Terminal() { Buffer.SetWindowFocus(1); }
};

template <class Channel>
struct Events : SocketEventSink {
    Channel* Chan;
    explicit Events(Channel* channel) : Chan(channel) { SetSocketEventSink(this); }
    ~Events() override { SetSocketEventSink(nullptr); }
    void OnSocketEvent(int closed) override { Chan->OnNetworkEvent(closed); }
    void OnSocketWritable() override { Chan->OnWritable(); }
};

template <class Channel>
void Loopback(benchmark::State& state, Stream kind) {
    EnterWorkDirectory();
    const std::string stream = MakeStream(kind);
    Terminal terminal;
    int error = 0;
    Channel channel(&error, nullptr, &terminal.Emulator);
    Events<Channel> events(&channel);
    LoopbackHost host;
    for (auto _ : state) {
        host.Serve([&](LoopbackHost::Peer& peer) { peer.Send(stream); });
        if (!channel.ConnectTo("127.0.0.1", host.Port())) {
            state.SkipWithError("no loopback connection");
            break;
        }
        // Bounded: a 4 MB stream takes well under a second.
        for (int i = 0; i < 200000 && channel.IsConnected(); ++i) WaitSocketEvent(1000);
        host.Finish();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}

void LoopbackTelnet(benchmark::State& state, Stream kind) {
    Loopback<CZtTelnet>(state, kind);
}

void LoopbackPlainSocket(benchmark::State& state, Stream kind) {
    Loopback<CZtPhantom>(state, kind);
}

void ProcessTelnetAlone(benchmark::State& state, Stream kind) {
    EnterWorkDirectory();
    const std::string stream = MakeStream(kind);
    int error = 0;
    CZtTelnet telnet(&error, nullptr, nullptr);
    char block[BlockSize];
    int64_t data = 0;
    for (auto _ : state) {
        ForEachBlock(stream, [&](const char* from, int n) {
            std::memcpy(block, from, static_cast<std::size_t>(n));
            data += telnet.ProcessTelnet(block, n);
            benchmark::DoNotOptimize(block);
        });
    }
    benchmark::DoNotOptimize(data);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}

void EmulatorAlone(benchmark::State& state, Stream kind) {
    EnterWorkDirectory();
    const std::string stream = MakeStream(kind);
    Terminal terminal;
    for (auto _ : state) {
        ForEachBlock(stream,
                     [&terminal](const char* block, int n) { terminal.Emulator.OnReceive(block, n); });
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}

BENCHMARK_CAPTURE(LoopbackTelnet, Plain, Stream::Plain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(LoopbackTelnet, Iac1, Stream::Iac1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(LoopbackPlainSocket, Plain, Stream::Plain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ProcessTelnetAlone, Plain, Stream::Plain)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ProcessTelnetAlone, Iac1, Stream::Iac1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EmulatorAlone, Plain, Stream::Plain)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EmulatorAlone, Iac1, Stream::Iac1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
