// CZtTCtl: the terminal controller. It owns the view, the emulator, the
// channel and the printer and routes traffic between them; SendToHost is the
// one road back to the host. It is what the emulator and the view need of
// their owner (EmulatorOwner, ViewOwner), which they declare themselves.
#pragma once

#include "emulation/emulator_owner.h"
#include "settings/host_connection.h"

class CZtTVw;
class CZtTEmu;
class CZtTComm;
class CZtTPtr;
class HostConsent;

class CZtTCtl : public EmulatorOwner {
public:
    explicit CZtTCtl(int* error = nullptr);
    CZtTCtl(const CZtTCtl&) = delete;
    CZtTCtl& operator=(const CZtTCtl&) = delete;

    /* 0 */ virtual ~CZtTCtl();
    // A new connection (the user's): refused with a message while host bytes
    // are being handled.
    /* 1 */ virtual int Connect(const char* host);
    /* 2 */ virtual void Disconnect();
    // Connects to host as conn says: the channel of its method (made anew
    // when the current one is of the other method), its port and login user;
    // the emulator takes its profile. The title shows how it connected.
    // Connect(host) is this with the host's values from the settings.
    /* 3 */ virtual int ConnectWith(const char* host, const HostConnection& conn);

    // Bytes for the host: back into the emulator in local mode, else to the
    // connected channel, else a beep (the bytes are dropped). A send the
    // channel cannot take (more than may wait for a host that is not
    // reading) is dropped whole with a beep too.
    void SendToHost(const char* buf, int len) override;
    // Pasted text for the host: sent as SendToHost sends it, unless the
    // channel could not take all of it (or, in local mode while the emulator
    // is busy, the local queue), when nothing is sent and a message says how
    // much was too much. 1 when it was sent.
    int PasteToHost(const char* buf, int len);
    // One socket event for the channel (closed 0: readable, 1: closed).
    // Local-mode bytes held while the channel's receive ran are fed once the
    // outermost event is done; an event that comes while a local feed is
    // interpreted waits until that feed is done.
    /* 3 */ virtual void OnNetworkEvent(int closed);
    // Whether host bytes are being handled now: the channel is inside its
    // receive handler (a dialog or a wait it opened runs the message loop).
    int IsReceiving();
    // The user's Cancel of the transfer the progress window shows (an
    // upload over the line): 1 when one was ended. Never while host bytes
    // are being handled.
    int CancelTransfer();
    void ConnectWithLogin(const char* host, int port, const char* extra) override;
    int IsConnected();
    // Replaces the emulator: type 0 the plain emulator, 1 the Wyse 50
    // emulator; any other type creates nothing and sets *error to 1.
    void CreateEmulator(int* error, CZtTVw* view, CZtTComm* channel, int type);

    CZtTVw* GetView() { return View; }
    CZtTEmu* GetEmulator() { return Emulator; }
    CZtTComm* GetChannel() { return Channel; }
    CZtTPtr* GetPrinter() { return Printer; }
    // Who allows the programs the host's requests start (not owned; null:
    // every such request is denied).
    HostConsent* GetHostConsent() override { return ConsentAsker; }
    void SetHostConsent(HostConsent* consent) { ConsentAsker = consent; }
    int IsLocalMode() { return LocalMode; }
    void SetLocalMode(int on) { LocalMode = on ? 1 : 0; }

    // The objects the controller owns from now on (the creators of the
    // platform forms hand them over).
    void AdoptView(CZtTVw* view) { View = view; }
    void AdoptChannel(CZtTComm* channel);
    // The same for a channel of a connection method: a connect by another
    // method replaces it.
    void AdoptChannel(CZtTComm* channel, ConnectMethod method);

    // The values of the last connection (before any: the defaults for every
    // host), and what the keyboard follows until the next one.
    const HostConnection& GetConnection() const { return Current; }
    // The profile and Backspace from now on, before any connect (the
    // defaults the program starts with).
    void UseConnection(const HostConnection& conn);
    void AdoptPrinter(CZtTPtr* printer) { Printer = printer; }

protected:
    void FeedLocal(const char* buf, int len);
    // A new channel of method, receiving into the emulator; null (after
    // the message) when it could not be made.
    virtual CZtTComm* MakeChannel(ConnectMethod method);
    // Feeds what waits in the local queue (LocalFeeding is set around it);
    // fed counts the bytes fed so far in this chain.
    void FeedQueued(long fed);
    // The local bytes held while the channel's event ran, then the network
    // events held while they were fed.
    void FeedHeldLocal();
    void DeliverHeldEvents();

    CZtTVw* View = nullptr;
    CZtTEmu* Emulator = nullptr;
    CZtTComm* Channel = nullptr;
    CZtTPtr* Printer = nullptr;
    int LocalMode = 0;
    ConnectMethod ChannelMethod = ConnectMethod::Telnet;
    int ChannelHasMethod = 0;  // the channel was made for ChannelMethod (not a test's or a recorder)
    HostConnection Current;
    HostConsent* ConsentAsker = nullptr;

private:
    int LocalFeeding = 0;
    int HeldNetworkEvents = 0;  // came during a local feed: 1 readable, 2 closed
    int LocalQueued = 0;
    char LocalQueue[8192] = {};
};
