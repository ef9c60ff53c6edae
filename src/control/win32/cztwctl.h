// CZtTWCtl: the controller of the Windows program. It builds the four working
// objects in a fixed order (view, printer, emulator, channel), reporting each
// failure in a message box, turns virtual keys into the terminal's key codes,
// and hands the main window's socket notifications to the channel.
#pragma once

#include <windows.h>

#include "comms/czttcomm.h"
#include "comms/known_hosts.h"
#include "comms/socket_events.h"
#include "comms/ssh_questions.h"
#include "control/czttctl.h"

class CZtTVw;
class WindowView;
class CZtRxHan;

class CZtTWCtl : public CZtTCtl, private SocketEventSink, private ReceiveBlockPacer, private SshAsker {
public:
    // *error is 0 when every object was built; otherwise the failing step has
    // told the user and posted the quit message, and the caller destroys this.
    CZtTWCtl(int* error, HWND mainWindow, int emulatorType, CZtTVw** viewOut);
    ~CZtTWCtl() override;

    /* 3 */ void OnNetworkEvent(int closed) override;
    // The channel's clock (the SSH channel's timeouts and keepalive), on the
    // window's timer: a connection it ends loses its title, as one that a
    // network event ends.
    void OnTimer();
    // A key-down message's virtual key: mapped keys go to the emulator's OnKey
    // with the Shift, Alt and Ctrl bits of the keys held now.
    void KeyDown(unsigned vk);

    // The window's view (a CZtTWVw, made by CreateWindowView).
    WindowView* GetWindowsView() { return WindowsView; }
    // Who answers the SSH channel's questions (an unknown host key, the
    // secrets): not owned, and it must outlive the controller. Null: an
    // unknown key is refused and no secret can be given. The SSH channels ask
    // through the controller, so a channel made before this call asks it too.
    void SetSshAsker(SshAsker* asker) { SshQuestions = asker; }
    // An SSH connection offers the key file of the host's settings (the
    // connection's own when it names one).
    int ConnectWith(const char* host, const HostConnection& conn) override;

protected:
    // Every method's channel paces its large reads by the window; an SSH
    // channel keeps its host keys in the "known_hosts" file of the program's
    // settings folder.
    CZtTComm* MakeChannel(ConnectMethod method) override;

private:
    int CreateView(HWND mainWindow);
    void CreatePrinter(HWND mainWindow);
    int CreateChannel(CZtTVw* view, CZtRxHan* handler);
    void OnSocketEvent(int closed) override { OnNetworkEvent(closed); }
    void OnSocketWritable() override;
    void BetweenBlocks() override;
    int AskHostKey(const char* host, int port, const char* type, const char* fingerprint) override;
    int AskSecret(int kind, const char* prompt, int echo, char* answer, int size) override;

    CZtTComm* MakeSshChannel(int* error);

    WindowView* WindowsView = nullptr;
    SshAsker* SshQuestions = nullptr;
    char KnownHostsPath[MAX_PATH] = {};
    char SshKeyFile[HostKeyFileSize] = {};  // the key file the SSH channel offers; empty: none
    KnownHostsFile HostKeys{KnownHostsPath};
};
