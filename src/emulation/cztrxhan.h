// CZtRxHan: the receive-handler interface. Whoever wants the bytes a channel
// reads from the host implements it; the channel holds one and calls
// OnReceive with every block it reads.
#pragma once

class CZtRxHan {
public:
    /* 0 */ virtual ~CZtRxHan() = default;
    /* 1 */ virtual void OnReceive(const char* buf, int len) { (void)buf; (void)len; }
    // The connection has ended (the host closed it, it failed, or the user
    // disconnected): nothing more can be sent to or read from this host.
    /* 2 */ virtual void OnConnectionEnded() {}
};
