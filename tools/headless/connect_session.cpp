#include "headless/connect_session.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "comms/cztphantom.h"
#include "comms/cztssh.h"
#include "comms/czttelnet.h"
#include "comms/known_hosts.h"
#include "comms/socket_events.h"
#include "control/czttctl.h"
#include "headless/headless_terminal.h"
#include "headless/ssh_answers.h"
#include "headless/typing.h"
#include "view/cztscrbuf.h"

namespace {

// The SSH channel's host key store (--known-hosts) and the answers of the
// command line.
struct SshParts {
    KnownHostsFile Store;
    HeadlessSshAnswers Answers;
    explicit SshParts(const HeadlessOptions& options)
        : Store(options.KnownHosts),
          Answers(options.AcceptNewHostKey, options.KnownHosts != nullptr, options.PasswordFile,
                  options.PassphraseFile) {}
};

// The channel of the connection's method. The plain socket always sends its
// login line (ConnectVia), so the headless tool never stores "Method": that
// would change how the user's own terminal connects from then on.
CZtWSock* MakeChannel(ConnectMethod method, const HeadlessOptions& options, HeadlessTerminal* terminal,
                      SshParts* ssh, int* error) {
    if (method == ConnectMethod::Ssh) {
        auto* channel = new CZtSsh(error, terminal->GetScreen(), terminal->GetReceiver(), NewSshTransport(),
                                   options.KnownHosts ? &ssh->Store : nullptr, &ssh->Answers);
        channel->SetKeyFile(options.Identity);
        return channel;
    }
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
    // The store and the answers serve the connection's steps, all of which
    // run inside this function: the channel, which the terminal keeps for
    // the screen printed afterwards, asks nothing once it is disconnected.
    SshParts ssh(options);
    CZtWSock* channel = MakeChannel(conn.Method, options, terminal, &ssh, &error);
    CZtSsh* sshChannel = conn.Method == ConnectMethod::Ssh ? static_cast<CZtSsh*>(channel) : nullptr;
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
