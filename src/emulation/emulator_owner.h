// EmulatorOwner: what the emulator needs of whoever owns it. The controller
// implements it; the emulator's Controller points to it. Besides the road back
// to the host (the view's owner is the same object), the host's reconnect
// request and who allows the programs the host's requests start.
#pragma once

#include "view/view_owner.h"

class HostConsent;

class EmulatorOwner : public ViewOwner {
public:
    // A new connection to host on port ("": the channel's current host),
    // extra the plain socket's login text.
    virtual void ConnectWithLogin(const char* host, int port, const char* extra) = 0;
    // Who allows the programs the host's requests start (null: every such
    // request is denied).
    virtual HostConsent* GetHostConsent() = 0;

protected:
    ~EmulatorOwner() = default;
};
