// The Socket Connect dialog: host, user name and port of the plain-socket
// method. Enter in a field moves the focus on to the next control; OK with
// the focus on the OK button (Enter there, or a click) stores "Port" and
// "User" and hands the host to the controller's Connect. Cancel stores
// nothing.
#include "dialogs/connect_dialogs.h"
#include "dialogs/connect_steps.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/resource_ids.h"
#include "settings/connect_settings.h"

namespace {
// As in the Connect dialog: no second connect while the first one runs.
bool Connecting = false;

// The fields show the host's values, its own or else every host's ("Port"
// as the port number it gives).
void Fill(HWND dialog, LPARAM) {
    FillHostAndFields(dialog, IDC_SOCKET_HOST);
}

// "Port" and "User" are stored as the dialog always stored them, and the
// host's values as its own.
void Confirm(HWND dialog, LPARAM param) {
    char user[SocketUserSize], port[SocketPortSize];
    GetDlgItemTextA(dialog, IDC_SOCKET_USER, user, sizeof user);
    GetDlgItemTextA(dialog, IDC_SOCKET_PORT, port, sizeof port);
    StoreSocketLogin(port, user);
    StoreAndConnect(dialog, IDC_SOCKET_HOST, reinterpret_cast<CZtTCtl*>(param));
}

void Picked(HWND dialog, WPARAM wParam) {
    FollowConnectFields(dialog, IDC_SOCKET_HOST, wParam);
}

// Socket Connect alone moves the focus on Enter: its host, user and port are
// filled in turn, and only OK on the button stores the login and connects.
constexpr DialogButtons Buttons = {Fill, Confirm, &Connecting, true, true, Picked};
}  // namespace

void RunSocketConnectDialog(HWND owner, CZtTCtl* controller) {
    RunButtonDialog(owner, IDD_SOCKET_CONNECT, Buttons, reinterpret_cast<LPARAM>(controller));
}
