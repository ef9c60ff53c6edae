// CZtTEmu: the emulator base, the plain emulator. It passes every received
// byte to the view as text, unparsed, and ignores keys.
#pragma once

#include "emulation/cztrxhan.h"
#include "settings/host_connection.h"

class EmulatorOwner;
class CZtTVw;
class CZtTComm;
class CZtTPtr;

class CZtTEmu : public CZtRxHan {
public:
    CZtTEmu(int* error, EmulatorOwner* controller, CZtTVw* view, CZtTComm* channel, CZtTPtr* printer);
    CZtTEmu(const CZtTEmu&) = delete;
    CZtTEmu& operator=(const CZtTEmu&) = delete;

    /* 0 */ ~CZtTEmu() override = default;
    /* 1 */ void OnReceive(const char* buf, int len) override;
    /* 2 */ virtual void OnKey(unsigned key) { (void)key; }
    /* 3 */ virtual void OnConnect(const char* host) { (void)host; }
    // The user's Cancel of the transfer the progress window shows: 1 when a
    // transfer was ended.
    /* 4 */ virtual int CancelTransfer() { return 0; }

    // Non-zero when OnKey(key) would send the host at least one byte: the
    // key is the host's, and the window may not take it for itself.
    virtual int KeyClaimed(unsigned key) const {
        (void)key;
        return 0;
    }

    void SetChannel(CZtTComm* channel) { Channel = channel; }

    // The host profile of the connection: which keyboard the keys are read
    // as, and (Wyse 50 emulator) what ESC F is.
    void SetProfile(HostProfile profile) { Profile = profile; }
    HostProfile GetProfile() const { return Profile; }

protected:
    EmulatorOwner* Controller;  // not owned: the controller; SendToHost
    CZtTVw* View;               // not owned; every screen effect
    CZtTComm* Channel;          // not owned; null until the controller has made the channel
    CZtTPtr* Printer;           // not owned; the local printer
    HostProfile Profile = HostProfile::HostApplication;
};
