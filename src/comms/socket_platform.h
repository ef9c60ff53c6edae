// The sockets' side of the platform seam: the Winsock 1.1 operations the
// channel needs, each one call. The Windows side calls Winsock itself; the
// POSIX side uses BSD sockets and gives its errors as the Winsock codes, so
// the channel's error rules are the same on both.
#pragma once

#include <cstdint>

// A socket handle; 0 is "no socket".
using SocketId = std::uintptr_t;

// An IPv4 host address as a lookup gives it.
struct HostEntry {
    unsigned char Address[4];
    int Length;  // bytes of Address in use: 4
};

// WSAStartup asking for version 1.1: 0 on success, with the granted version
// in *major and *minor; otherwise the error code. WSACleanup ends it.
int PlatformSocketStartup(int* major, int* minor);
void PlatformSocketCleanup();

// The last error of a socket call on this thread, as a Winsock code (0 none).
int PlatformSocketLastError();

// socket(AF_INET, SOCK_STREAM, 0): the handle, or 0 when none could be made.
SocketId PlatformSocketOpen();

enum class SocketOption {
    OobInline,  // SOL_SOCKET / SO_OOBINLINE: urgent data arrive inline
    NoDelay,    // IPPROTO_TCP / TCP_NODELAY: every write goes out at once
};
// setsockopt with the value 1: 1 on success, 0 on failure.
int PlatformSocketSetOption(SocketId s, SocketOption option);

// A blocking connect to address:port: 1 on success, 0 on failure.
int PlatformSocketConnect(SocketId s, const HostEntry& host, int port);

// From now on the socket is non-blocking and its readable and closed states
// become events of the platform's event loop (socket_events.h). 1 on success.
int PlatformSocketSelectEvents(SocketId s);

// recv and send, flags 0: the byte count, 0 when the peer closed (recv), or
// -1 on failure (the code in PlatformSocketLastError).
int PlatformSocketReceive(SocketId s, char* buf, int len);
int PlatformSocketSend(SocketId s, const char* buf, int len);

// Whether the socket's "can take more bytes" state is an event too (on 1)
// or not (0): on while bytes wait that a send did not take.
void PlatformSocketWatchWritable(SocketId s, int on);

// closesocket; the socket leaves the event loop.
void PlatformSocketClose(SocketId s);
// The socket leaves the event loop but stays open: another owner (the SSH
// library) closes it.
void PlatformSocketForget(SocketId s);
// The system's own handle of the socket (the descriptor on POSIX, the
// SOCKET on Windows), for a library that does its own socket calls.
std::uintptr_t PlatformSocketSystemHandle(SocketId s);
// 1 when bytes wait to be read (or the peer closed), without waiting.
int PlatformSocketReadable(SocketId s);

// gethostbyname: 1 with *entry filled, 0 with the code in
// PlatformSocketLastError.
int PlatformResolveName(const char* name, HostEntry* entry);
// inet_addr: 1 when text is a dotted IPv4 address, with its bytes in *entry.
int PlatformParseDotted(const char* text, HostEntry* entry);
// gethostbyaddr(AF_INET): 1 when the address has a reverse record.
int PlatformReverseLookup(const HostEntry& entry);
// inet_ntoa into out (at least 16 bytes).
void PlatformDottedText(const HostEntry& entry, char* out, unsigned size);
// gethostname into out: 1 on success.
int PlatformLocalHostName(char* out, unsigned size);

// The text of a Winsock error code into out (empty when there is none): the
// program's string table on Windows, the same texts built in elsewhere.
void PlatformErrorText(int code, char* out, unsigned size);

// Asks the program to end, as WM_CLOSE to the main window does (Winsock was
// never started).
void PlatformRequestClose();
