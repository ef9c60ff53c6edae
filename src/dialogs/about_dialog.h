// The About dialog: the version-block values of the program's own file and
// the operating system it runs on.
#pragma once

#include <windows.h>

void RunAboutDialog(HWND owner);
