// CenterOnOwner: moves a dialog to the middle of its owner, kept inside the
// desktop's work area; size and z-order stay.
#pragma once

#include <windows.h>

void CenterOnOwner(HWND dialog, HWND owner);
