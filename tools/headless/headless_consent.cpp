// HeadlessConsent: implementation
#include "headless/headless_consent.h"

#include <cstdio>
#include <cstring>

namespace {
// Only A to Z are folded, so bytes above 0x7F must match exactly. The loop stops at the end of the
// shorter text, and the last comparison then refuses a mere prefix: "ftp" against "ftp.exe"
// compares 0 with '.' and fails.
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
    // An empty name must match nothing: a program ending in "/" has an empty file name, which
    // would otherwise equal it.
    if (!allowed || !program || !allowed[0]) return 0;
    if (SameNoCase(allowed, program)) return 1;
    const char* base = program;
    for (const char* p = program; *p; ++p) {
        if (*p == '/' || *p == '\\') base = p + 1;
    }
    return SameNoCase(allowed, base) ? 1 : 0;
}

namespace {
// Host text goes to standard error with its control bytes written as \xHH,
// so that no host can send escape sequences to the terminal that shows it.
void PutText(const char* text) {
    for (const char* p = text ? text : ""; *p; ++p) {
        // Unsigned, because where char is signed a byte such as 0xE9 would be negative and count
        // as below 0x20.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F)
            std::fprintf(stderr, "\\x%02X", c);
        else
            std::fputc(c, stderr);
    }
}
}  // namespace

// Permission is looked for first, and each permitted request gets AllowOnce. Only a request that
// no option covers reaches the message and Deny.
int HeadlessConsent::Ask(const ConsentRequest& request) {
    if (Options.AllowAll) return Consent::AllowOnce;
    for (int i = 0; i < Options.AllowedCount; ++i) {
        if (AllowedNameMatches(Options.Allowed[i], request.Program)) return Consent::AllowOnce;
    }
    const char* service = Consent::ServiceText(request.Service);
    std::fputs("davorede-headless: refused: host \"", stderr);
    PutText(request.Host);
    std::fprintf(stderr, "\" asked to start %s: \"", service ? service : "a program");
    PutText(request.CommandLine);
    std::fputc('"', stderr);
    if (request.Detail && request.Detail[0]) {
        std::fputs(", ", stderr);
        PutText(request.Detail);
    }
    std::fputs(" (--allow ", stderr);
    PutText(request.Program);
    std::fputs(" or --allow-all allows it)\n", stderr);
    return Consent::Deny;
}
