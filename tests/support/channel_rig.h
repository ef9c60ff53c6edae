// A channel of class Channel wired as the terminal wires it: a recording view
// for its messages, a receiver that keeps every delivered byte in order, the
// socket events of the event loop handed to its OnNetworkEvent, and the
// settings in a scratch directory.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "comms/socket_events.h"
#include "emulation/cztrxhan.h"
#include "support/recording_view.h"
#include "support/settings_scratch.h"

struct KeepBytes : CZtRxHan {
    std::string Got;
    std::vector<int> Pieces;
    int Ended = 0;  // times the channel said the connection ended
    void OnReceive(const char* buf, int len) override {
        Got.append(buf, static_cast<std::size_t>(len));
        Pieces.push_back(len);
    }
    void OnConnectionEnded() override { ++Ended; }
};

template <class Channel>
struct ChannelRig : SocketEventSink {
    SettingsScratch Settings;
    RecordingView View;
    KeepBytes Host;
    int Error = -1;
    Channel Chan{&Error, &View, &Host};
    int Events = 0;

    ChannelRig() { SetSocketEventSink(this); }
    ~ChannelRig() override { SetSocketEventSink(nullptr); }

    void OnSocketEvent(int closed) override {
        ++Events;
        Chan.OnNetworkEvent(closed);
    }
    void OnSocketWritable() override { Chan.OnWritable(); }

    // Runs the event loop until done() holds or ms pass; true when it held.
    template <class Done>
    bool PumpUntil(Done done, int ms = 5000) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            WaitSocketEvent(50);
        }
        return true;
    }
    // Until the channel has closed its socket.
    bool PumpUntilClosed(int ms = 5000) {
        return PumpUntil([this] { return !Chan.IsConnected(); }, ms);
    }
    // The ShowMessage calls so far.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const std::string& call : View.Calls) {
            if (call.rfind("ShowMessage", 0) == 0) out.push_back(call);
        }
        return out;
    }
};
