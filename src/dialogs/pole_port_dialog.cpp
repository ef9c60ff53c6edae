// The Pole Com Port dialog: "Com Port 2" checked when "Port" of "DispPole" is
// exactly "com2", else "Com Port 1"; OK stores "com1" or "com2" as checked,
// Cancel stores nothing.
#include "dialogs/pole_port_dialog.h"

#include "app/resource_ids.h"
#include "dialogs/center_on_owner.h"
#include "view/pole_display.h"

namespace {
INT_PTR CALLBACK PolePortProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            CheckRadioButton(dialog, IDC_POLE_COM1, IDC_POLE_COM2,
                             ReadPolePortChoice() == 2 ? IDC_POLE_COM2 : IDC_POLE_COM1);
            CenterOnOwner(dialog, GetWindow(dialog, GW_OWNER));
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                StorePolePortChoice(IsDlgButtonChecked(dialog, IDC_POLE_COM2) == BST_CHECKED ? 2 : 1);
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

void RunPolePortDialog(HWND owner) {
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_POLE_PORT), owner, PolePortProc, 0);
}
