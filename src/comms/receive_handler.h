// CZtRxHan: the receive-handler interface. Whoever wants the bytes a channel
// reads from the host implements it (the emulator); the channel holds one and
// calls OnReceive with every block it reads. Declared here, beside the channel
// that calls it; the emulator takes it from emulation/cztrxhan.h.
#pragma once

class CZtRxHan {
public:
    /* 0 */ virtual ~CZtRxHan() = default;
    /* 1 */ virtual void OnReceive(const char* buf, int len) {
        (void)buf;
        (void)len;
    }
    // The connection has ended (the host closed it, it failed, or the user
    // disconnected): nothing more can be sent to or read from this host.
    /* 2 */ virtual void OnConnectionEnded() {}
};
