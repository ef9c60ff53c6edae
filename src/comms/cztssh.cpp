#include "comms/cztssh.h"

#include <cstdio>
#include <cstring>
#include <thread>

#include "comms/channel_messages.h"
#include "comms/receive_handler.h"
#include "comms/server_text.h"
#include "settings/host_connection.h"
#include "settings/settings.h"

namespace {
constexpr const char* Section = "Ssh";
constexpr const char* FailCaption = "Connection Failed!";
constexpr unsigned Exclamation = 0x30;
constexpr int SettingSize = 100;
constexpr int MessageSize = 700;
// Calls made after the peer closed, while the session still says "again":
// each reads at most a few kilobytes of what was still in flight.
constexpr int ClosedRetries = 64;
// Calls made for bytes that wait in the socket while the session has no
// data ready yet (a packet that came in part): a bound on the work per event.
constexpr int PartialPacketReads = 64;
// How long a send that does not fit the queue waits for the server, in all.
constexpr int RoomWaitMs = 30000;
constexpr int TerminalColumns = 80;
constexpr int TerminalRows = 24;
constexpr const char* TerminalType = "wy50";

// A decimal setting from first to last, or fallback.
int NumberSetting(const char* key, int fallback, int first, int last) {
    char text[SettingSize];
    ReadSetting(key, "", Section, SettingsBaseName, text, sizeof text);
    long value = 0;
    int digits = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9' || ++digits > 6) return fallback;
        value = value * 10 + (*p - '0');
    }
    if (!digits || value < first || value > last) return fallback;
    return static_cast<int>(value);
}

// The host key algorithms for the stored key types: those first, so that the
// server shows the key that is remembered, then the usual ones.
void HostKeyAlgorithms(const char* storedTypes, char* out, int size) {
    static const char* const Usual =
        "ssh-ed25519,ecdsa-sha2-nistp521,ecdsa-sha2-nistp384,ecdsa-sha2-nistp256,rsa-sha2-512,rsa-sha2-256";
    out[0] = 0;
    int used = 0;
    const char* p = storedTypes;
    while (p && *p) {
        const char* comma = std::strchr(p, ',');
        const int length = comma ? static_cast<int>(comma - p) : static_cast<int>(std::strlen(p));
        char type[64];
        std::snprintf(type, sizeof type, "%.*s", length, p);
        // An RSA key is shown with SHA-2 signatures; "ssh-rsa" alone would
        // ask for SHA-1 ones, which current servers refuse.
        const char* algorithms = std::strcmp(type, "ssh-rsa") == 0 ? "rsa-sha2-512,rsa-sha2-256" : type;
        int n = std::snprintf(out + used, static_cast<std::size_t>(size - used), "%s%s", used ? "," : "",
                              algorithms);
        if (n < 0 || used + n >= size) break;
        used += n;
        p = comma ? comma + 1 : nullptr;
    }
    if (used) std::snprintf(out + used, static_cast<std::size_t>(size - used), ",%s", Usual);
}
}  // namespace

void WipeSecret(void* p, int size) {
    volatile unsigned char* bytes = static_cast<volatile unsigned char*>(p);
    for (int i = 0; i < size; ++i) bytes[i] = 0;
}

CZtSsh::CZtSsh(int* error, ChannelMessages* view, CZtRxHan* handler, SshTransport* transport,
               SshHostKeyStore* store, SshAsker* asker)
    : CZtWSock(error, view, handler), Transport(transport), Store(store), Asker(asker) {}

CZtSsh::~CZtSsh() {
    Close();
    delete Transport;
}

int CZtSsh::Connect(const char* host) {
    const int port = PortOverride ? PortOverride : NumberSetting("Port", DefaultPort, 1, 65535);
    return StartSession(host, port);
}

int CZtSsh::ConnectVia(const char* host, int port, const char* user) {
    if (user && user[0]) {
        std::snprintf(GivenUser, sizeof GivenUser, "%s", user);
        UserOverride = GivenUser;
    }
    if (!IsValidPort(port)) return Connect(host);
    return StartSession(host, port);
}

