// CZtTWVw: construction, the recently-used hosts and the menu's state.
#include "view/win32/cztwvw.h"

#include <cstring>
#include <new>

#include "control/czttctl.h"
#include "dialogs/consent_dialogs.h"
#include "dialogs/resource_ids.h"
#include "settings/host_connection.h"
#include "settings/mru.h"
#include "settings/settings.h"
#include "view/colour_settings.h"

namespace {
// The Connect popup by command id, as the recently-used list places itself.
class MenuByCommand : public MruMenu {
public:
    explicit MenuByCommand(HMENU menu) : Menu(menu) {}
    void RemoveCommand(unsigned id) override { DeleteMenu(Menu, id, MF_BYCOMMAND); }
    // The separator is given an id as well, so RemoveCommand can later take it out by command like
    // any other item.
    void InsertSeparator(unsigned id, unsigned beforeId) override {
        InsertMenuA(Menu, beforeId, MF_BYCOMMAND | MF_SEPARATOR, id, nullptr);
    }
    void InsertCommand(unsigned id, const char* text, unsigned beforeId) override {
        InsertMenuA(Menu, beforeId, MF_BYCOMMAND | MF_STRING, id, text);
    }

private:
    HMENU Menu;
};

// An absent key reads as "NULL", which matches no method name and so lands in the caller's
// fallback case.
void ReadTcp(const char* key, char* out, unsigned size) {
    ReadSetting(key, "NULL", "Tcp", SettingsBaseName, out, size);
}
}  // namespace

WindowView* CreateWindowView(int* status, CZtTCtl* owner, HWND mainWindow) {
    return new (std::nothrow) CZtTWVw(status, owner, mainWindow);
}

CZtTWVw::CZtTWVw(int* status, CZtTCtl* owner, HWND mainWindow)
    : CZtTWWin(mainWindow), CZtTScrBuf(owner, this, ReadDefaultAttr()), Controller(owner) {
    if (status) *status = 0;
    AttachBuffer(this);
    if (Controller) Controller->SetHostConsent(&Permissions);

    char screen[20];
    ReadSetting("Screen", "NULL", "Display", SettingsBaseName, screen, sizeof screen);
    ChooseFont(std::strcmp(screen, "large") == 0);
    SizeWindow();
    MakeCaret(0);

    char method[20];
    ReadTcp("Method", method, sizeof method);
    const int socket = std::strcmp(method, "socket") == 0;
    const int ssh = std::strcmp(method, "ssh") == 0;
    CheckItem(CMD_SOCKET, socket);
    CheckItem(CMD_SSH, ssh);
    CheckItem(CMD_TELNET, !socket && !ssh);
    CheckItem(CMD_LOCAL_MODE, 0);

    const int large = std::strcmp(screen, "large") == 0;
    if (!large && std::strcmp(screen, "normal") != 0)
        WriteSetting("Screen", "Display", SettingsBaseName, "normal");
    CheckItem(CMD_BIG_SCREEN, large);
    CheckItem(CMD_NORMAL_SCREEN, !large);

    ResetScrollBar();
    SetTitle("");
}

CZtTWVw::~CZtTWVw() {
    if (Controller && Controller->GetHostConsent() == &Permissions) Controller->SetHostConsent(nullptr);
    if (Recent) {
        MruSaveToStore(Recent);
        MruFree(Recent);
    }
}

void CZtTWVw::CheckItem(unsigned id, int checked) {
    // By command, the search goes down into the popups, so the menu bar's handle is enough for an
    // item of any of them.
    CheckMenuItem(GetMenu(GetMainWindow()), id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// --- Recently-used hosts ---------------------------------------------------------

void CZtTWVw::SetupRecentHosts() {
    // A repeated call keeps the existing list, with the hosts added since it was loaded.
    if (Recent) return;
    Recent = MruCreateDefault();
    if (!Recent) return;
    MruLoadFromStore(Recent);
    PlaceRecentHosts();
}

void CZtTWVw::PlaceRecentHosts() {
    HMENU connect = GetSubMenu(GetMenu(GetMainWindow()), 0);
    if (!Recent || !connect) return;
    MenuByCommand menu(connect);
    MruPlaceInMenu(Recent, &menu, CMD_EXIT);
}

// The host enters the list with how it was connected: the connect that
// tells the view has made it the controller's connection.
void CZtTWVw::AddRecentHost(const char* host) {
    char details[MruDefaultEntrySize];
    EncodeConnection(Controller->GetConnection(), details, sizeof details);
    if (Recent && MruAddConnectedHost(Recent, host, details)) PlaceRecentHosts();
}

// The Default Host command (the newest entry) and the numbered entries: the
// host moves to the front, then the controller connects to it as it was
// connected then; an entry kept without that (stored by an earlier version)
// connects as the host's settings say.
void CZtTWVw::ConnectToRecent(unsigned commandId) {
    char host[MruDefaultEntrySize] = {};
    char details[MruDefaultEntrySize] = {};
    if (Recent && MruGetItem(Recent, commandId, 1, host, sizeof host)) {
        MruGetDetails(Recent, commandId, 1, details, sizeof details);
        MruAddWith(Recent, host, details);
        PlaceRecentHosts();
    }
    HostConnection conn;
    if (DecodeConnection(details, &conn))
        Controller->ConnectWith(host, conn);
    else
        Controller->Connect(host);
}

// --- Menu state ----------------------------------------------------------------

void CZtTWVw::OnInitMenuPopup(HMENU popup, unsigned index) {
    // Item states are worked out as a popup opens, so a change of connection, clipboard or
    // selection needs no menu update of its own. Popups without a case keep their state.
    switch (index) {
        case 0: {
            const int connected = Controller->IsConnected();
            EnableMenuItem(popup, CMD_REMOTE_SYSTEM, MF_BYCOMMAND | (connected ? MF_GRAYED : MF_ENABLED));
            EnableMenuItem(popup, CMD_DISCONNECT, MF_BYCOMMAND | (connected ? MF_ENABLED : MF_GRAYED));
            break;
        }
        case 1:
            // Text of any kind: the system offers it in the OEM set that Paste reads.
            EnableMenuItem(popup, CMD_PASTE,
                           MF_BYCOMMAND | (IsClipboardFormatAvailable(CF_OEMTEXT) ? MF_ENABLED : MF_GRAYED));
            // Copy needs a forward run: a drag from cell 100 back to 90 has length -10, is
            // highlighted, and still leaves Copy grayed.
            EnableMenuItem(popup, CMD_COPY, MF_BYCOMMAND | (HasSelection() ? MF_ENABLED : MF_GRAYED));
            break;
        case 3:
            // Taken from the controller rather than from the last menu choice, so the mark follows
            // the mode actually in force.
            CheckMenuItem(popup, CMD_LOCAL_MODE,
                          MF_BYCOMMAND | (Controller->IsLocalMode() ? MF_CHECKED : MF_UNCHECKED));
            break;
        case 4:
            CheckMenuItem(popup, CMD_START_LOG, MF_BYCOMMAND | (IsTraceOn() ? MF_CHECKED : MF_UNCHECKED));
            break;
        default:
            break;
    }
}

// The screen as it is under the dialog; the answer is the user's.
int CZtTWVw::AskUser(void* view, const ConsentRequest& request) {
    auto* self = static_cast<CZtTWVw*>(view);
    self->FlushPaint(FlushMode::Now);
    return RunConsentDialog(self->GetMainWindow(), request);
}
