// A consent that answers every request with Answer and keeps each as
// "HOST|SERVICE|PROGRAM|LINE|DETAIL" (the service by its stored key).
#pragma once

#include <string>
#include <vector>

#include "emulation/host_consent.h"

struct RecordingConsent : HostConsent {
    int Answer = Consent::AllowOnce;
    std::vector<std::string> Asked;

    int Ask(const ConsentRequest& r) override {
        const char* key = Consent::ServiceKey(r.Service);
        Asked.push_back(std::string(r.Host) + "|" + (key ? key : "?") + "|" + r.Program + "|" +
                        r.CommandLine + "|" + r.Detail);
        return Answer;
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(Asked);
        return out;
    }
};
