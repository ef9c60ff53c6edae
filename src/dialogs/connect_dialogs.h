// The two dialogs that connect to a host the user names: Connect (the Telnet
// method) and Socket Connect (the plain-socket method, with the login's user
// name and port). Both are modal, owned by the main window, and hand the
// host to the controller's Connect when the user confirms.
#pragma once

#include <windows.h>

class CZtTCtl;

void RunConnectDialog(HWND owner, CZtTCtl* controller);
void RunSocketConnectDialog(HWND owner, CZtTCtl* controller);
