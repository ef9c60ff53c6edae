// TtyConsent: davorede-tty starts no program for a host: the programs the
// host's requests name (viewers, converters, ESC F k's) are Windows
// programs. Every request is denied, and the first of each service says so
// on the bottom row.
#pragma once

#include "emulation/host_consent.h"

class TtyWindow;

class TtyConsent : public HostConsent {
public:
    explicit TtyConsent(TtyWindow* window) : Window(window) {}
    int Ask(const ConsentRequest& request) override;

private:
    TtyWindow* Window;
    int Told[Consent::ServiceCount] = {};
};
