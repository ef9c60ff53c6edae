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

// The command line a permission for request is stored with: the line for a
// program the host names, nothing for a service.
const char* PermissionLineFor(const ConsentRequest& request);
