// The Pole Com Port dialog: "Com Port 2" checked when "Port" of "DispPole" is
// exactly "com2", else "Com Port 1"; OK stores "com1" or "com2" as checked,
// Cancel stores nothing.
#include "dialogs/pole_port_dialog.h"

#include "dialogs/dialog_buttons.h"
#include "dialogs/resource_ids.h"
#include "view/pole_display.h"

namespace {
void Fill(HWND dialog, LPARAM) {
    CheckRadioButton(dialog, IDC_POLE_COM1, IDC_POLE_COM2,
                     ReadPolePortChoice() == 2 ? IDC_POLE_COM2 : IDC_POLE_COM1);
}

void Store(HWND dialog, LPARAM) {
    StorePolePortChoice(IsDlgButtonChecked(dialog, IDC_POLE_COM2) == BST_CHECKED ? 2 : 1);
}

constexpr DialogButtons Buttons = {Fill, Store, nullptr, false, true};
}  // namespace

void RunPolePortDialog(HWND owner) {
    RunButtonDialog(owner, IDD_POLE_PORT, Buttons, 0);
}
