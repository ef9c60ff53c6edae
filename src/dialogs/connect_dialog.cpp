// The Connect dialog: a host typed or picked in the combo box is handed to the
// controller's Connect on OK; Cancel only closes.
#include "app/resource_ids.h"
#include "control/czttctl.h"
#include "dialogs/center_on_owner.h"
#include "dialogs/connect_dialogs.h"
#include "dialogs/host_combo.h"
#include "settings/connect_settings.h"

namespace {
// Connect blocks and may show a message box while the dialog is still up;
// the dialog's buttons do nothing until it returns.
bool Connecting = false;

INT_PTR CALLBACK ConnectProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            FillHostCombo(GetDlgItem(dialog, IDC_CONNECT_HOST));
            CenterOnOwner(dialog, GetWindow(dialog, GW_OWNER));
            return TRUE;
        case WM_COMMAND:
            if (Connecting) return TRUE;
            if (LOWORD(wParam) == IDOK) {
                char host[ConnectHostSize];
                GetDlgItemTextA(dialog, IDC_CONNECT_HOST, host, sizeof host);
                auto* controller = reinterpret_cast<CZtTCtl*>(GetWindowLongPtrA(dialog, DWLP_USER));
                Connecting = true;
                if (controller) controller->Connect(host);
                Connecting = false;
                EndDialog(dialog, 1);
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

void RunConnectDialog(HWND owner, CZtTCtl* controller) {
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_CONNECT), owner, ConnectProc,
                    reinterpret_cast<LPARAM>(controller));
}
