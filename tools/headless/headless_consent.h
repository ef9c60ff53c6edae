// HeadlessConsent: the headless terminal asks nobody. A program a host's
// request would start runs only when the command line allowed it (--allow
// NAME, --allow-all); every other request is refused with one line on
// standard error that names it.
#pragma once

#include "emulation/host_consent.h"
#include "headless/options.h"

class HeadlessConsent : public HostConsent {
public:
    explicit HeadlessConsent(const HeadlessOptions& options) : Options(options) {}
    int Ask(const ConsentRequest& request) override;

private:
    const HeadlessOptions& Options;
};

// Whether NAME of --allow names program: the whole name, or its file name
// after the last "/" or "\", letter case aside.
int AllowedNameMatches(const char* allowed, const char* program);
