// The Download File / Upload File dialog: the server, the file name and the
// mode (Text is ascii, anything else binary), and for an upload the remote
// directory; OK runs the user's FTP transfer (emulation/ftp_transfer.h), then
// closes the dialog. It opens with the server last named in FTP Settings or
// here, and the mode last chosen here (Binary when none was).
#include "dialogs/dialog_buttons.h"
#include "dialogs/resource_ids.h"
#include "dialogs/transfer_dialogs.h"
#include "emulation/ftp_transfer.h"
#include "settings/ftp_account.h"

namespace {
struct TransferRequest {
    CZtTVw* View;
    int Upload;
};

// The transfer runs inside the dialog's OK; a second OK meanwhile does nothing.
bool Running = false;

void Fill(HWND dialog, LPARAM param) {
    const auto* request = reinterpret_cast<const TransferRequest*>(param);
    SendDlgItemMessageA(dialog, IDC_TRANSFER_HOST, EM_LIMITTEXT, Ftp::ServerSize - 1, 0);
    SendDlgItemMessageA(dialog, IDC_TRANSFER_FILE, EM_LIMITTEXT, Ftp::DirSize - 1, 0);
    SendDlgItemMessageA(dialog, IDC_TRANSFER_DIR, EM_LIMITTEXT, Ftp::DirSize - 1, 0);
    char server[Ftp::ServerSize];
    int text = 0;
    ReadFtpLastChoice(server, sizeof server, &text);
    SetDlgItemTextA(dialog, IDC_TRANSFER_HOST, server);
    CheckRadioButton(dialog, IDC_TRANSFER_BINARY, IDC_TRANSFER_TEXT,
                     text ? IDC_TRANSFER_TEXT : IDC_TRANSFER_BINARY);
    if (request->Upload) {
        SetWindowTextA(dialog, "Upload File");
        SetDlgItemTextA(dialog, IDOK, "&Upload");
        ShowWindow(GetDlgItem(dialog, IDC_TRANSFER_DIR_LABEL), SW_SHOW);
        ShowWindow(GetDlgItem(dialog, IDC_TRANSFER_DIR), SW_SHOW);
    }
}

void Confirm(HWND dialog, LPARAM param) {
    const auto* request = reinterpret_cast<const TransferRequest*>(param);
    char host[Ftp::ServerSize], file[Ftp::DirSize], dir[Ftp::DirSize];
    GetDlgItemTextA(dialog, IDC_TRANSFER_HOST, host, sizeof host);
    GetDlgItemTextA(dialog, IDC_TRANSFER_FILE, file, sizeof file);
    GetDlgItemTextA(dialog, IDC_TRANSFER_DIR, dir, sizeof dir);
    const int text = IsDlgButtonChecked(dialog, IDC_TRANSFER_TEXT) == BST_CHECKED;
    StoreFtpLastServer(host);
    StoreFtpLastMode(text);
    RunUserFtpTransfer(request->View, host, file, text, request->Upload ? dir : nullptr);
}

constexpr DialogButtons Buttons = {Fill, Confirm, &Running, false, true};
}  // namespace

void RunTransferDialog(HWND owner, CZtTVw* view, int upload) {
    TransferRequest request = {view, upload ? 1 : 0};
    RunButtonDialog(owner, IDD_TRANSFER, Buttons, reinterpret_cast<LPARAM>(&request));
}
