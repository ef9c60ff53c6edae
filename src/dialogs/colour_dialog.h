// The colour dialog: the system colour chooser with the program's own
// template, open beside the main window (it has no owner), sending each
// applied colour to the main window.
#pragma once

#include <windows.h>

// The message each applied colour is sent to the main window as (WM_USER + 2,
// the colour in the long parameter).
constexpr UINT ColourMessage = WM_USER + 2;

// Opens the chooser and returns when the user closes it. While it is open a
// second call only says so. Each "&Apply" sends the colour (0x00BBGGRR) to
// mainWindow as ColourMessage. The caller must not rely on anything of its own
// after the return: the main window may have been closed meanwhile.
void RunColourDialog(HWND mainWindow);
