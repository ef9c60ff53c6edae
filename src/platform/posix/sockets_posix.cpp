// The sockets seam on POSIX: BSD sockets, IPv4 only like Winsock 1.1, with
// every error given as its Winsock code. A handle is the descriptor plus 1,
// so that descriptor 0 is not taken for "no socket".
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "comms/socket_platform.h"
#include "comms/wsock_error_texts.h"
#include "platform/posix/socket_errors.h"
#include "platform/posix/socket_watch.h"

namespace {
thread_local int LastError = 0;

int Fd(SocketId s) {
    return static_cast<int>(s) - 1;
}

// Sets the last error from errno and gives -1, for the failing calls.
int Failed() {
    LastError = WinsockCodeForErrno(errno);
    return -1;
}
}  // namespace

void SetSocketError(int code) {
    LastError = code;
}

int PlatformSocketStartup(int* major, int* minor) {
    *major = 1;
    *minor = 1;
    LastError = 0;
    return 0;
}

void PlatformSocketCleanup() {}

int PlatformSocketLastError() {
    return LastError;
}

SocketId PlatformSocketOpen() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return Failed(), 0;
    LastError = 0;
    return static_cast<SocketId>(fd) + 1;
}

int PlatformSocketSetOption(SocketId s, SocketOption option) {
    int one = 1;
    int level = option == SocketOption::OobInline ? SOL_SOCKET : IPPROTO_TCP;
    int name = option == SocketOption::OobInline ? SO_OOBINLINE : TCP_NODELAY;
    if (::setsockopt(Fd(s), level, name, &one, sizeof one) != 0) return Failed(), 0;
    LastError = 0;
    return 1;
}

int PlatformSocketConnect(SocketId s, const HostEntry& host, int port) {
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    std::memcpy(&address.sin_addr, host.Address, sizeof host.Address);
    int rc;
    do {
        rc = ::connect(Fd(s), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) return Failed(), 0;
    LastError = 0;
    return 1;
}

int PlatformSocketSelectEvents(SocketId s) {
    int flags = ::fcntl(Fd(s), F_GETFL);
    if (flags < 0 || ::fcntl(Fd(s), F_SETFL, flags | O_NONBLOCK) != 0) return Failed(), 0;
    WatchSocket(Fd(s));
    LastError = 0;
    return 1;
}

int PlatformSocketReceive(SocketId s, char* buf, int len) {
    ssize_t n = ::recv(Fd(s), buf, static_cast<size_t>(len), 0);
    if (n < 0) return Failed();
    LastError = 0;
    return static_cast<int>(n);
}

// MSG_NOSIGNAL: a write to a connection the peer has closed is an error
// (10058), not a signal that ends the program.
int PlatformSocketSend(SocketId s, const char* buf, int len) {
    ssize_t n = ::send(Fd(s), buf, static_cast<size_t>(len), MSG_NOSIGNAL);
    if (n < 0) return Failed();
    LastError = 0;
    return static_cast<int>(n);
}

void PlatformSocketWatchWritable(SocketId s, int on) {
    WatchWritable(Fd(s), on);
}

void PlatformSocketClose(SocketId s) {
    UnwatchSocket(Fd(s));
    ::close(Fd(s));
}

std::uintptr_t PlatformSocketSystemHandle(SocketId s) {
    return static_cast<std::uintptr_t>(Fd(s));
}

void PlatformSocketForget(SocketId s) {
    UnwatchSocket(Fd(s));
}

int PlatformSocketReadable(SocketId s) {
    pollfd entry = {Fd(s), POLLIN, 0};
    return ::poll(&entry, 1, 0) > 0 ? 1 : 0;
}

int PlatformResolveName(const char* name, HostEntry* entry) {
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int rc = ::getaddrinfo(name, nullptr, &hints, &found);
    if (rc != 0 || !found) {
        LastError = rc ? WinsockCodeForLookup(rc) : 11001;
        return 0;
    }
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    std::memcpy(entry->Address, &address->sin_addr, sizeof entry->Address);
    entry->Length = sizeof entry->Address;
    ::freeaddrinfo(found);
    LastError = 0;
    return 1;
}

int PlatformParseDotted(const char* text, HostEntry* entry) {
    in_addr address = {};
    if (!text || ::inet_pton(AF_INET, text, &address) != 1) return 0;
    std::memcpy(entry->Address, &address, sizeof entry->Address);
    entry->Length = sizeof entry->Address;
    return 1;
}

int PlatformReverseLookup(const HostEntry& entry) {
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    std::memcpy(&address.sin_addr, entry.Address, sizeof entry.Address);
    char name[NI_MAXHOST];
    return ::getnameinfo(reinterpret_cast<const sockaddr*>(&address), sizeof address, name, sizeof name,
                         nullptr, 0, NI_NAMEREQD) == 0;
}

void PlatformDottedText(const HostEntry& entry, char* out, unsigned size) {
    if (!out || size == 0) return;
    std::snprintf(out, size, "%u.%u.%u.%u", entry.Address[0], entry.Address[1], entry.Address[2],
                  entry.Address[3]);
}

int PlatformLocalHostName(char* out, unsigned size) {
    if (!out || size == 0 || ::gethostname(out, size) != 0) return 0;
    out[size - 1] = 0;
    return 1;
}

void PlatformErrorText(int code, char* out, unsigned size) {
    if (!out || size == 0) return;
    const char* text = WinsockErrorText(code);
    std::snprintf(out, size, "%s", text ? text : "");
}

// Without a main window the program is asked to end by the signal a user's
// interrupt sends; the headless tool ends on it.
void PlatformRequestClose() {
    std::raise(SIGTERM);
}
