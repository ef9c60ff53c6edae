#include "headless/connect_session.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "comms/cztphantom.h"
#include "comms/cztssh.h"
#include "comms/czttelnet.h"
#include "comms/known_hosts.h"
#include "comms/login_line.h"
#include "comms/socket_events.h"
#include "control/czttctl.h"
#include "headless/headless_terminal.h"
#include "headless/ssh_answers.h"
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

// The SSH channel of --method ssh, with the host key store of --known-hosts
// and the answers of the command line.
struct SshParts {
    KnownHostsFile Store;
    HeadlessSshAnswers Answers;
    explicit SshParts(const HeadlessOptions& options)
        : Store(options.KnownHosts),
          Answers(options.AcceptNewHostKey, options.KnownHosts != nullptr, options.PasswordFile,
                  options.PassphraseFile) {}
};

CZtWSock* MakeChannel(const HeadlessOptions& options, HeadlessTerminal* terminal, SshParts* ssh, int* error) {
    if (UsesSsh(options)) {
        auto* channel = new CZtSsh(error, terminal->GetScreen(), terminal->GetReceiver(), NewSshTransport(),
                                   options.KnownHosts ? &ssh->Store : nullptr, &ssh->Answers);
        channel->SetPort(options.Port);
        channel->SetUser(options.User);
        channel->SetKeyFile(options.Identity);
        return channel;
    }
    if (UsesPlainSocket(options))
        return new HeadlessPhantom(error, terminal->GetScreen(), terminal->GetReceiver(), options.Port,
                                   options.User);
    return new HeadlessTelnet(error, terminal->GetScreen(), terminal->GetReceiver(), options.Port);
}

// The socket events go to the channel, as the window procedure hands them on.
struct ChannelEvents : SocketEventSink {
    CZtTComm* Channel;
    explicit ChannelEvents(CZtTComm* channel) : Channel(channel) {}
    void OnSocketEvent(int closed) override { Channel->OnNetworkEvent(closed); }
    void OnSocketWritable() override { Channel->OnWritable(); }
};

constexpr int SendSize = 4096;
constexpr int EventWaitMs = 100;

}  // namespace

int RunConnected(const HeadlessOptions& options, HeadlessTerminal* terminal) {
    int error = 0;
    // The store and the answers serve the connection's steps, all of which
    // run inside this function: the channel, which the terminal keeps for
    // the screen printed afterwards, asks nothing once it is disconnected.
    SshParts ssh(options);
    CZtWSock* channel = MakeChannel(options, terminal, &ssh, &error);
    CZtSsh* sshChannel = UsesSsh(options) ? static_cast<CZtSsh*>(channel) : nullptr;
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
            channel->OnTimer();
        } else if (options.UntilClose || (sshChannel && sshChannel->AttemptFailed())) {
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(EventWaitMs));
        }
    }
    SetSocketEventSink(nullptr);
    controller->Disconnect();
    // An SSH attempt that ended before its shell opened (a refused host key,
    // a failed login, no answer) is a failed connect.
    return sshChannel && sshChannel->AttemptFailed() ? 0 : 1;
}
