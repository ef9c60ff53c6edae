// The Pole Com Port dialog (155): which serial port the customer pole display
// hangs on, "Com Port 1" or "Com Port 2", stored as "Port" of "DispPole".
#pragma once

#include <windows.h>

void RunPolePortDialog(HWND owner);
