#include "headless/connect_session.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "comms/cztphantom.h"
#include "comms/czttelnet.h"
#include "comms/socket_events.h"
#include "control/czttctl.h"
#include "headless/headless_terminal.h"
#include "headless/typing.h"
#include "view/cztscrbuf.h"

namespace {

// The channel of the connection's method. The plain socket always sends its
// login line (ConnectVia), so the headless tool never stores "Method": that
// would change how the user's own terminal connects from then on.
CZtWSock* MakeChannel(ConnectMethod method, HeadlessTerminal* terminal, int* error) {
    if (method == ConnectMethod::Socket)
        return new CZtPhantom(error, terminal->GetScreen(), terminal->GetReceiver());
    return new CZtTelnet(error, terminal->GetScreen(), terminal->GetReceiver());
}

// The socket events go to the controller and the channel, as the window
// procedure hands them on.
struct ChannelEvents : SocketEventSink {
    CZtTCtl* Controller;
    CZtTComm* Channel;
    ChannelEvents(CZtTCtl* controller, CZtTComm* channel) : Controller(controller), Channel(channel) {}
    void OnSocketEvent(int closed) override { Controller->OnNetworkEvent(closed); }
    void OnSocketWritable() override { Channel->OnWritable(); }
};

constexpr int SendSize = 4096;
constexpr int EventWaitMs = 100;

}  // namespace

int RunConnected(const HeadlessOptions& options, HeadlessTerminal* terminal) {
    char host[HeadlessHostSize];
    HostConnection conn;
    ResolveHeadlessConnection(options, options.Connect, host, &conn);
    int error = 0;
    CZtWSock* channel = MakeChannel(conn.Method, terminal, &error);
    terminal->UseChannel(channel, conn.Method);
    if (error) return 0;
    CZtTCtl* controller = terminal->GetController();
    if (!controller->ConnectWith(host, conn)) return 0;

    ChannelEvents events(controller, channel);
    SetSocketEventSink(&events);
    if (options.Send) {
        char bytes[SendSize];
        int n = DecodeEscapes(options.Send, bytes, SendSize);
        controller->SendToHost(bytes, n);
    }
    if (!PressTypeAndPaste(options, controller)) {
        SetSocketEventSink(nullptr);
        controller->Disconnect();
        return 0;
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
