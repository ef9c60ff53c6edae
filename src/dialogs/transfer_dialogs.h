// The dialogs of the file transfers: the FTP account of a server (FTP
// Settings), Download File / Upload File, and the modeless progress window
// the upload over the line shows. The two modal dialogs are owned by the
// main window and centred on it.
#pragma once

#include <windows.h>

class CZtTVw;

// FTP Settings: OK stores "User" and the protected "Password" in the section
// of the host typed (lower case); an empty host stores nothing.
void RunFtpSettingsDialog(HWND owner);

// Download File (upload 0) or Upload File (upload 1): OK runs the user's FTP
// transfer; view shows its messages.
void RunTransferDialog(HWND owner, CZtTVw* view, int upload);

// The progress window (dialog 131), modeless, centred on owner and shown;
// null when it cannot be made.
HWND OpenProgressWindow(HWND owner);
// The bar's range low .. high with a step of 1, redrawn.
void SetProgressWindowRange(HWND window, int low, int high);
// The bar one step on, redrawn.
void StepProgressWindow(HWND window);
