// CreateController: the main window's controller, with the connection
// method asked for first when it is not set.
#include <cstring>
#include <new>

#include "app/main_window.h"
#include "control/win32/cztwctl.h"
#include "dialogs/connection_type_dialog.h"
#include "dialogs/owned_message_box.h"
#include "dialogs/ssh_dialogs.h"
#include "settings/settings.h"
#include "view/win32/cztwvw.h"

namespace {
constexpr const char* Caption = "ZevAzIdoz";
constexpr unsigned Exclamation = MB_ICONEXCLAMATION | MB_OK;
constexpr int Wyse50 = 1;
// The SSH questions of the main window, for as long as the program runs.
WindowSshQuestions SshQuestions;
}  // namespace

int CreateController(HWND window, CZtTWCtl** controller, CZtTWVw** view) {
    char method[20];
    ReadSetting("Method", "NULL", "Tcp", SettingsBaseName, method, sizeof method);
    if (std::strcmp(method, "telnet") != 0 && std::strcmp(method, "socket") != 0 &&
        std::strcmp(method, "ssh") != 0)
        AskConnectionType(window);

    int error = 0;
    CZtTVw* viewOut = nullptr;
    *controller = new (std::nothrow) CZtTWCtl(&error, window, Wyse50, &viewOut);
    if (!*controller) {
        OwnedMessageBox(window, "Cannot allocate enough memory.", Caption, Exclamation);
        PostQuitMessage(0);
        return 0;
    }
    if (error) {
        OwnedMessageBox(window, "Initialisation failure creating controller.", Caption, Exclamation);
        delete *controller;
        *controller = nullptr;
        PostQuitMessage(0);
        return 0;
    }
    SshQuestions.SetOwner(window);
    (*controller)->SetSshAsker(&SshQuestions);
    // The controller made the window's view through CreateWindowView, which
    // makes a CZtTWVw.
    *view = static_cast<CZtTWVw*>((*controller)->GetWindowsView());
    return 0;
}
