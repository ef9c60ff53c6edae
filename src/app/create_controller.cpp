// CreateController and the Connection Type dialog.
#include <cstring>
#include <new>

#include "app/main_window.h"
#include "app/resource_ids.h"
#include "control/win32/cztwctl.h"
#include "dialogs/center_on_owner.h"
#include "settings/settings.h"

namespace {
constexpr const char* Caption = "ZevAzIdoz";
constexpr unsigned Exclamation = MB_ICONEXCLAMATION | MB_OK;
constexpr int Wyse50 = 1;

INT_PTR CALLBACK ConnectionTypeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            CheckDlgButton(dialog, IDC_TYPE_TELNET, BST_CHECKED);
            CenterOnOwner(dialog, GetWindow(dialog, GW_OWNER));
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                const int telnet = IsDlgButtonChecked(dialog, IDC_TYPE_TELNET) == BST_CHECKED;
                WriteSetting("Method", "Tcp", SettingsBaseName, telnet ? "telnet" : "socket");
                EndDialog(dialog, 1);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}
}  // namespace

void AskConnectionType(HWND owner) {
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_CONNECTION_TYPE), owner,
                    ConnectionTypeProc, 0);
}

int CreateController(HWND window, CZtTWCtl** controller, CZtTWVw** view) {
    char method[20];
    ReadSetting("Method", "NULL", "Tcp", SettingsBaseName, method, sizeof method);
    if (std::strcmp(method, "telnet") != 0 && std::strcmp(method, "socket") != 0) AskConnectionType(window);

    int error = 0;
    CZtTVw* viewOut = nullptr;
    *controller = new (std::nothrow) CZtTWCtl(&error, window, Wyse50, &viewOut);
    if (!*controller) {
        MessageBoxA(window, "Cannot allocate enough memory.", Caption, Exclamation);
        PostQuitMessage(0);
        return 0;
    }
    if (error) {
        MessageBoxA(window, "Initialisation failure creating controller.", Caption, Exclamation);
        delete *controller;
        *controller = nullptr;
        PostQuitMessage(0);
        return 0;
    }
    *view = (*controller)->GetWindowsView();
    return 0;
}
