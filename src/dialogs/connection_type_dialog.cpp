// The Connection Type dialog: implementation
#include "dialogs/connection_type_dialog.h"

#include "dialogs/dialog_buttons.h"
#include "dialogs/resource_ids.h"
#include "settings/settings.h"

namespace {
void Fill(HWND dialog, LPARAM) {
    CheckDlgButton(dialog, IDC_TYPE_TELNET, BST_CHECKED);
}

void Store(HWND dialog, LPARAM) {
    const int telnet = IsDlgButtonChecked(dialog, IDC_TYPE_TELNET) == BST_CHECKED;
    const int ssh = IsDlgButtonChecked(dialog, IDC_TYPE_SSH) == BST_CHECKED;
    // SSH keeps its port in its own section: the socket's stays as it is.
    WriteSetting("Method", "Tcp", SettingsBaseName, telnet ? "telnet" : ssh ? "ssh" : "socket");
    // Telnet is port 23 whatever port an earlier socket choice left stored.
    if (telnet) WriteSetting("Port", "Tcp", SettingsBaseName, "23");
}

// The controller needs a method, so the dialog has no Cancel: Esc and the
// close box answer as OK does, with the choice shown.
constexpr DialogButtons ConnectionTypeButtons = {Fill, Store, nullptr, false, false, nullptr, true};
}  // namespace

void AskConnectionType(HWND owner) {
    RunButtonDialog(owner, IDD_CONNECTION_TYPE, ConnectionTypeButtons, 0);
}
