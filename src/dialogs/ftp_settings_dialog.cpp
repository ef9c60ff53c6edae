// The FTP Settings dialog: host, user name and password of an FTP server,
// stored on OK in the server's section (see settings/ftp_account.h); the
// fields start empty, the host and user fields take letters in lower case
// (the edit style), and the password is stored only in protected form. The
// host is kept as the last server for the Download / Upload dialog.
#include <initializer_list>

#include "dialogs/dialog_buttons.h"
#include "dialogs/resource_ids.h"
#include "dialogs/transfer_dialogs.h"
#include "settings/ftp_account.h"

namespace {
void Fill(HWND dialog, LPARAM) {
    for (int id : {IDC_FTP_HOST, IDC_FTP_USER, IDC_FTP_PASSWORD})
        SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, FtpAccount::FieldSize - 1, 0);
}

void Confirm(HWND dialog, LPARAM) {
    char host[FtpAccount::FieldSize], user[FtpAccount::FieldSize], password[FtpAccount::FieldSize];
    GetDlgItemTextA(dialog, IDC_FTP_HOST, host, sizeof host);
    GetDlgItemTextA(dialog, IDC_FTP_USER, user, sizeof user);
    GetDlgItemTextA(dialog, IDC_FTP_PASSWORD, password, sizeof password);
    StoreFtpAccount(host, user, password);
    // The Download / Upload dialog starts with this server.
    StoreFtpLastServer(host);
    SecureZeroMemory(password, sizeof password);
}

constexpr DialogButtons Buttons = {Fill, Confirm, nullptr, false, true};
}  // namespace

void RunFtpSettingsDialog(HWND owner) {
    RunButtonDialog(owner, IDD_FTP_SETTINGS, Buttons, 0);
}
