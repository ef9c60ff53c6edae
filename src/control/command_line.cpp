#include "control/command_line.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr int WordSize = 256;

// The next word of text from *p: blanks separate words, double quotes hold
// blanks in one. 0 when there is none; a longer word is cut.
int NextWord(const char** p, char* word) {
    const char* s = *p;
    while (*s == ' ' || *s == '\t') ++s;
    if (!*s) {
        *p = s;
        return 0;
    }
    int n = 0;
    int quoted = 0;
    for (; *s; ++s) {
        if (*s == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && (*s == ' ' || *s == '\t')) break;
        if (n < WordSize - 1) word[n++] = *s;
    }
    word[n] = 0;
    *p = s;
    return 1;
}

int IsSwitch(const char* word) {
    return (word[0] == '-' || word[0] == '/') && word[1];
}
}  // namespace

int ParseStartupCommandLine(const char* text, StartupCommand* out, char* error, int errorSize) {
    *out = StartupCommand{};
    if (error && errorSize > 0) error[0] = 0;
    auto fail = [&](const char* format, const char* what) {
        if (error && errorSize > 0) std::snprintf(error, static_cast<std::size_t>(errorSize), format, what);
        *out = StartupCommand{};
        return 0;
    };
    ConnectionOverrides& given = out->Overrides;
    const char* p = text ? text : "";
    char word[WordSize];
    char host[WordSize] = {};
    while (NextWord(&p, word)) {
        if (!IsSwitch(word)) {
            if (host[0]) return fail("Only one host can be given: \"%s\" is a second one.", word);
            std::memcpy(host, word, sizeof host);
            if (!host[0]) return fail("The host name is empty%s.", "");
            continue;
        }
        const char* name = word + 1;
        if (std::strcmp(name, "telnet") == 0 || std::strcmp(name, "socket") == 0 ||
            std::strcmp(name, "ssh") == 0) {
            given.HasMethod = 1;
            ParseMethodName(name, &given.Method);
            continue;
        }
        const int takesValue =
            std::strcmp(name, "P") == 0 || std::strcmp(name, "l") == 0 || std::strcmp(name, "profile") == 0;
        if (!takesValue) return fail("Unknown switch %s.", word);
        char value[WordSize];
        if (!NextWord(&p, value)) return fail("The switch %s needs a value.", word);
        if (name[0] == 'P') {
            if (!ParsePortText(value, &given.Port))
                return fail("The port \"%s\" is not a number from 1 to 65535.", value);
            given.HasPort = 1;
        } else if (name[0] == 'l') {
            std::snprintf(given.User, sizeof given.User, "%.99s", value);
            given.HasUser = 1;
        } else {
            if (!ParseProfileName(value, &given.Profile))
                return fail("The profile \"%s\" is neither host nor unix.", value);
            given.HasProfile = 1;
        }
    }
    // HOST:PORT: the port after the last colon.
    if (char* colon = std::strrchr(host, ':')) {
        int port = 0;
        if (!ParsePortText(colon + 1, &port))
            return fail("The port \"%s\" is not a number from 1 to 65535.", colon + 1);
        *colon = 0;
        if (!host[0]) return fail("The host name is empty%s.", "");
        // -P wins over the port after the host, as in PuTTY.
        if (!given.HasPort) {
            given.Port = port;
            given.HasPort = 1;
        }
    }
    if (!host[0] && (given.HasMethod || given.HasPort || given.HasUser || given.HasProfile))
        return fail("No host is given%s.", "");
    // A longer host is cut to the StartupHostSize - 1 characters it keeps.
    std::snprintf(out->Host, sizeof out->Host, "%.*s", StartupHostSize - 1, host);
    return 1;
}

void ApplyOverrides(const ConnectionOverrides& given, HostConnection* conn) {
    if (!conn) return;
    if (given.HasMethod) conn->Method = given.Method;
    if (given.HasPort) conn->Port = given.Port;
    if (given.HasUser) std::snprintf(conn->User, sizeof conn->User, "%s", given.User);
    if (given.HasProfile) {
        conn->Profile = given.Profile;
        conn->BackspaceDel = ProfileBackspaceDel(given.Profile);
    }
    if (given.HasBackspace) conn->BackspaceDel = given.BackspaceDel;
}

void ResolveConnection(const char* host, const ConnectionOverrides& given, HostConnection* conn) {
    if (!conn) return;
    ReadHostConnection(host, conn, given.HasMethod ? &given.Method : nullptr);
    ApplyOverrides(given, conn);
}
