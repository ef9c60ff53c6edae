// The socket calls under LoopbackHost, each one call or close to it: BSD
// sockets in support/posix, Winsock 1.1 in support/win32. The host keeps
// apart from the channel's own seam (comms/socket_platform.h), so that a
// fault there cannot hide itself by being on both ends of the connection.
#pragma once

#include <cstddef>
#include <cstdint>

// A socket handle; -1 is "no socket".
using LoopbackSocket = std::intptr_t;

// WSAStartup asking for version 1.1, and WSACleanup (nothing on POSIX). The
// host starts Winsock for itself: the channel under test starts and ends its
// own, and Winsock counts the starts.
void LoopbackStartup();
void LoopbackCleanup();

// A socket listening on 127.0.0.1 at a port the system picks, which goes
// into *port (0 when there is none); -1 when no socket could be made. On
// POSIX it is not inherited by programs a test starts (SOCK_CLOEXEC).
LoopbackSocket LoopbackListen(int* port);

// Waits up to ms for s to be readable (for a listener: a connection waits)
// or writable: true when it is.
bool LoopbackWaitReadable(LoopbackSocket s, int ms);
bool LoopbackWaitWritable(LoopbackSocket s, int ms);

// SO_RCVBUF: the receive buffer of s (a listener's passes to what it
// accepts), for a host that takes bytes slowly.
void LoopbackSetReceiveBuffer(LoopbackSocket s, int bytes);

// accept: the connection, or -1.
LoopbackSocket LoopbackAccept(LoopbackSocket listener);

// send and recv of up to len bytes: the count moved, 0 when the peer closed
// (recv), below 0 on failure. A send to a closed peer fails instead of
// raising SIGPIPE (MSG_NOSIGNAL on POSIX).
std::ptrdiff_t LoopbackSend(LoopbackSocket s, const char* buf, std::size_t len);
std::ptrdiff_t LoopbackReceive(LoopbackSocket s, char* buf, std::size_t len);

// A clean close, and a close with a reset: SO_LINGER 0 first, so the peer
// gets an RST instead of a FIN.
void LoopbackClose(LoopbackSocket s);
void LoopbackReset(LoopbackSocket s);
