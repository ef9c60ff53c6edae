// FillHostCombo: the host combo box of the Connect and Socket Connect
// dialogs, filled from the settings' hosts.
#pragma once

#include <windows.h>

// Adds the hosts of section "MRU" to the combo box's list, puts File1 into its
// edit field when it is not empty, and keeps typed names within what the
// dialogs read back.
void FillHostCombo(HWND combo);
