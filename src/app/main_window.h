// The main window: its class, its procedure and the program-wide values the
// procedure keeps (the window handle, the controller it owns, the view the
// controller handed out, the host named on the command line).
#pragma once

#include <windows.h>

#include "control/command_line.h"
#include "dialogs/colour_dialog.h"  // ColourMessage, which the window handles

class CZtTWCtl;
class CZtTWVw;

constexpr const char* MainWindowClass = "ZevAzIdoz";
// Posted once the window is shown when no host was given: the Connect dialog
// of the connection method opens (after the first start's question).
constexpr UINT StartConnectMessage = WM_APP + 23;

struct MainWindowState {
    HWND Window = nullptr;
    CZtTWCtl* Controller = nullptr;          // owned
    CZtTWVw* View = nullptr;                 // the controller's
    char StartupHost[StartupHostSize] = {};  // emptied once it is connected to
    ConnectionOverrides StartupOverrides;    // the command line's switches for it
};

MainWindowState& MainState();

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The controller for the main window, asking for the connection method first
// when "Method" is neither "telnet" nor "socket". Returns 0; a failed start
// ends through the quit message.
int CreateController(HWND window, CZtTWCtl** controller, CZtTWVw** view);

// WM_COPYDATA from another local program (the automation interface).
LRESULT OnAutomationRequest(HWND window, HWND sender, const COPYDATASTRUCT* request);
