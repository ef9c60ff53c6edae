// HeadlessConsent: implementation
#include "headless/headless_consent.h"

#include <cstdio>
#include <cstring>

namespace {
bool SameNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return *a == *b;
}
}  // namespace

int AllowedNameMatches(const char* allowed, const char* program) {
    if (!allowed || !program || !allowed[0]) return 0;
    if (SameNoCase(allowed, program)) return 1;
    const char* base = program;
    for (const char* p = program; *p; ++p) {
        if (*p == '/' || *p == '\\') base = p + 1;
    }
    return SameNoCase(allowed, base) ? 1 : 0;
}

int HeadlessConsent::Ask(const ConsentRequest& request) {
    if (Options.AllowAll) return Consent::AllowOnce;
    for (int i = 0; i < Options.AllowedCount; ++i) {
        if (AllowedNameMatches(Options.Allowed[i], request.Program)) return Consent::AllowOnce;
    }
    const char* service = Consent::ServiceText(request.Service);
    std::fprintf(stderr,
                 "davorede-headless: refused: host \"%s\" asked to start %s: \"%s\"%s%s (--allow %s or "
                 "--allow-all allows it)\n",
                 request.Host ? request.Host : "", service ? service : "a program",
                 request.CommandLine ? request.CommandLine : "",
                 request.Detail && request.Detail[0] ? ", " : "", request.Detail ? request.Detail : "",
                 request.Program ? request.Program : "");
    return Consent::Deny;
}
