// The Socket Connect dialog: host, user name and port of the plain-socket
// method. Enter in a field moves the focus on to the next control; OK with
// the focus on the OK button (Enter there, or a click) stores "Port" and
// "User" and hands the host to the controller's Connect. Cancel stores
// nothing.
#include "app/resource_ids.h"
#include "control/czttctl.h"
#include "dialogs/center_on_owner.h"
#include "dialogs/connect_dialogs.h"
#include "dialogs/host_combo.h"
#include "settings/connect_settings.h"

namespace {
// As in the Connect dialog: no second connect while the first one runs.
bool Connecting = false;

void Initialise(HWND dialog, LPARAM controller) {
    SetWindowLongPtrA(dialog, DWLP_USER, controller);
    FillHostCombo(GetDlgItem(dialog, IDC_SOCKET_HOST));
    char port[SocketPortSize], user[SocketUserSize];
    ReadSocketLogin(port, user);
    // No longer than the readers of the settings take back, so that what is
    // stored here is what the login line uses.
    SendDlgItemMessageA(dialog, IDC_SOCKET_PORT, EM_LIMITTEXT, SocketPortSize - 1, 0);
    SendDlgItemMessageA(dialog, IDC_SOCKET_USER, EM_LIMITTEXT, SocketUserSize - 1, 0);
    SetDlgItemTextA(dialog, IDC_SOCKET_PORT, port);
    SetDlgItemTextA(dialog, IDC_SOCKET_USER, user);
    CenterOnOwner(dialog, GetWindow(dialog, GW_OWNER));
}

void Confirm(HWND dialog) {
    char host[ConnectHostSize], user[SocketUserSize], port[SocketPortSize];
    GetDlgItemTextA(dialog, IDC_SOCKET_HOST, host, sizeof host);
    GetDlgItemTextA(dialog, IDC_SOCKET_USER, user, sizeof user);
    GetDlgItemTextA(dialog, IDC_SOCKET_PORT, port, sizeof port);
    StoreSocketLogin(port, user);
    auto* controller = reinterpret_cast<CZtTCtl*>(GetWindowLongPtrA(dialog, DWLP_USER));
    Connecting = true;
    if (controller) controller->Connect(host);
    Connecting = false;
    EndDialog(dialog, 1);
}

INT_PTR CALLBACK SocketConnectProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            Initialise(dialog, lParam);
            return TRUE;
        case WM_COMMAND:
            if (Connecting) return TRUE;
            if (LOWORD(wParam) == IDOK) {
                // Enter in a field arrives as OK with the focus still in the field.
                if (GetFocus() != GetDlgItem(dialog, IDOK))
                    SendMessageA(dialog, WM_NEXTDLGCTL, 0, FALSE);
                else
                    Confirm(dialog);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, 1);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}
}  // namespace

void RunSocketConnectDialog(HWND owner, CZtTCtl* controller) {
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SOCKET_CONNECT), owner, SocketConnectProc,
                    reinterpret_cast<LPARAM>(controller));
}
