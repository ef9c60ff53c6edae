// The font dialog: the system font chooser over the terminal's fixed-pitch
// screen fonts, returning the logical font the user chose.
#pragma once

#include <windows.h>

// Runs the chooser (modal, owned by owner, centred on it) starting at
// "Courier New", height 12. *font is the user's choice after OK, the initial
// font after Cancel.
void RunFontDialog(HWND owner, LOGFONTA* font);
