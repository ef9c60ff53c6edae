// The Connect dialog: a host typed or picked in the combo box is handed to the
// controller's Connect on OK; Cancel only closes.
#include "control/czttctl.h"
#include "dialogs/connect_dialogs.h"
#include "dialogs/connection_fields.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/host_combo.h"
#include "dialogs/resource_ids.h"
#include "settings/connect_settings.h"

namespace {
// Connect blocks and may show a message box while the dialog is still up;
// the dialog's buttons do nothing until it returns.
bool Connecting = false;

void Fill(HWND dialog, LPARAM) {
    FillHostCombo(GetDlgItem(dialog, IDC_CONNECT_HOST));
    char host[ConnectHostSize];
    GetDlgItemTextA(dialog, IDC_CONNECT_HOST, host, sizeof host);
    FillConnectionFields(dialog, host);
}

// The host's connection values are stored as its own (never the "Port" and
// "User" of every host: those are the Socket Connect dialog's).
void Confirm(HWND dialog, LPARAM param) {
    char host[ConnectHostSize];
    GetDlgItemTextA(dialog, IDC_CONNECT_HOST, host, sizeof host);
    HostConnection conn;
    int allHosts = 0;
    ReadConnectionFields(dialog, &conn, &allHosts);
    StoreConnectionFields(host, conn, allHosts);
    if (auto* controller = reinterpret_cast<CZtTCtl*>(param)) controller->ConnectWith(host, conn);
}

void Picked(HWND dialog, WPARAM wParam) {
    if (LOWORD(wParam) == IDC_CONNECT_HOST && HIWORD(wParam) == CBN_SELCHANGE)
        ShowPickedHost(dialog, IDC_CONNECT_HOST);
    else if (LOWORD(wParam) == IDC_CONN_METHOD && HIWORD(wParam) == CBN_SELCHANGE)
        ShowMethodPort(dialog, IDC_CONNECT_HOST);
    else if (LOWORD(wParam) == IDC_CONN_KEY_BROWSE && HIWORD(wParam) == BN_CLICKED)
        BrowseKeyFile(dialog);
}

constexpr DialogButtons Buttons = {Fill, Confirm, &Connecting, false, true, Picked};
}  // namespace

void RunConnectDialog(HWND owner, CZtTCtl* controller) {
    RunButtonDialog(owner, IDD_CONNECT, Buttons, reinterpret_cast<LPARAM>(controller));
}
