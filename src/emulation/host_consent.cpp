// The services' names for the stored permissions and for the user.
#include "emulation/host_consent.h"

#include <cstring>

namespace {
struct ServiceNames {
    const char* Key;
    const char* Text;
};
constexpr ServiceNames Names[Consent::ServiceCount] = {
    {"program", "a program"},
    {"charts", "the chart viewer"},
    {"image", "the image viewer"},
    {"converter", "the spreadsheet converter"},
    {"generator", "the spreadsheet generator"},
    {"ftp", "the FTP client"},
};
}  // namespace

namespace Consent {
const char* ServiceKey(int service) {
    return service >= 0 && service < ServiceCount ? Names[service].Key : nullptr;
}

const char* ServiceText(int service) {
    return service >= 0 && service < ServiceCount ? Names[service].Text : nullptr;
}

int ServiceOfKey(const char* key) {
    for (int i = 0; key && i < ServiceCount; ++i) {
        if (std::strcmp(Names[i].Key, key) == 0) return i;
    }
    return -1;
}
}  // namespace Consent
