// CZtWSock: the TCP stream under both concrete channels. It starts and ends
// Winsock, resolves host names, opens one connection, has its readable and
// closed states turned into socket events, reads and writes bytes, and shows
// the network error texts. Connect stays with CZtTelnet and CZtPhantom,
// which call ConnectTo with their port.
#pragma once

#include "comms/czttcomm.h"
#include "comms/send_queue.h"
#include "comms/socket_platform.h"

class CZtWSock : public CZtTComm {
public:
    CZtWSock(int* error, ChannelMessages* view, CZtRxHan* handler);
    ~CZtWSock() override;

    int CheckError() override;
    void Close() override;
    int IsConnected() override { return SocketHandle != 0; }
    int Receive(char* buf, int* len) override;
    // Never blocks and never loses bytes on a live connection: what the
    // socket does not take at once waits, in order, and goes out on its
    // write notification (OnWritable), before anything sent later. At most
    // SendQueue::Limit bytes wait; a send that would pass that takes nothing.
    // The result is the count taken (sent or waiting): len, or 0 when the
    // connection failed or the bytes would pass the limit (fewer only when
    // no memory could be had for them).
    int Send(const char* buf, int len) override;
    int SendExcess(const char* buf, int len) override;
    void OnWritable() override;
    // Bytes waiting for the socket to take them.
    int PendingBytes() const { return Pending.Size(); }
    void GetLocalAddress(char* buf, unsigned size) override;
    // host may be rewritten (an empty host takes the current host name), so
    // its buffer holds HostNameSize bytes.
    int ConnectWithLogin(const char* host, int port, const char* extra) override;

    // Connects to host:port and, when the "Method" setting is "socket", sends
    // the login line. 1 connected, 0 failed (the socket is then closed).
    int ConnectTo(const char* host, int port);
    // The address of host, a name or a dotted address, or null after the
    // lookup message has been shown. A dotted address whose reverse lookup
    // succeeds is rewritten in dotted form, so host holds at least 16 bytes.
    const HostEntry* ResolveHost(char* host);

    const char* GetHostName() const override { return HostName; }

    static constexpr int HostNameSize = 100;

protected:
    // Steps of a connect without the login line: 1 connected, 0 failed.
    // selectEvents 0 leaves the socket blocking and outside the event loop
    // (PlatformSocketSelectEvents is then the caller's).
    int OpenConnection(char* host, int port, int selectEvents = 1);
    // Sends the login line of the plain-socket method; extra (may be null)
    // is its last field; user (null: the "User" setting) its user.
    void SendLoginLine(const char* extra, const char* user = nullptr);
    // OpenConnection with the host text copied first (the lookup may
    // rewrite it, and a close clears HostName).
    int OpenCopied(const char* host, int port);

    SocketId SocketHandle = 0;
    char HostName[HostNameSize] = {};

private:
    // Sends what waits until the socket would block (1) or fails (0: the
    // waiting bytes are dropped, the connection is lost).
    int SendPending();
    // Writes buf straight to the socket until it would block; *sent is the
    // count it took. 0 when the connection failed.
    int SendNow(const char* buf, int len, int* sent);
    void SetWaiting(int on);

    HostEntry Resolved = {};
    SendQueue Pending;
    int WatchingWrites = 0;
};
