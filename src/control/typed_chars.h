// The bytes a character message sends: the character repeated by the
// message's repeat count, at most 100 bytes, with Enter and Backspace as the
// connection's profile sends them.
#pragma once

#include "settings/host_connection.h"

constexpr int TypedBytesMax = 100;

// What Enter and Backspace send. The host applications' profile: Enter CR
// LF, Backspace BS. The Unix profile: Enter CR, keypad Enter ESC 7 (where
// the keyboard tells it apart), Backspace DEL. BackspaceDel chooses between
// DEL and BS in either profile.
struct TypingRules {
    char Enter[3];        // NUL-terminated, one or two bytes
    char KeypadEnter[3];  // the same for the keypad's Enter
    char Backspace;
};

TypingRules TypingRulesFor(const HostConnection& conn);
// The host applications' rules: the terminal before there were profiles.
TypingRules DefaultTypingRules();

// Fills out (TypedBytesMax bytes) and returns the byte count. *capped is set
// to 1 when the repeat count was above 100 (the caller beeps), else 0. A
// repeat count of 0 counts as 1. keypad: the character came from the
// keypad's Enter key.
int TypedBytes(unsigned char ch, unsigned repeat, char* out, int* capped, const TypingRules& rules,
               int keypad = 0);
inline int TypedBytes(unsigned char ch, unsigned repeat, char* out, int* capped) {
    return TypedBytes(ch, repeat, out, capped, DefaultTypingRules());
}
