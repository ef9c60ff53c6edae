// The program request (asked before a host's request starts a program) and
// the Host Permissions dialog (what is always allowed, and its removal).
#pragma once

#include <windows.h>

struct ConsentRequest;

// Modal over owner: Consent::AllowOnce, Consent::AllowAlways or Consent::Deny
// (also for Esc, the close box, Enter, and a dialog that cannot be made).
int RunConsentDialog(HWND owner, const ConsentRequest& request);

// Modal over owner: the stored permissions, each removable.
void RunHostPermissionsDialog(HWND owner);