// A port no connection can be made to leaves the session as it is: the host
// asked for something impossible.
int CZtSsh::ConnectWithLogin(const char* host, int port, const char*) {
    if (!IsValidPort(port)) return 0;
    char name[HostNameSize];
    std::snprintf(name, sizeof name, "%s", host && host[0] ? host : HostName);
    return StartSession(name, port);
}

int CZtSsh::StartSession(const char* host, int port) {
    Close();
    Failed = 0;
    Opened = 0;
    if (!Transport) return 0;
    char name[HostNameSize];
    std::snprintf(name, sizeof name, "%s", host ? host : "");
    if (!OpenConnection(name, port, 0)) return 0;
    Port = port;
    if (UserOverride)
        std::snprintf(User, sizeof User, "%s", UserOverride);
    else
        ReadSetting("User", "", Section, SettingsBaseName, User, sizeof User);
    if (std::strcmp(User, "NULL") == 0) User[0] = 0;
    KeepaliveMs = KeepaliveOverrideMs >= 0
                      ? KeepaliveOverrideMs
                      : NumberSetting("Keepalive", DefaultKeepaliveSeconds, 0, 86400) * 1000;
    char stored[256] = {};
    if (Store) Store->StoredTypes(HostName, Port, stored, sizeof stored);
    char algorithms[512];
    HostKeyAlgorithms(stored, algorithms, sizeof algorithms);

    // The session takes the socket while it is still blocking and outside
    // the event loop: its first step sets the socket's mode once, which
    // Winsock refuses once the socket's events go to a window.
    const SocketId socket = SocketHandle;
    SessionUp = 1;
    const int started = Transport->Start(socket, HostName, Port, User[0] ? User : nullptr, algorithms);
    if (started == SshFailed || !PlatformSocketSelectEvents(socket)) {
        char message[MessageSize];
        char reason[300];
        CleanServerLine(Transport->ErrorText(), reason, sizeof reason);
        std::snprintf(message, sizeof message, "The SSH session with %s could not start: %s", HostName,
                      reason);
        Fail(message);
        return 0;
    }
    State = Phase::KeyExchange;
    Progress();
    return 1;
}

void CZtSsh::Close() {
    ++Generation;
    if (SessionUp) {
        // The session closes the socket; here it only leaves the event loop.
        if (SocketHandle) PlatformSocketForget(SocketHandle);
        SocketHandle = 0;
        SessionUp = 0;
        if (Transport) Transport->End();
    }
    State = Phase::Idle;
    PeerClosed = 0;
    Methods = MethodsTried = WrongTries = 0;
    KeyboardAnswered = PasswordAsked = 0;
    Outgoing.Clear();
    WipeSecret(Secret, sizeof Secret);
    CZtWSock::Close();
}

void CZtSsh::Fail(const char* message) {
    Failed = 1;
    Close();
    if (message && View) View->ShowMessage(message, FailCaption, Exclamation);
}

void CZtSsh::EndSession(int lost, const char* why) {
    char message[MessageSize] = "Connection lost";
    char reason[300] = {};
    if (why)
        std::snprintf(reason, sizeof reason, "%s", why);
    else if (Transport)
        CleanServerLine(Transport->DisconnectMessage(), reason, sizeof reason);
    if (reason[0]) std::snprintf(message, sizeof message, "Connection lost: %s", reason);
    if (!Opened) Failed = 1;
    const int wasOpen = State == Phase::Open;
    Close();
    if (lost && View) View->ShowMessage(message, "RiZizu", 0);
    // As for the other channels' lost connections: an upload over the line
    // cannot go on.
    if (wasOpen && ReceiveHandler) ReceiveHandler->OnConnectionEnded();
}

