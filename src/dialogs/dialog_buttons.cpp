// RunButtonDialog and HandleDialogButtons: implementation
#include "dialogs/dialog_buttons.h"

#include "dialogs/center_on_owner.h"

namespace {
// What the procedure needs of an open dialog; its DWLP_USER points here from
// WM_INITDIALOG on. It lives on RunButtonDialog's stack.
struct OpenDialog {
    const DialogButtons* Buttons;
    LPARAM Param;
};

INT_PTR CALLBACK ButtonDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        const auto* open = reinterpret_cast<const OpenDialog*>(lParam);
        if (open->Buttons->Fill) open->Buttons->Fill(dialog, open->Param);
        CenterOnOwner(dialog, GetWindow(dialog, GW_OWNER));
        return TRUE;  // the system puts the focus on the first control
    }
    if (message != WM_COMMAND) return FALSE;
    const auto* open = reinterpret_cast<const OpenDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (!open) return FALSE;
    return HandleDialogButtons(dialog, wParam, *open->Buttons, open->Param);
}
}  // namespace

void RunButtonDialog(HWND owner, int templateId, const DialogButtons& buttons, LPARAM param) {
    OpenDialog open = {&buttons, param};
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId), owner, ButtonDialogProc,
                    reinterpret_cast<LPARAM>(&open));
}

INT_PTR HandleDialogButtons(HWND dialog, WPARAM wParam, const DialogButtons& buttons, LPARAM param) {
    if (buttons.Busy && *buttons.Busy) return TRUE;
    WPARAM command = wParam;
    if (LOWORD(wParam) == IDCANCEL && buttons.CancelIsOk) command = IDOK;
    switch (LOWORD(command)) {
        case IDOK:
            // Enter in a field arrives as OK with the focus still in the field.
            if (command == wParam && buttons.EnterMovesFocus && GetFocus() != GetDlgItem(dialog, IDOK)) {
                SendMessageA(dialog, WM_NEXTDLGCTL, 0, FALSE);
                return TRUE;
            }
            if (buttons.Store) {
                if (buttons.Busy) *buttons.Busy = true;
                buttons.Store(dialog, param);
                if (buttons.Busy) *buttons.Busy = false;
            }
            EndDialog(dialog, 1);
            return TRUE;
        case IDCANCEL:
            if (!buttons.CancelEnds) return FALSE;
            EndDialog(dialog, 1);
            return TRUE;
        default:
            if (buttons.Other) buttons.Other(dialog, wParam);
            return FALSE;
    }
}
