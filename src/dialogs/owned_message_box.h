// OwnedMessageBox: a message box owned by a window and shown over its middle
// (kept inside the work area), not at the middle of the screen where the
// system puts it. On a screen much larger than the window the box is then
// seen where the user looks.
#pragma once

#include <windows.h>

// MessageBoxA's result.
int OwnedMessageBox(HWND owner, const char* text, const char* caption, unsigned type);