int CZtSsh::Receive(char* buf, int* len) {
    int want = *len < ReadSize ? *len : ReadSize;
    *len = 0;
    if (!SessionUp || State != Phase::Open || want <= 0) return 1;
    int n = Transport->Read(buf, want);
    if (n > 0) {
        *len = n;
        Heard(Clock::now());
    }
    return n >= 0 ? 1 : 0;
}

void CZtSsh::OnNetworkEvent(int closed) {
    if (closed) PeerClosed = 1;
    if (InService) {
        Deferred = 1;
        return;
    }
    InService = 1;
    do {
        Deferred = 0;
        Service();
    } while (Deferred && SessionUp);
    InService = 0;
}

void CZtSsh::OnWritable() {
    OnNetworkEvent(0);
}

void CZtSsh::OnTimer() {
    if (!SessionUp) return;
    if (InService) {
        Deferred = 1;
        return;
    }
    InService = 1;
    Service();
    const auto now = Clock::now();
    if (SessionUp && State != Phase::Open &&
        now - LastProgress > std::chrono::milliseconds(AnswerTimeoutMs)) {
        char message[MessageSize];
        const int seconds = (AnswerTimeoutMs + 999) / 1000;
        if (State == Phase::KeyExchange)
            std::snprintf(message, sizeof message,
                          "The SSH server %s did not answer the key exchange within %d seconds.", HostName,
                          seconds);
        else
            std::snprintf(message, sizeof message, "The SSH server %s did not answer within %d seconds.",
                          HostName, seconds);
        Fail(message);
    }
    if (SessionUp && State == Phase::Open && KeepaliveMs > 0) {
        Keepalive(now);
        Deferred = 1;  // what the keepalive's call read waits in the session
    }
    while (Deferred && SessionUp) {
        Deferred = 0;
        Service();
    }
    InService = 0;
}

void CZtSsh::Service() {
    const unsigned generation = Generation;
    int idle = 0;
    while (SessionUp && State != Phase::Open) {
        const int step = Advance();
        if (step < 0 || generation != Generation) return;
        if (step == 0 && (!PeerClosed || ++idle > ClosedRetries)) break;
    }
    if (!SessionUp) return;
    if (State != Phase::Open) {
        if (PeerClosed) {
            char message[MessageSize];
            char reason[300];
            CleanServerLine(
                Transport->DisconnectMessage() ? Transport->DisconnectMessage() : Transport->ErrorText(),
                reason, sizeof reason);
            std::snprintf(message, sizeof message, "The SSH server %s closed the connection%s%s", HostName,
                          reason[0] ? ": " : ".", reason);
            Fail(message);
            return;
        }
        UpdateWriteWatch();
        return;
    }
    if (Transport->Flush() == SshFailed) {
        EndSession(1);
        return;
    }
    FlushOutgoing();
    if (generation != Generation || !SessionUp) return;
    DeliverWaiting();
    if (generation == Generation && SessionUp) UpdateWriteWatch();
}

int CZtSsh::Advance() {
    switch (State) {
        case Phase::KeyExchange:
            return StepKeyExchange();
        case Phase::AuthNone:
            return StepAuthNone();
        case Phase::AuthKey:
            return StepAuthKey();
        case Phase::AuthKeyboard:
            return StepAuthKeyboard();
        case Phase::AuthPassword:
            return StepAuthPassword();
        case Phase::Channel:
            return StepChannel(Transport->OpenChannel(), Phase::Pty);
        case Phase::Pty:
            return StepChannel(Transport->RequestPty(TerminalType, TerminalColumns, TerminalRows),
                               Phase::Shell);
        case Phase::Shell:
            return StepChannel(Transport->RequestShell(), Phase::Open);
        default:
            return 0;
    }
}

