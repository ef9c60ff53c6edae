#include "comms/cztwsock.h"

#include <cstdio>
#include <cstring>

#include "comms/channel_messages.h"
#include "comms/login_line.h"
#include "settings/settings.h"

namespace {
constexpr int WouldBlock = 10035;
constexpr int NotInitialised = 10093;
constexpr unsigned StartupMessageType = 0x30;  // exclamation icon, OK button
constexpr int LocalNameSize = 100;
constexpr int ErrorTextSize = 101;  // at most 100 characters
constexpr int MethodSize = 20;

// Copies text into a HostNameSize buffer, cut to 99 characters.
void CopyHostName(char* out, const char* text) {
    std::size_t n = 0;
    while (text && text[n] && n < CZtWSock::HostNameSize - 1) {
        out[n] = text[n];
        ++n;
    }
    std::memset(out + n, 0, CZtWSock::HostNameSize - n);
}
}  // namespace

CZtWSock::CZtWSock(int* error, ChannelMessages* view, CZtRxHan* handler) : CZtTComm(error, view, handler) {
    int major = 0, minor = 0;
    int failed = PlatformSocketStartup(&major, &minor);
    if (failed) {
        if (error) *error = failed;
        if (View) View->ShowMessage("Couldn't find WINSOCK.DLL", "ZevAzIdoz", StartupMessageType);
    } else if (major != 1 || minor != 1) {
        if (error) *error = 1;
        if (View) View->ShowMessage("Couldn't find useable WINSOCK.DLL", "ZevAzIdoz", StartupMessageType);
    }
}

// Ending Winsock ends an open socket too; on POSIX the seam closes it.
CZtWSock::~CZtWSock() {
    if (SocketHandle) PlatformSocketClose(SocketHandle);
    SocketHandle = 0;
    PlatformSocketCleanup();
}

int CZtWSock::CheckError() {
    int code = PlatformSocketLastError();
    if (code == 0 || code == WouldBlock) return 0;
    if (code == NotInitialised) PlatformRequestClose();
    return code;
}

void CZtWSock::Close() {
    ++Session;
    std::memset(HostName, 0, sizeof HostName);
    Pending.Clear();
    WatchingWrites = 0;
    if (SocketHandle) {
        PlatformSocketClose(SocketHandle);
        SocketHandle = 0;
    }
}

const HostEntry* CZtWSock::ResolveHost(char* host) {
    if (PlatformResolveName(host, &Resolved)) return &Resolved;
    int code = PlatformSocketLastError();
    HostEntry dotted = {};
    if (PlatformParseDotted(host, &dotted) && PlatformReverseLookup(dotted)) {
        Resolved = dotted;
        PlatformDottedText(dotted, host, 16);
        return &Resolved;
    }
    char errorText[ErrorTextSize];
    PlatformErrorText(code, errorText, sizeof errorText);
    char message[ErrorTextSize + HostNameSize + 64];
    std::snprintf(message, sizeof message, "%s.\rMake sure '%s' is listed in the 'hosts' file.", errorText,
                  host);
    if (View) View->ShowMessage(message, "Network Message", StartupMessageType);
    ToldFailure = 1;
    return nullptr;
}

int CZtWSock::OpenConnection(char* host, int port, int selectEvents) {
    Close();
    ToldFailure = 0;
    CopyHostName(HostName, host);
    int ok = 0;
    SocketHandle = PlatformSocketOpen();
    if (SocketHandle && PlatformSocketSetOption(SocketHandle, SocketOption::OobInline) &&
        PlatformSocketSetOption(SocketHandle, SocketOption::NoDelay)) {
        const HostEntry* entry = ResolveHost(host);
        ok = entry && PlatformSocketConnect(SocketHandle, *entry, port & 0xFFFF) &&
             (!selectEvents || PlatformSocketSelectEvents(SocketHandle));
    }
    if (!ok) {
        CheckError();  // only for its 10093 rule; the caller shows the failure
        Close();
    }
    return ok;
}

