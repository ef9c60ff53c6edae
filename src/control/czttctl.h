// CZtTCtl: the terminal controller. It owns the view, the emulator, the
// channel and the printer and routes traffic between them; SendToHost is the
// one road back to the host.
#pragma once

class CZtTVw;
class CZtTEmu;
class CZtTComm;
class CZtTPtr;

class CZtTCtl {
public:
    explicit CZtTCtl(int* error = nullptr);
    CZtTCtl(const CZtTCtl&) = delete;
    CZtTCtl& operator=(const CZtTCtl&) = delete;

    /* 0 */ virtual ~CZtTCtl();
    // A new connection (the user's): refused with a message while host bytes
    // are being handled.
    /* 1 */ virtual int Connect(const char* host);
    /* 2 */ virtual void Disconnect();

    // Bytes for the host: back into the emulator in local mode, else to the
    // connected channel, else a beep (the bytes are dropped). A send the
    // channel cannot take (more than may wait for a host that is not
    // reading) is dropped whole with a beep too.
    void SendToHost(const char* buf, int len);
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
    void ConnectWithLogin(const char* host, int port, const char* extra);
    int IsConnected();
    // Replaces the emulator: type 0 the plain emulator, 1 the Wyse 50
    // emulator; any other type creates nothing and sets *error to 1.
    void CreateEmulator(int* error, CZtTVw* view, CZtTComm* channel, int type);

    CZtTVw* GetView() { return View; }
    CZtTEmu* GetEmulator() { return Emulator; }
    CZtTComm* GetChannel() { return Channel; }
    CZtTPtr* GetPrinter() { return Printer; }
    int IsLocalMode() { return LocalMode; }
    void SetLocalMode(int on) { LocalMode = on ? 1 : 0; }

    // The objects the controller owns from now on (the creators of the
    // platform forms hand them over).
    void AdoptView(CZtTVw* view) { View = view; }
    void AdoptChannel(CZtTComm* channel);
    void AdoptPrinter(CZtTPtr* printer) { Printer = printer; }

protected:
    void FeedLocal(const char* buf, int len);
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

private:
    int LocalFeeding = 0;
    int HeldNetworkEvents = 0;  // came during a local feed: 1 readable, 2 closed
    int LocalQueued = 0;
    char LocalQueue[8192] = {};
};