int CZtSsh::StepKeyExchange() {
    const int result = Transport->Connect();
    if (result == SshAgain) return 0;
    if (result == SshFailed) {
        char message[MessageSize];
        char reason[300];
        CleanServerLine(Transport->ErrorText(), reason, sizeof reason);
        std::snprintf(message, sizeof message, "The SSH connection to %s failed: %s", HostName, reason);
        Fail(message);
        return -1;
    }
    Progress();
    if (!CheckHostKey()) return -1;
    State = Phase::AuthNone;
    return 1;
}

int CZtSsh::CheckHostKey() {
    char type[64], blob[4096], fingerprint[128];
    if (!Transport->HostKey(type, sizeof type, blob, sizeof blob, fingerprint, sizeof fingerprint)) {
        Fail("The server's host key could not be read.");
        return 0;
    }
    char oldType[64], oldBlob[4096];
    const int found =
        Store ? Store->Find(HostName, Port, type, blob, oldType, sizeof oldType, oldBlob, sizeof oldBlob)
              : HostKeyUnknown;
    if (found == HostKeyMatches) return 1;
    char where[HostNameSize + 16];
    if (Port == DefaultPort)
        std::snprintf(where, sizeof where, "%s", HostName);
    else
        std::snprintf(where, sizeof where, "%s port %d", HostName, Port);
    if (found == HostKeyDiffers) {
        char oldFingerprint[128];
        if (!Transport->Fingerprint(oldType, oldBlob, oldFingerprint, sizeof oldFingerprint))
            std::snprintf(oldFingerprint, sizeof oldFingerprint, "(unreadable)");
        char message[MessageSize];
        std::snprintf(
            message, sizeof message,
            "The host key of %s has changed: the remembered key is %s %s, the server now shows %s %s. "
            "Someone may be intercepting the connection, so it was refused. To connect, remove the "
            "old key from the known host keys first.",
            where, oldType, oldFingerprint, type, fingerprint);
        Fail(message);
        return 0;
    }
    const unsigned generation = Generation;
    const int answer = Asker ? Asker->AskHostKey(HostName, Port, type, fingerprint) : HostKeyCancel;
    Progress();
    if (generation != Generation) return 0;
    if (answer != HostKeyRemember && answer != HostKeyOnce) {
        Fail(nullptr);
        return 0;
    }
    if (answer == HostKeyRemember && (!Store || !Store->Remember(HostName, Port, type, blob)) && View) {
        char message[MessageSize];
        std::snprintf(message, sizeof message,
                      "The host key of %s could not be stored; it will be asked for again.", where);
        View->ShowMessage(message, "SSH", Exclamation);
    }
    return generation == Generation;
}

int CZtSsh::StepChannel(int result, Phase next) {
    if (result == SshAgain) return 0;
    if (result == SshFailed) {
        char message[MessageSize];
        char reason[300];
        CleanServerLine(Transport->ErrorText(), reason, sizeof reason);
        std::snprintf(message, sizeof message, "The SSH server %s refused the terminal session: %s", HostName,
                      reason);
        Fail(message);
        return -1;
    }
    Progress();
    State = next;
    if (State == Phase::Open) Opening();
    return 1;
}

void CZtSsh::Opening() {
    Opened = 1;
    Heard(Clock::now());
    LastKeepalive = LastHeard;
}

void CZtSsh::Heard(Clock::time_point now) {
    LastHeard = now;
    KeepaliveOut = 0;
    Unanswered = 0;
}

// A server silent for an interval is asked for an answer; a keepalive counts
// as unanswered when the server sent nothing in the interval after it. The
// next one goes out then (libssh keeps the last one open and only looks for
// its answer), and the third unanswered one ends the session: a server that
// went away without a word (a pulled cable, a frozen host) would otherwise
// hold the window "connected" until TCP gives up, many minutes later.
void CZtSsh::Keepalive(Clock::time_point now) {
    if (KeepaliveOut && Transport->KeepaliveAnswered()) Heard(now);
    const auto interval = std::chrono::milliseconds(KeepaliveMs);
    if (now - LastHeard < interval || now - LastKeepalive < interval) return;
    if (KeepaliveOut && ++Unanswered >= KeepaliveTries) {
        char reason[300];
        std::snprintf(reason, sizeof reason,
                      "the SSH server %s stopped answering (%d keepalives, %d seconds apart, had no answer).",
                      HostName, KeepaliveTries, (KeepaliveMs + 999) / 1000);
        EndSession(1, reason);
        return;
    }
    LastKeepalive = now;
    KeepaliveOut = 1;
    if (Transport->SendKeepalive() == SshFailed) EndSession(1);
}

