#include "headless/connect_session.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "comms/cztphantom.h"
#include "comms/czttelnet.h"
#include "comms/login_line.h"
#include "comms/socket_events.h"
#include "control/czttctl.h"
#include "headless/headless_terminal.h"
#include "settings/settings.h"
#include "view/cztscrbuf.h"

namespace {

constexpr int TelnetPort = 23;
constexpr int PortTextSize = 20;

// The Telnet channel on the port of --port: the connect the controller asks
// for goes there instead of port 23.
class HeadlessTelnet : public CZtTelnet {
public:
    HeadlessTelnet(int* error, CZtTVw* view, CZtRxHan* handler, int port)
        : CZtTelnet(error, view, handler), Port(port ? port : TelnetPort) {}
    int Connect(const char* host) override {
        int ok = ConnectTo(host, Port);
        ResetOptions();
        return ok;
    }

private:
    int Port;
};

// The plain socket of --method socket: the port of --port or else the "Port"
// setting, and always the login line, with the user of --user or else the
// "User" setting. The program itself sends the line only when the "Method"
// setting is "socket"; the headless tool does not store that setting (it
// would change how the user's own terminal connects from then on), so it
// opens the connection and sends the line itself.
class HeadlessPhantom : public CZtPhantom {
public:
    HeadlessPhantom(int* error, CZtTVw* view, CZtRxHan* handler, int port, const char* user)
        : CZtPhantom(error, view, handler), Port(port), User(user) {}
    int Connect(const char* host) override {
        int port = Port;
        if (!port) {
            char text[PortTextSize];
            ReadSetting("Port", "NULL", "Tcp", SettingsBaseName, text, sizeof text);
            port = PortFromText(text);
        }
        char name[HostNameSize];
        std::snprintf(name, sizeof name, "%s", host ? host : "");
        if (!OpenConnection(name, port)) return 0;
        char line[LoginLineSize];
        Send(line, BuildLoginLine(this, nullptr, line, User));
        return 1;
    }

private:
    int Port;
    const char* User;
};

CZtWSock* MakeChannel(const HeadlessOptions& options, HeadlessTerminal* terminal, int* error) {
    if (UsesPlainSocket(options))
        return new HeadlessPhantom(error, terminal->GetScreen(), terminal->GetReceiver(), options.Port,
                                   options.User);
    return new HeadlessTelnet(error, terminal->GetScreen(), terminal->GetReceiver(), options.Port);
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
    int error = 0;
    CZtWSock* channel = MakeChannel(options, terminal, &error);
    terminal->UseChannel(channel);
    if (error) return 0;
    CZtTCtl* controller = terminal->GetController();
    if (!controller->Connect(options.Connect)) return 0;

    ChannelEvents events(controller, channel);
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
