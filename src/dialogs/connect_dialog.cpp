// The Connect dialog: a host typed or picked in the combo box is handed to the
// controller's Connect on OK; Cancel only closes.
#include "dialogs/connect_dialogs.h"
#include "dialogs/connect_steps.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/resource_ids.h"

namespace {
// Connect blocks and may show a message box while the dialog is still up;
// the dialog's buttons do nothing until it returns.
bool Connecting = false;

void Fill(HWND dialog, LPARAM) {
    FillHostAndFields(dialog, IDC_CONNECT_HOST);
}

// The host's connection values are stored as its own (never the "Port" and
// "User" of every host: those are the Socket Connect dialog's).
void Confirm(HWND dialog, LPARAM param) {
    StoreAndConnect(dialog, IDC_CONNECT_HOST, reinterpret_cast<CZtTCtl*>(param));
}

void Picked(HWND dialog, WPARAM wParam) {
    FollowConnectFields(dialog, IDC_CONNECT_HOST, wParam);
}

constexpr DialogButtons Buttons = {Fill, Confirm, &Connecting, false, true, Picked};
}  // namespace

void RunConnectDialog(HWND owner, CZtTCtl* controller) {
    RunButtonDialog(owner, IDD_CONNECT, Buttons, reinterpret_cast<LPARAM>(controller));
}