void CZtSsh::FlushOutgoing() {
    const unsigned generation = Generation;
    while (SessionUp && generation == Generation && State == Phase::Open && !Outgoing.Empty()) {
        // What the session could not give the socket yet goes first; more is
        // written only once it is gone, so the session holds little.
        if (Transport->WritePending() && (Transport->Flush() == SshFailed || Transport->WritePending()))
            break;
        int run = 0;
        const char* front = Outgoing.Front(&run);
        const int n = Transport->Write(front, run);
        if (n < 0) {
            EndSession(1);
            return;
        }
        if (n == 0) break;  // the server's window is full: its adjust comes as a read
        Outgoing.Consume(n);
    }
}

int CZtSsh::Send(const char* buf, int len) {
    if (!SessionUp || !buf || len <= 0) return 0;
    const unsigned generation = Generation;
    int taken = 0;
    while (taken < len) {
        taken += Outgoing.Append(buf + taken, len - taken);
        FlushOutgoing();
        if (taken == len || generation != Generation || State != Phase::Open) break;
        // The queue is full: wait for the server as a blocking send would,
        // for a bounded time.
        WaitForRoom();
        if (generation != Generation || Outgoing.Room() == 0) break;
    }
    if (generation == Generation && SessionUp) UpdateWriteWatch();
    return taken;
}

void CZtSsh::WaitForRoom() {
    const unsigned generation = Generation;
    const auto deadline = Clock::now() + std::chrono::milliseconds(RoomWaitMs);
    while (generation == Generation && SessionUp && Outgoing.Room() == 0 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (Transport->Flush() == SshFailed) {
            EndSession(1);
            return;
        }
        FlushOutgoing();
    }
}

void CZtSsh::DeliverWaiting() {
    const unsigned generation = Generation;
    char buf[ReadSize];
    int delivered = 0;
    int idle = 0;
    for (;;) {
        const int n = Transport->Read(buf, ReadSize);
        if (n > 0) {
            Heard(Clock::now());
            // In blocks, the window told between them, as on the other
            // channels: line by line it paints each block.
            Deliver(buf, n);
            // What the emulator did may have ended or replaced the session.
            if (generation != Generation || !SessionUp) return;
            delivered += n;
            // The socket's next event brings the rest; past the hard bound
            // the timer's tick does, whatever the session still holds.
            if (delivered >= EventByteLimit && PlatformSocketReadable(SocketHandle)) return;
            if (delivered >= EventByteBound) return;
            continue;
        }
        if (n == 0) {
            // The session reads the socket a few kilobytes a call, so a
            // packet larger than that takes several: while bytes still wait
            // in the socket they are read now, not one window message each.
            if (!PeerClosed) {
                if (++idle <= PartialPacketReads && PlatformSocketReadable(SocketHandle)) continue;
                return;
            }
            if (++idle <= ClosedRetries) continue;
        }
        EndSession(1);
        return;
    }
}

void CZtSsh::UpdateWriteWatch() {
    if (SessionUp && SocketHandle)
        PlatformSocketWatchWritable(SocketHandle, Transport->WritePending() ? 1 : 0);
}

void CZtSsh::ShowBanner() {
    const char* banner = Transport->Banner();
    if (!banner || !banner[0] || !ReceiveHandler) return;
    char text[4096];
    const int n = CleanServerBanner(banner, text, sizeof text);
    if (n > 0) ReceiveHandler->OnReceive(text, n);
}
