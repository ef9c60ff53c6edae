// A channel that is always connected and keeps what is sent to it: where a
// test needs to see the bytes the terminal sends to its host.
#pragma once

#include <string>

#include "comms/czttcomm.h"

class RecordingChannel : public CZtTComm {
public:
    RecordingChannel() : CZtTComm(nullptr, nullptr, nullptr) {}
    int CheckError() override { return 0; }
    int Connect(const char*) override { return Connected = 1; }
    void Close() override { Connected = 0; }
    int IsConnected() override { return Connected; }
    int Receive(char*, int* len) override { return *len = 0, 1; }
    int Send(const char* buf, int len) override {
        Sent.append(buf, static_cast<size_t>(len));
        ++Sends;
        return len;
    }
    void GetLocalAddress(char* buf, unsigned size) override {
        std::string a = LocalAddress.substr(0, size ? size - 1 : 0);
        if (size) a.copy(buf, a.size()), buf[a.size()] = 0;
    }
    int ConnectWithLogin(const char*, int, const char*) override { return Connected = 1; }

    int Connected = 1;
    int Sends = 0;
    std::string Sent;
    std::string LocalAddress = "127.0.0.1";
};