int CZtWSock::ConnectTo(const char* host, int port) {
    if (!IsValidPort(port)) return 0;
    // The lookup may rewrite the host text, and Close clears HostName, so the
    // host is copied first (cut to 99 characters like HostName).
    char name[HostNameSize];
    CopyHostName(name, host);
    if (!OpenConnection(name, port)) return 0;
    char method[MethodSize];
    ReadSetting("Method", "NULL", "Tcp", SettingsBaseName, method, sizeof method);
    if (std::strcmp(method, "socket") == 0) SendLoginLine(nullptr);
    return 1;
}

// A port no connection can be made to leaves the connection as it is: the
// host asked for something impossible, and its session goes on.
int CZtWSock::ConnectWithLogin(const char* host, int port, const char* extra) {
    if (!IsValidPort(port)) return 0;
    char name[HostNameSize];
    CopyHostName(name, host && host[0] ? host : HostName);
    if (!OpenConnection(name, port)) return 0;
    if (extra && extra[0]) SendLoginLine(extra);
    return 1;
}

void CZtWSock::SendLoginLine(const char* extra, const char* user) {
    char line[LoginLineSize];
    int len = BuildLoginLine(this, extra, line, user);
    Send(line, len);
}

int CZtWSock::OpenCopied(const char* host, int port) {
    char name[HostNameSize];
    CopyHostName(name, host);
    return OpenConnection(name, port);
}

int CZtWSock::Receive(char* buf, int* len) {
    int want = *len < ReadSize ? *len : ReadSize;
    *len = 0;
    if (!SocketHandle || want <= 0) return 1;
    int n = PlatformSocketReceive(SocketHandle, buf, want);
    if (n > 0) {
        *len = n;
        return 1;
    }
    return CheckError() == 0 ? 1 : 0;
}

int CZtWSock::SendNow(const char* buf, int len, int* sent) {
    *sent = 0;
    while (*sent < len) {
        int n = PlatformSocketSend(SocketHandle, buf + *sent, len - *sent);
        if (n > 0) {
            *sent += n;
            continue;
        }
        // A short count is tried again at once: only a send that would block
        // makes Winsock post the write notification later.
        if (n < 0 && PlatformSocketLastError() == WouldBlock) return 1;
        CheckError();
        return 0;
    }
    return 1;
}

void CZtWSock::SetWaiting(int on) {
    if (on == WatchingWrites || !SocketHandle) return;
    WatchingWrites = on;
    PlatformSocketWatchWritable(SocketHandle, on);
}

int CZtWSock::SendPending() {
    while (!Pending.Empty()) {
        int run = 0;
        const char* front = Pending.Front(&run);
        int sent = 0;
        int ok = SendNow(front, run, &sent);
        Pending.Consume(sent);
        if (!ok) {
            // The connection itself failed: what waits cannot reach the host;
            // the close notification reports the loss as for any failed send.
            Pending.Clear();
            SetWaiting(0);
            return 0;
        }
        if (sent < run) break;
    }
    SetWaiting(Pending.Empty() ? 0 : 1);
    return 1;
}

// A send never blocks: what the socket does not take waits in the queue, up
// to its limit. One that would pass the limit takes nothing (its caller says
// so): a host that stops reading cannot freeze the window, and no send is
// ever cut in the middle.
int CZtWSock::Send(const char* buf, int len) {
    if (!SocketHandle || !buf || len <= 0) return 0;
    if (len > Pending.Room()) return 0;
    int taken = 0;
    if (Pending.Empty()) {
        if (!SendNow(buf, len, &taken)) return 0;
    }
    if (taken < len) taken += Pending.Append(buf + taken, len - taken);
    SetWaiting(Pending.Empty() ? 0 : 1);
    return taken;
}

int CZtWSock::SendExcess(const char* buf, int len) {
    (void)buf;
    if (len <= 0) return 0;
    return len > Pending.Room() ? len - Pending.Room() : 0;
}

void CZtWSock::OnWritable() {
    if (SocketHandle) SendPending();
}

void CZtWSock::GetLocalAddress(char* buf, unsigned size) {
    if (!buf || size == 0) return;
    buf[0] = 0;
    char name[LocalNameSize];
    HostEntry entry = {};
    if (!PlatformLocalHostName(name, sizeof name) || !PlatformResolveName(name, &entry)) return;
    char dotted[16];
    PlatformDottedText(entry, dotted, sizeof dotted);
    std::size_t n = std::strlen(dotted);
    if (n < size) std::memcpy(buf, dotted, n + 1);
}
