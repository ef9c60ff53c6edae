// The sockets seam on Windows: Winsock 1.1 (wsock32), one call each. The
// errors are WSAGetLastError's codes as they are; a call that succeeds sets
// the code to 0, as the POSIX side does, so that a later check does not see
// an old failure. A handle is the SOCKET plus 1: INVALID_SOCKET becomes 0,
// "no socket".
#include <winsock.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include "comms/socket_platform.h"
#include "comms/wsock_error_texts.h"
#include "platform/win32/socket_select.h"

namespace {

SOCKET Sock(SocketId s) {
    return static_cast<SOCKET>(s - 1);
}

int Succeeded(int result) {
    WSASetLastError(0);
    return result;
}

// Takes the address of a lookup's answer: IPv4 only, and never more bytes
// than HostEntry holds, whatever length the answer claims.
int TakeAddress(const hostent* found, HostEntry* entry) {
    if (!found || found->h_addrtype != AF_INET || found->h_length != sizeof entry->Address ||
        !found->h_addr_list || !found->h_addr_list[0])
        return 0;
    std::memcpy(entry->Address, found->h_addr_list[0], sizeof entry->Address);
    entry->Length = sizeof entry->Address;
    return 1;
}

}  // namespace

int PlatformSocketStartup(int* major, int* minor) {
    WSADATA data = {};
    int failed = WSAStartup(MAKEWORD(1, 1), &data);
    if (failed) return failed;
    *major = LOBYTE(data.wVersion);
    *minor = HIBYTE(data.wVersion);
    return 0;
}

void PlatformSocketCleanup() {
    WSACleanup();
}

int PlatformSocketLastError() {
    return WSAGetLastError();
}

SocketId PlatformSocketOpen() {
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    if (s == INVALID_SOCKET) return 0;
    return Succeeded(1), static_cast<SocketId>(s) + 1;
}

int PlatformSocketSetOption(SocketId s, SocketOption option) {
    BOOL one = TRUE;
    int level = option == SocketOption::OobInline ? SOL_SOCKET : IPPROTO_TCP;
    int name = option == SocketOption::OobInline ? SO_OOBINLINE : TCP_NODELAY;
    if (setsockopt(Sock(s), level, name, reinterpret_cast<const char*>(&one), sizeof one) != 0) return 0;
    return Succeeded(1);
}

int PlatformSocketConnect(SocketId s, const HostEntry& host, int port) {
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    std::memcpy(&address.sin_addr, host.Address, sizeof host.Address);
    if (connect(Sock(s), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return 0;
    return Succeeded(1);
}

int PlatformSocketSelectEvents(SocketId s) {
    return SelectSocket(Sock(s)) ? Succeeded(1) : 0;
}

int PlatformSocketReceive(SocketId s, char* buf, int len) {
    int n = recv(Sock(s), buf, len, 0);
    return n == SOCKET_ERROR ? -1 : Succeeded(n);
}

int PlatformSocketSend(SocketId s, const char* buf, int len) {
    int n = send(Sock(s), buf, len, 0);
    return n == SOCKET_ERROR ? -1 : Succeeded(n);
}

void PlatformSocketWatchWritable(SocketId s, int on) {
    WatchSocketWritable(Sock(s), on);
}

void PlatformSocketClose(SocketId s) {
    UnselectSocket(Sock(s));
    closesocket(Sock(s));
}

std::uintptr_t PlatformSocketSystemHandle(SocketId s) {
    return static_cast<std::uintptr_t>(Sock(s));
}

void PlatformSocketForget(SocketId s) {
    UnselectSocket(Sock(s));
}

int PlatformSocketReadable(SocketId s) {
    u_long waiting = 0;
    if (ioctlsocket(Sock(s), FIONREAD, &waiting) != 0) return 1;  // the read reports the error
    if (waiting > 0) return 1;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(Sock(s), &readable);
    timeval none = {0, 0};
    return select(0, &readable, nullptr, nullptr, &none) > 0 ? 1 : 0;
}

int PlatformResolveName(const char* name, HostEntry* entry) {
    const hostent* found = gethostbyname(name);
    if (!found) return 0;
    if (!TakeAddress(found, entry)) {
        WSASetLastError(WSAHOST_NOT_FOUND);
        return 0;
    }
    return Succeeded(1);
}

// inet_addr gives INADDR_NONE for text that is no address, and for
// "255.255.255.255" too, which is not a host to connect to either.
int PlatformParseDotted(const char* text, HostEntry* entry) {
    if (!text) return 0;
    unsigned long address = inet_addr(text);
    if (address == INADDR_NONE) return 0;
    std::memcpy(entry->Address, &address, sizeof entry->Address);
    entry->Length = sizeof entry->Address;
    return 1;
}

int PlatformReverseLookup(const HostEntry& entry) {
    return gethostbyaddr(reinterpret_cast<const char*>(entry.Address), sizeof entry.Address, AF_INET) !=
           nullptr;
}

void PlatformDottedText(const HostEntry& entry, char* out, unsigned size) {
    if (!out || size == 0) return;
    in_addr address = {};
    std::memcpy(&address, entry.Address, sizeof entry.Address);
    const char* text = inet_ntoa(address);
    std::snprintf(out, size, "%s", text ? text : "");
}

int PlatformLocalHostName(char* out, unsigned size) {
    if (!out || size == 0 || gethostname(out, static_cast<int>(size)) != 0) return 0;
    out[size - 1] = 0;
    return 1;
}

// The program's string table holds the texts under their codes; a program
// without it (the tests, the headless tool) uses the same texts built in.
void PlatformErrorText(int code, char* out, unsigned size) {
    if (!out || size == 0) return;
    out[0] = 0;
    if (code > 0 &&
        LoadStringA(GetModuleHandleA(nullptr), static_cast<UINT>(code), out, static_cast<int>(size)) > 0)
        return;
    const char* text = WinsockErrorText(code);
    std::snprintf(out, size, "%s", text ? text : "");
}

// Winsock was never started: the main window is asked to close. Without
// one (the headless tool) the program ends as on an interrupt.
void PlatformRequestClose() {
    if (HWND window = RegisteredSocketWindow()) {
        PostMessageA(window, WM_CLOSE, 0, 0);
        return;
    }
    std::raise(SIGTERM);
}
