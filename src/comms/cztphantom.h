// CZtPhantom: the plain-socket channel. A raw TCP stream to the port of the
// "Port" setting, opened with one login line; received bytes reach the
// emulator unchanged, and the terminal's bytes go out unchanged.
#pragma once

#include "comms/cztwsock.h"

class CZtPhantom : public CZtWSock {
public:
    CZtPhantom(int* error, ChannelMessages* view, CZtRxHan* handler) : CZtWSock(error, view, handler) {}

    int Connect(const char* host) override;
    // The plain socket on port, always with its login line (user null or
    // empty: the "User" setting).
    int ConnectVia(const char* host, int port, const char* user) override;

protected:
    // The port of the "Port" setting; 0 when it names none, after one message
    // that names the setting and its value (the controller then shows no
    // message of its own).
    int ReadPortSetting(const char* host);
};
