// The Setup Local Printers dialog: four printer names chosen from the
// installed printers and kept in the settings.
#pragma once

#include <windows.h>

// Modal, owned by owner; OK stores the boxes that have a selection.
void RunPrinterSetupDialog(HWND owner);
