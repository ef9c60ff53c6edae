// The FTP Settings dialog: host, user name and password of an FTP server,
// stored on OK in the server's section (see settings/ftp_account.h); the
// fields start empty, the host and user fields take letters in lower case
// (the edit style), and the password is stored only in protected form.
#include <initializer_list>

#include "app/resource_ids.h"
#include "dialogs/center_on_owner.h"
#include "dialogs/transfer_dialogs.h"
#include "settings/ftp_account.h"

namespace {
void Initialise(HWND dialog) {
    for (int id : {IDC_FTP_HOST, IDC_FTP_USER, IDC_FTP_PASSWORD})
        SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, FtpAccount::FieldSize - 1, 0);
    CenterOnOwner(dialog, GetWindow(dialog, GW_OWNER));
}

void Confirm(HWND dialog) {
    char host[FtpAccount::FieldSize], user[FtpAccount::FieldSize], password[FtpAccount::FieldSize];
    GetDlgItemTextA(dialog, IDC_FTP_HOST, host, sizeof host);
    GetDlgItemTextA(dialog, IDC_FTP_USER, user, sizeof user);
    GetDlgItemTextA(dialog, IDC_FTP_PASSWORD, password, sizeof password);
    StoreFtpAccount(host, user, password);
    SecureZeroMemory(password, sizeof password);
    EndDialog(dialog, 1);
}

INT_PTR CALLBACK FtpSettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            Initialise(dialog);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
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

void RunFtpSettingsDialog(HWND owner) {
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_FTP_SETTINGS), owner, FtpSettingsProc, 0);
}
