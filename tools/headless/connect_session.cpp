#include "headless/connect_session.h"

#include <chrono>
#include <thread>

#include "comms/czttelnet.h"
#include "comms/socket_events.h"
#include "control/czttctl.h"
#include "headless/headless_terminal.h"
#include "view/cztscrbuf.h"

namespace {

// The Telnet channel on the port of --port: the connect the controller asks
// for goes there instead of port 23.
class HeadlessTelnet : public CZtTelnet {
public:
    HeadlessTelnet(int* error, CZtTVw* view, CZtRxHan* handler, int port)
        : CZtTelnet(error, view, handler), Port(port) {}
    int Connect(const char* host) override {
        int ok = ConnectTo(host, Port);
        ResetOptions();
        return ok;
    }

private:
    int Port;
};

// The socket events go to the channel, as the window procedure hands them on.
struct ChannelEvents : SocketEventSink {
    CZtTComm* Channel;
    explicit ChannelEvents(CZtTComm* channel) : Channel(channel) {}
    void OnSocketEvent(int closed) override { Channel->OnNetworkEvent(closed); }
};

constexpr int SendSize = 4096;
constexpr int EventWaitMs = 100;

}  // namespace

int RunConnected(const HeadlessOptions& options, HeadlessTerminal* terminal) {
    int error = 0;
    auto* channel = new HeadlessTelnet(&error, terminal->GetScreen(), terminal->GetReceiver(), options.Port);
    terminal->UseChannel(channel);
    if (error) return 0;
    CZtTCtl* controller = terminal->GetController();
    if (!controller->Connect(options.Connect)) return 0;

    ChannelEvents events(channel);
    SetSocketEventSink(&events);
    if (options.Send) {
        char bytes[SendSize];
        int n = DecodeEscapes(options.Send, bytes, SendSize);
        controller->SendToHost(bytes, n);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.Seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (channel->IsConnected()) {
            WaitSocketEvent(EventWaitMs);
        } else if (options.UntilClose) {
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(EventWaitMs));
        }
    }
    SetSocketEventSink(nullptr);
    controller->Disconnect();
    return 1;
}
