#include "control/win32/cztwctl.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "comms/cztphantom.h"
#include "comms/cztssh.h"
#include "comms/czttelnet.h"
#include "control/local_keys.h"
#include "control/virtual_keys.h"
#include "control/win32/known_hosts_path.h"
#include "control/win32/window_view.h"
#include "emulation/czttemu.h"
#include "printing/win32/cztwptr.h"
#include "settings/settings.h"
#include "view/cztvw.h"

namespace {
constexpr const char* Caption = "ZevAzIdoz";
constexpr unsigned Exclamation = MB_ICONEXCLAMATION | MB_OK;  // 0x30
constexpr const char* NoMemory = "Cannot allocate enough memory.";

int KeyHeld(int vk) {
    return (GetKeyState(vk) & 0x8000) ? 1 : 0;
}

}  // namespace

CZtTWCtl::CZtTWCtl(int* error, HWND mainWindow, int emulatorType, CZtTVw** viewOut) : CZtTCtl(error) {
    int local = 0;
    int* err = error ? error : &local;
    if (viewOut) *viewOut = nullptr;
    *err = CreateView(mainWindow);
    if (*err) return;
    if (viewOut) *viewOut = View;
    CreatePrinter(mainWindow);
    CreateEmulator(err, View, nullptr, emulatorType);
    if (*err) return;
    *err = CreateChannel(View, Emulator);
    if (*err) return;
    Emulator->SetChannel(Channel);
    Channel->SetBlockPacer(this);
    SetSocketEventSink(this);
}

CZtTWCtl::~CZtTWCtl() {
    // Runs before the base destructor deletes the channel and view, so no event can reach them
    // through this object afterwards.
    SetSocketEventSink(nullptr);
}

int CZtTWCtl::CreateView(HWND mainWindow) {
    int status = 0;
    WindowView* view = CreateWindowView(&status, this, mainWindow);
    if (!view) {
        MessageBoxA(mainWindow, NoMemory, Caption, Exclamation);
        PostQuitMessage(0);
        return 1;
    }
    if (status) {
        MessageBoxA(mainWindow, "Initialisation failure creating view.", Caption, Exclamation);
        delete view->TerminalView();
        PostQuitMessage(0);
        return 1;
    }
    WindowsView = view;
    AdoptView(view->TerminalView());
    return 0;
}

// The Windows printer: raw documents on the default printer. Made before the
// emulator, which is handed it; without memory the program ends.
void CZtTWCtl::CreatePrinter(HWND mainWindow) {
    CZtTWPtr* printer = new (std::nothrow) CZtTWPtr(mainWindow);
    if (!printer) {
        View->ShowMessage(NoMemory, Caption, Exclamation);
        PostQuitMessage(0);
        return;
    }
    AdoptPrinter(printer);
}

int CZtTWCtl::CreateChannel(CZtTVw* view, CZtRxHan* handler) {
    char method[20];
    ReadSetting("Method", "NULL", "Tcp", SettingsBaseName, method, sizeof method);
    const int socket = std::strcmp(method, "socket") == 0;
    const int ssh = std::strcmp(method, "ssh") == 0;
    if (!socket && !ssh && std::strcmp(method, "telnet") != 0) {
        WriteSetting("Method", "Tcp", SettingsBaseName, "telnet");
        WriteSetting("Port", "Tcp", SettingsBaseName, "23");
    }
    int error = 0;
    CZtTComm* channel = nullptr;
    if (ssh)
        channel = MakeSshChannel(&error);
    else if (socket)
        channel = new (std::nothrow) CZtPhantom(&error, view, handler);
    else
        channel = new (std::nothrow) CZtTelnet(&error, view, handler);
    if (!channel && !error) {
        view->ShowMessage(NoMemory, Caption, Exclamation);
        PostQuitMessage(0);
        return 1;
    }
    if (error || !channel) {
        view->ShowMessage("Initialisation failure creating comms.", Caption, Exclamation);
        delete channel;
        PostQuitMessage(0);
        return error ? error : 1;
    }
    AdoptChannel(channel, ssh ? ConnectMethod::Ssh : socket ? ConnectMethod::Socket : ConnectMethod::Telnet);
    // Until a connect says otherwise, the keyboard is that of every host.
    HostConnection defaults;
    ReadHostConnection(nullptr, &defaults);
    UseConnection(defaults);
    return 0;
}

