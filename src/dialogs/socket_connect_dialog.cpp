// The Socket Connect dialog: host, user name and port of the plain-socket
// method. Enter in a field moves the focus on to the next control; OK with
// the focus on the OK button (Enter there, or a click) stores "Port" and
// "User" and hands the host to the controller's Connect. Cancel stores
// nothing.
#include "app/resource_ids.h"
#include "control/czttctl.h"
#include "dialogs/connect_dialogs.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/host_combo.h"
#include "settings/connect_settings.h"

namespace {
// As in the Connect dialog: no second connect while the first one runs.
bool Connecting = false;

void Fill(HWND dialog, LPARAM) {
    FillHostCombo(GetDlgItem(dialog, IDC_SOCKET_HOST));
    char port[SocketPortSize], user[SocketUserSize];
    ReadSocketLogin(port, user);
    // No longer than the readers of the settings take back, so that what is
    // stored here is what the login line uses.
    SendDlgItemMessageA(dialog, IDC_SOCKET_PORT, EM_LIMITTEXT, SocketPortSize - 1, 0);
    SendDlgItemMessageA(dialog, IDC_SOCKET_USER, EM_LIMITTEXT, SocketUserSize - 1, 0);
    SetDlgItemTextA(dialog, IDC_SOCKET_PORT, port);
    SetDlgItemTextA(dialog, IDC_SOCKET_USER, user);
}

void Confirm(HWND dialog, LPARAM param) {
    char host[ConnectHostSize], user[SocketUserSize], port[SocketPortSize];
    GetDlgItemTextA(dialog, IDC_SOCKET_HOST, host, sizeof host);
    GetDlgItemTextA(dialog, IDC_SOCKET_USER, user, sizeof user);
    GetDlgItemTextA(dialog, IDC_SOCKET_PORT, port, sizeof port);
    StoreSocketLogin(port, user);
    if (auto* controller = reinterpret_cast<CZtTCtl*>(param)) controller->Connect(host);
}

// Socket Connect alone moves the focus on Enter: its host, user and port are
// filled in turn, and only OK on the button stores the login and connects.
constexpr DialogButtons Buttons = {Fill, Confirm, &Connecting, true, true};
}  // namespace

void RunSocketConnectDialog(HWND owner, CZtTCtl* controller) {
    RunButtonDialog(owner, IDD_SOCKET_CONNECT, Buttons, reinterpret_cast<LPARAM>(controller));
}
