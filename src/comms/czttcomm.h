// CZtTComm: the channel to the host. This header holds the interface the
// emulator and the controller use; the transport (the Winsock stream, Telnet,
// the plain socket) and the notification handling come with the channel.
#pragma once

class CZtRxHan;
class CZtTVw;

class CZtTComm {
public:
    CZtTComm(int* error, CZtTVw* view, CZtRxHan* handler) : ReceiveHandler(handler), View(view) {
        if (error) *error = 0;
    }
    CZtTComm(const CZtTComm&) = delete;
    CZtTComm& operator=(const CZtTComm&) = delete;

    /* 0 */ virtual int CheckError() = 0;
    /* 1 */ virtual ~CZtTComm() = default;
    /* 2 */ virtual int Connect(const char* host) = 0;
    /* 3 */ virtual void Close() = 0;
    /* 4 */ virtual int IsConnected() = 0;
    /* 5 */ virtual int Receive(char* buf, int* len) = 0;
    /* 6 */ virtual int Send(const char* buf, int len) = 0;
    /* 8 */ virtual void GetLocalAddress(char* buf, unsigned size) {
        if (buf && size) buf[0] = 0;
    }
    /* 9 */ virtual int ConnectWithLogin(const char* host, int port, const char* extra) = 0;

    void SetReceiveHandler(CZtRxHan* handler) { ReceiveHandler = handler; }

protected:
    CZtRxHan* ReceiveHandler;  // not owned: the emulator
    CZtTVw* View;              // not owned: for the channel's message boxes
};
