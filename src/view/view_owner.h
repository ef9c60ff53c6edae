// ViewOwner: what the view needs of whoever owns it, the one road back to the
// host for the replies the view builds (cursor position, page and line sends).
// The controller implements it.
#pragma once

class ViewOwner {
public:
    // Bytes for the host (the controller's SendToHost: in local mode they
    // come back into the emulator).
    virtual void SendToHost(const char* buf, int len) = 0;

protected:
    ~ViewOwner() = default;
};
