// CZtTCtl: the terminal controller. It owns the view, the emulator, the
// channel and the printer and routes traffic between them; SendToHost is the
// one road back to the host.
#pragma once

class CZtTVw;
class CZtTEmu;
class CZtTComm;
class CZtTPtr;
class HostConsent;

class CZtTCtl {
public:
    explicit CZtTCtl(int* error = nullptr);
    CZtTCtl(const CZtTCtl&) = delete;
    CZtTCtl& operator=(const CZtTCtl&) = delete;

    /* 0 */ virtual ~CZtTCtl();
    /* 1 */ virtual int Connect(const char* host);
    /* 2 */ virtual void Disconnect();

    // Bytes for the host: back into the emulator in local mode, else to the
    // connected channel, else a beep (the bytes are dropped).
    void SendToHost(const char* buf, int len);
    void ConnectWithLogin(const char* host, int port, const char* extra);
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
    HostConsent* GetHostConsent() { return ConsentAsker; }
    void SetHostConsent(HostConsent* consent) { ConsentAsker = consent; }
    int IsLocalMode() { return LocalMode; }
    void SetLocalMode(int on) { LocalMode = on ? 1 : 0; }

    // The objects the controller owns from now on (the creators of the
    // platform forms hand them over).
    void AdoptView(CZtTVw* view) { View = view; }
    void AdoptChannel(CZtTComm* channel);
    void AdoptPrinter(CZtTPtr* printer) { Printer = printer; }

protected:
    void FeedLocal(const char* buf, int len);

    CZtTVw* View = nullptr;
    CZtTEmu* Emulator = nullptr;
    CZtTComm* Channel = nullptr;
    CZtTPtr* Printer = nullptr;
    int LocalMode = 0;
    HostConsent* ConsentAsker = nullptr;

private:
    int LocalFeeding = 0;
    int LocalQueued = 0;
    char LocalQueue[8192] = {};
};
