// The window WaitForChild (control/child_wait.h) shows on Windows while it
// waits: owned by the program's main window, which the program names once it
// exists (and clears before it is destroyed), with the accelerators its own
// message loop translates, so that they work during a wait too.
#pragma once

#include <windows.h>

void SetChildWaitOwner(HWND owner, HACCEL accelerators);