// The SSH channel over libssh, with the window's questions. Null without
// memory; *error set when the channel could not be set up.
CZtTComm* CZtTWCtl::MakeSshChannel(int* error) {
    if (!KnownHostsPath[0]) SshKnownHostsPath(KnownHostsPath, sizeof KnownHostsPath);
    SshTransport* transport = NewSshTransport();
    if (!transport) {
        *error = 1;
        return nullptr;
    }
    // The channel owns the transport from here on, also when it fails.
    auto* channel = new (std::nothrow)
        CZtSsh(error, View, Emulator, transport, KnownHostsPath[0] ? &HostKeys : nullptr, this);
    if (channel) channel->SetKeyFile(SshKeyFile[0] ? SshKeyFile : nullptr);
    return channel;
}

// The key file is set before the base connects: a new SSH channel made there
// takes it from SshKeyFile, the one in use is told here. A connection from
// the recent hosts carries no key file: the host's settings give it.
int CZtTWCtl::ConnectWith(const char* host, const HostConnection& conn) {
    const char* keyFile = conn.KeyFile;
    HostConnection stored;
    if (!keyFile[0]) {
        ReadHostConnection(host, &stored);
        keyFile = stored.KeyFile;
    }
    std::snprintf(SshKeyFile, sizeof SshKeyFile, "%s", keyFile);
    if (auto* ssh = dynamic_cast<CZtSsh*>(Channel)) ssh->SetKeyFile(SshKeyFile[0] ? SshKeyFile : nullptr);
    return CZtTCtl::ConnectWith(host, conn);
}

int CZtTWCtl::AskHostKey(const char* host, int port, const char* type, const char* fingerprint) {
    return SshQuestions ? SshQuestions->AskHostKey(host, port, type, fingerprint) : HostKeyCancel;
}

int CZtTWCtl::AskSecret(int kind, const char* prompt, int echo, char* answer, int size) {
    return SshQuestions ? SshQuestions->AskSecret(kind, prompt, echo, answer, size) : 0;
}

CZtTComm* CZtTWCtl::MakeChannel(ConnectMethod method) {
    CZtTComm* channel = nullptr;
    if (method == ConnectMethod::Ssh) {
        int error = 0;
        channel = MakeSshChannel(&error);
        if (channel && error) {
            delete channel;
            channel = nullptr;
        }
        if (!channel && View)
            View->ShowMessage("Initialisation failure creating comms.", Caption, Exclamation);
    } else {
        channel = CZtTCtl::MakeChannel(method);
    }
    if (channel) channel->SetBlockPacer(this);
    return channel;
}

// Between two blocks of one large read, the window shows the first: line by
// line it paints every block as it did when each read was one block (with
// fast scroll the flush waits for the next frame, as at the end of a message).
void CZtTWCtl::BetweenBlocks() {
    if (WindowsView) WindowsView->PaintBetweenBlocks();
}

void CZtTWCtl::OnSocketWritable() {
    if (Channel) Channel->OnWritable();
}

void CZtTWCtl::OnNetworkEvent(int closed) {
    const int was = IsConnected();
    CZtTCtl::OnNetworkEvent(closed);
    // A close held while an earlier event was handled ends the connection
    // when that event is done: the title goes once the connection has.
    if (View && (closed || was) && !IsConnected()) View->SetTitle("");
}

void CZtTWCtl::OnTimer() {
    if (!Channel) return;
    const int was = IsConnected();
    Channel->OnTimer();
    if (View && was && !IsConnected()) View->SetTitle("");
}

// A key the host's keys do not claim may be the window's own (scrolling a
// page, Copy, Paste: control/local_keys.h); a key that goes to the host first
// brings the view back to the live screen, so the user never types blind in
// the history.
void CZtTWCtl::KeyDown(unsigned vk) {
    const unsigned code = KeyCodeForVirtualKey(vk, KeyHeld(VK_SHIFT), KeyHeld(VK_MENU), KeyHeld(VK_CONTROL));
    if (!code || !Emulator) return;
    const int claimed = Emulator->KeyClaimed(code);
    WindowView* view = WindowsView;
    switch (LocalKeyActionFor(code, claimed)) {
        case LocalKeyAction::PageUp:
            if (view) view->ScrollPage(0);
            return;
        case LocalKeyAction::PageDown:
            if (view) view->ScrollPage(1);
            return;
        case LocalKeyAction::Copy:
            if (view) view->CopySelection();
            return;
        case LocalKeyAction::Paste:
            if (view) view->PasteClipboard();
            return;
        case LocalKeyAction::ToHost:
            break;
    }
    if (claimed && view) view->ReturnToLiveScreen();
    Emulator->OnKey(code);
}
