// CZtSsh: the SSH channel. A TCP stream of CZtWSock's, handed to an SSH
// session (SshTransport) once connected; the session's key exchange, host
// key check, authentication, pty ("wy50", 80 x 24) and shell are run step by
// step from the socket's events and a timer, and then the shell's bytes go
// to the emulator and the terminal's bytes to the shell, as on the other
// channels.
//
// Every socket event (readable, writable, closed) and every timer tick means
// "call the session again": it reads and writes the socket itself, so each
// call is followed by reading the channel until nothing is left. Secrets
// (passwords, passphrases, the answers to the server's prompts) are asked
// for when they are needed, used once and cleared; none is kept or logged.
#pragma once

#include <chrono>

#include "comms/cztwsock.h"
#include "comms/send_queue.h"
#include "comms/ssh_questions.h"
#include "comms/ssh_transport.h"

class CZtSsh : public CZtWSock {
public:
    // transport: the session (owned from now on; null makes a channel that
    // cannot connect); store and asker are not owned and may be null (an
    // unknown key is then refused, and nothing is asked).
    CZtSsh(int* error, ChannelMessages* view, CZtRxHan* handler, SshTransport* transport,
           SshHostKeyStore* store, SshAsker* asker);
    ~CZtSsh() override;

    // The SSH port and user of section "Ssh" ("Port", default 22, and
    // "User") unless SetPort / SetUser chose them.
    int Connect(const char* host) override;
    // The host's reconnect: host (empty: the current one) on port, over SSH
    // again. extra, the plain socket's login text, has no place here.
    int ConnectWithLogin(const char* host, int port, const char* extra) override;
    // The host's own connection values: port (not a port: as Connect) and
    // user (empty: as Connect) for this connect.
    int ConnectVia(const char* host, int port, const char* user) override;
    void Close() override;
    // Only the session's ending (or a failed read) shows a message; a read
    // here gives what is waiting from the shell.
    int Receive(char* buf, int* len) override;
    // Queued in order and written as the server's window and the socket
    // allow, also before the shell is open; the count taken, 0 when there is
    // no session.
    int Send(const char* buf, int len) override;
    void OnNetworkEvent(int closed) override;
    void OnWritable() override;
    void OnTimer() override;
    int CheckError() override { return 0; }

    // Overrides of the settings, for this channel's connects (0 / null: the
    // setting). The key file is offered first when given.
    void SetPort(int port) { PortOverride = port; }
    void SetUser(const char* user) { UserOverride = user; }
    void SetKeyFile(const char* path) { KeyFile = path; }
    // Once the shell is open, a server silent for this many seconds is asked
    // for an answer (a keepalive), and again each time as long again; after
    // KeepaliveTries unanswered ones the session ends as lost. 0: none. The
    // "Keepalive" setting of "Ssh" (default 60) unless set here.
    void SetKeepalive(int seconds) { KeepaliveOverrideMs = seconds < 0 ? -1 : seconds * 1000; }
    void SetKeepaliveMs(int ms) { KeepaliveOverrideMs = ms; }
    // How long the server may take to answer a step before the attempt ends.
    void SetAnswerTimeout(int ms) { AnswerTimeoutMs = ms; }

    // Where the session is.
    enum class Phase {
        Idle,
        KeyExchange,
        AuthNone,
        AuthKey,
        AuthKeyboard,
        AuthPassword,
        Channel,
        Pty,
        Shell,
        Open
    };
    Phase GetPhase() const { return State; }
    // 1 once a shell was open in this connection's life; 1 when the last
    // attempt ended before it (refused key, failed login, timeout).
    int WasOpened() const { return Opened; }
    int AttemptFailed() const { return Failed; }
    int PendingBytes() const { return Outgoing.Size(); }

    static constexpr int DefaultPort = 22;
    static constexpr int DefaultKeepaliveSeconds = 60;
    static constexpr int KeepaliveTries = 3;
    static constexpr int DefaultAnswerTimeoutMs = 20000;
    static constexpr int Tries = 3;
    static constexpr int SecretSize = 256;
    // The most bytes handed to the emulator in one event while the socket
    // still has more: the rest comes with the next event, so the window
    // keeps answering under a flood.
    static constexpr int EventByteLimit = 64 * 1024;
    static constexpr int EventByteBound = 1024 * 1024;

private:
    using Clock = std::chrono::steady_clock;

    int StartSession(const char* host, int port);
    // Runs the steps of the session until one has to wait; with the shell
    // open, flushes the queue and reads what waits.
    void Service();
    int Advance();  // one handshake step: 1 progress, 0 waiting, -1 ended
    int StepKeyExchange();
    int CheckHostKey();
    int StepAuthNone();
    int NextMethod();
    int StepAuthKey();
    int StepAuthKeyboard();
    int StepAuthPassword();
    int AnswerPrompts();
    int LoginOutcome(int result, int method);
    int StepChannel(int result, Phase next);
    void Opening();
    void DeliverWaiting();
    void FlushOutgoing();
    void UpdateWriteWatch();
    void ShowBanner();
    // Ends the attempt or the session with message (null: none shown).
    void Fail(const char* message);
    // Ends the session; when lost, says so with reason (null: the server's
    // own, when it gave one).
    void EndSession(int lost, const char* reason = nullptr);
    void Keepalive(Clock::time_point now);
    void Heard(Clock::time_point now);
    void Progress() { LastProgress = Clock::now(); }
    int ReadKeepalive();
    int LoadKey();
    int Ask(int kind, const char* prompt, int echo);
    void FailTries();
    void WaitForRoom();

    SshTransport* Transport;
    SshHostKeyStore* Store;
    SshAsker* Asker;
    Phase State = Phase::Idle;
    int Opened = 0;
    int Failed = 0;
    int SessionUp = 0;        // the transport owns the socket
    unsigned Generation = 0;  // counts Close calls: a step that asked checks it
    int InService = 0;
    int Deferred = 0;
    int PeerClosed = 0;
    int Methods = 0;
    int MethodsTried = 0;  // the SshMethod... bits already used up
    int WrongTries = 0;
    int KeyboardAnswered = 0;
    int PasswordAsked = 0;
    int Port = DefaultPort;
    int PortOverride = 0;
    int KeepaliveOverrideMs = -1;
    int KeepaliveMs = DefaultKeepaliveSeconds * 1000;
    int KeepaliveOut = 0;  // a keepalive went out and nothing was heard since
    int Unanswered = 0;
    int AnswerTimeoutMs = DefaultAnswerTimeoutMs;
    const char* UserOverride = nullptr;
    const char* KeyFile = nullptr;
    Clock::time_point LastProgress;
    Clock::time_point LastHeard;  // the server's last message
    Clock::time_point LastKeepalive;
    char User[100] = {};
    char GivenUser[100] = {};  // ConnectVia's user, which UserOverride then names
    char Secret[SecretSize] = {};
    SendQueue Outgoing;
};

// Overwrites size bytes at p with zeros in a way the compiler keeps.
void WipeSecret(void* p, int size);
