// What the Connect and Socket Connect dialogs do alike around their host
// combo box hostId: fill it and the host's connection fields, follow a host
// picked, a method chosen and the key file button, and on OK store the host's
// values and connect with them.
#pragma once

#include <windows.h>

class CZtTCtl;

// The recent hosts in the combo box, and the shown host's connection values.
void FillHostAndFields(HWND dialog, int hostId);
// A WM_COMMAND of the combo box, the method list or the key file button.
void FollowConnectFields(HWND dialog, int hostId, WPARAM wParam);
// Stores the fields as the host's own values and connects with them (no
// controller: only stores).
void StoreAndConnect(HWND dialog, int hostId, CZtTCtl* controller);
