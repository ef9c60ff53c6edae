// Help > User's Guide: the guide installed beside the program as HTML
// (user-guide.html), opened with the system's browser.
#pragma once

#include <windows.h>

// The guide's file name beside davorede.exe.
inline constexpr const char kUsersGuideFile[] = "user-guide.html";

// Opens the guide; a guide that is not there, or that no browser opens, is
// told in a message box owned by owner.
void OpenUsersGuide(HWND owner);
