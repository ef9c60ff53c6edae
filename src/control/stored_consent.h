// StoredConsent: the window program's consent. What the user allowed for good
// (the stored host permissions, settings/host_permissions.h) is allowed
// without asking; anything else is asked through Prompt, and an "always"
// answer is stored: a program the host names by its exact command line, the
// other services once per host and service.
#pragma once

#include "emulation/host_consent.h"

class StoredConsent : public HostConsent {
public:
    // The user's answer to a request (Consent::AllowOnce, AllowAlways or
    // Deny); null: every request not stored is denied.
    using Prompt = int (*)(void* context, const ConsentRequest& request);

    StoredConsent(Prompt prompt, void* context) : Ask_(prompt), Context(context) {}
    int Ask(const ConsentRequest& request) override;

private:
    Prompt Ask_;
    void* Context;
};

struct HostPermission;

// The consent dialog's question for request into out (size bytes): who asks
// ("The host \"NAME\" asks to start the chart viewer:"; a request made with
// no host connected says so).
void ConsentQuestion(const ConsentRequest& request, char* out, int size);
// The command line as the dialog shows it, with the run's detail on a line
// of its own ("FTP -s:SCRFTP\r\n(fetch a.txt from files)") into out.
void ConsentCommandText(const ConsentRequest& request, char* out, int size);
// A stored permission as the Host Permissions dialog lists it
// ("shop: program: notepad a", "shop: the chart viewer"); read is
// ReadHostPermission's answer for it (-1: an entry that cannot be read).
void PermissionText(const HostPermission& entry, int read, char* out, int size);

// The command line a permission for request is stored with: the line for a
// program the host names, nothing for a service.
const char* PermissionLineFor(const ConsentRequest& request);
