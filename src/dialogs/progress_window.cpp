// The progress window of the transfers: dialog 131 made modeless over the
// main window, centred on it when it opens, with its bar driven step by step.
// Its Cancel (and a close, which the dialog manager turns into Cancel) is
// posted to the main window as a command: the transfer is ended from the
// main window's own handling, never from inside whatever is running now.
#include <windows.h>

#include <commctrl.h>

#include "dialogs/center_on_owner.h"
#include "dialogs/resource_ids.h"
#include "dialogs/transfer_dialogs.h"

namespace {
INT_PTR CALLBACK ProgressProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        CenterOnOwner(dialog, GetWindow(dialog, GW_OWNER));
        ShowWindow(dialog, SW_SHOW);
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        PostMessageA(GetWindow(dialog, GW_OWNER), WM_COMMAND, CMD_CANCEL_TRANSFER, 0);
        return TRUE;
    }
    return FALSE;
}
}  // namespace

HWND OpenProgressWindow(HWND owner) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    HWND window =
        CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_PROGRESS), owner, ProgressProc, 0);
    if (window) UpdateWindow(window);
    return window;
}

void SetProgressWindowRange(HWND window, int low, int high) {
    if (!window) return;
    HWND bar = GetDlgItem(window, IDC_PROGRESS_BAR);
    SendMessageA(bar, PBM_SETRANGE32, static_cast<WPARAM>(low), static_cast<LPARAM>(high));
    SendMessageA(bar, PBM_SETSTEP, 1, 0);
    UpdateWindow(bar);
}

void StepProgressWindow(HWND window) {
    if (!window) return;
    HWND bar = GetDlgItem(window, IDC_PROGRESS_BAR);
    SendMessageA(bar, PBM_STEPIT, 0, 0);
    UpdateWindow(bar);
}
