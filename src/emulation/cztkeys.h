// Key codes and the built-in Wyse 50 key sequences.
//
// A key code is a base code (the key) with modifier bits. The controller maps
// the special keys it sees to key codes and hands them to the emulator's
// OnKey, which sends the key's sequence to the host.
#pragma once

namespace Key {
// Base codes.
constexpr unsigned Left = 0x100;
constexpr unsigned Right = 0x101;
constexpr unsigned Up = 0x102;
constexpr unsigned Down = 0x103;
constexpr unsigned Insert = 0x104;
constexpr unsigned Delete = 0x105;
constexpr unsigned Home = 0x106;
constexpr unsigned End = 0x107;
constexpr unsigned PageUp = 0x108;
constexpr unsigned PageDown = 0x109;
constexpr unsigned F1 = 0x10A;  // F1..F16 are 0x10A..0x119
constexpr unsigned F16 = 0x119;
constexpr unsigned Break = 0x11B;  // Ctrl+Break

// Modifier bits. The base code is what lies below them: the low 12 bits. (A
// 13-bit mask would keep the Shift bit in the base code, and no Shift key
// would then be a function key.)
constexpr unsigned Shift = 0x1000;
constexpr unsigned Ctrl = 0x2000;
constexpr unsigned Alt = 0x4000;
constexpr unsigned BaseMask = 0x0FFF;

constexpr int FunctionKeys = 16;  // F1..F16
constexpr int EditKeys = 10;      // Left..Page Down
constexpr int CtrlEditKeys = 6;   // Left, Right, Up, Down, Insert, Delete carry a Ctrl string

// The function-key groups: the modifier a function key is held with.
enum Group : int { Plain = 0, Shifted = 1, Controlled = 2, Alternate = 3, Groups = 4 };

inline bool IsFunctionKey(unsigned base) {
    return base >= F1 && base <= F16;
}
inline bool IsEditKey(unsigned base) {
    return base >= Left && base <= PageDown;
}
}  // namespace Key

// The key-name table: every key code that can carry a user-defined string,
// with the name under which the settings hold that string.
struct KeyName {
    unsigned Code;
    const char* Name;
};

constexpr int KeyNameCount = 80;
const KeyName* KeyNames();  // KeyNameCount entries, in their fixed order

// The built-in sequence of function key n (0..15 for F1..F16) in a group, as
// a NUL-terminated string; empty where the key sends nothing (Alt F7..F16)
// and for n or group out of range.
const char* BuiltInFunctionKey(int group, int n);

// The built-in sequence of an editing key (base code Left..Page Down) with or
// without Ctrl, in the host applications' profile; empty where the key sends
// nothing and for other codes.
const char* BuiltInEditKey(unsigned base, int ctrl);

// The same in the Unix profile: what terminfo's wy50 declares (kcub1 BS,
// kcuf1 FF, kcuu1 VT, kcud1 LF, khome RS, kich1 ESC Q, kdch1 ESC W, kpp ESC J,
// knp ESC K; End has no entry and sends nothing). With Ctrl the keys send
// nothing: the host applications' EM is the tty's ^Y.
const char* UnixEditKey(unsigned base, int ctrl);
// Shift+Home in the Unix profile: kHOM, ESC {.
constexpr const char* UnixShiftHome = "\x1B{";
