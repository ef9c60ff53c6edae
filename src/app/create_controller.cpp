// CreateController and the Connection Type dialog.
#include <cstring>
#include <new>

#include "app/main_window.h"
#include "app/resource_ids.h"
#include "control/win32/cztwctl.h"
#include "dialogs/dialog_buttons.h"
#include "settings/settings.h"

namespace {
constexpr const char* Caption = "ZevAzIdoz";
constexpr unsigned Exclamation = MB_ICONEXCLAMATION | MB_OK;
constexpr int Wyse50 = 1;

void Fill(HWND dialog, LPARAM) {
    CheckDlgButton(dialog, IDC_TYPE_TELNET, BST_CHECKED);
}

void Store(HWND dialog, LPARAM) {
    const int telnet = IsDlgButtonChecked(dialog, IDC_TYPE_TELNET) == BST_CHECKED;
    WriteSetting("Method", "Tcp", SettingsBaseName, telnet ? "telnet" : "socket");
}

// The controller needs a method, so the dialog has no Cancel: Esc and the
// close box do nothing, and only OK ends it.
constexpr DialogButtons ConnectionTypeButtons = {Fill, Store, nullptr, false, false};
}  // namespace

void AskConnectionType(HWND owner) {
    RunButtonDialog(owner, IDD_CONNECTION_TYPE, ConnectionTypeButtons, 0);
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
