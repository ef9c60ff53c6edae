/*
 * Turns one typed character and its repeat count into the bytes for the host. TypingRulesFor
 * settles the Enter and Backspace bytes from a connection's profile, and TypedBytes fills the
 * caller's buffer by them.
 */
#include "control/typed_chars.h"

#include <cstring>

namespace {
constexpr char Backspace = 0x08;
constexpr char Delete = 0x7F;
}  // namespace

TypingRules TypingRulesFor(const HostConnection& conn) {
    TypingRules rules = {};
    if (conn.Profile == HostProfile::Unix) {
        // The count of 2 takes in the NUL, where TypedBytes stops copying.
        std::memcpy(rules.Enter, "\r", 2);
        std::memcpy(rules.KeypadEnter,
                    "\x1B"
                    "7",
                    3);
    } else {
        std::memcpy(rules.Enter, "\r\n", 3);
        std::memcpy(rules.KeypadEnter, "\r\n", 3);
    }
    rules.Backspace = conn.BackspaceDel ? Delete : Backspace;
    return rules;
}

TypingRules DefaultTypingRules() {
    return TypingRulesFor(HostConnection{});
}

int TypedBytes(unsigned char ch, unsigned repeat, char* out, int* capped, const TypingRules& rules,
               int keypad) {
    int over = 0;
    // Capped while still unsigned: cast to int first, a huge count could turn negative and send
    // nothing.
    if (repeat > static_cast<unsigned>(TypedBytesMax)) {
        repeat = TypedBytesMax;
        over = 1;
    }
    if (repeat == 0) repeat = 1;
    if (capped) *capped = over;
    const char* enter = keypad ? rules.KeypadEnter : rules.Enter;
    int n = 0;
    // Bytes are produced while fewer than the repeat count have been: an
    // Enter of two bytes makes two, so n Enter repeats send ceil(n / 2) CR
    // LF pairs.
    while (n < static_cast<int>(repeat)) {
        if (ch == '\r') {
            // The Enter string must hold at least one byte, or n would not grow and the outer loop
            // would not end.
            for (const char* p = enter; *p && n < TypedBytesMax; ++p) out[n++] = *p;
        } else if (ch == Backspace) {
            out[n++] = rules.Backspace;
        } else {
            out[n++] = static_cast<char>(ch);
        }
    }
    return n;
}
