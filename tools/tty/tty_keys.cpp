#include "tty/tty_keys.h"

#include <curses.h>

#include "emulation/cztkeys.h"

namespace {
struct KeyEntry {
    int Curses;
    unsigned Code;
};

constexpr KeyEntry EditKeys[] = {
    {KEY_LEFT, Key::Left},
    {KEY_RIGHT, Key::Right},
    {KEY_UP, Key::Up},
    {KEY_DOWN, Key::Down},
    {KEY_IC, Key::Insert},
    {KEY_DC, Key::Delete},
    {KEY_HOME, Key::Home},
    {KEY_END, Key::End},
    {KEY_PPAGE, Key::PageUp},
    {KEY_NPAGE, Key::PageDown},
    {KEY_SLEFT, Key::Left | Key::Shift},
    {KEY_SRIGHT, Key::Right | Key::Shift},
    {KEY_SR, Key::Up | Key::Shift},
    {KEY_SF, Key::Down | Key::Shift},
    {KEY_SIC, Key::Insert | Key::Shift},
    {KEY_SDC, Key::Delete | Key::Shift},
    {KEY_SHOME, Key::Home | Key::Shift},
    {KEY_SEND, Key::End | Key::Shift},
    {KEY_SPREVIOUS, Key::PageUp | Key::Shift},
    {KEY_SNEXT, Key::PageDown | Key::Shift},
    {KEY_BREAK, Key::Break},
};

MappedKey Code(unsigned code) {
    MappedKey key;
    key.Action = KeyAction::KeyCode;
    key.Code = code;
    return key;
}

// Function key n of the outer terminal (terminfo's kf1..kf36): F1..F12 are
// the Wyse 50's F1..F12; terminals report Shift+F1..F12 as F13..F24, of
// which Shift+F1..F4 are the Wyse 50's F13..F16 (a PC keyboard has no
// more) and Shift+F5..F12 the Wyse 50's shifted keys; Ctrl+F1..F12 come as
// F25..F36.
MappedKey FunctionKey(int n) {
    if (n >= 1 && n <= 16) return Code(Key::F1 + static_cast<unsigned>(n - 1));
    if (n >= 17 && n <= 24) return Code((Key::F1 + static_cast<unsigned>(n - 13)) | Key::Shift);
    if (n >= 25 && n <= 36) return Code((Key::F1 + static_cast<unsigned>(n - 25)) | Key::Ctrl);
    return MappedKey{};
}
}  // namespace

MappedKey MapKey(int isKeyCode, unsigned value) {
    MappedKey key;
    if (isKeyCode) {
        const int k = static_cast<int>(value);
        for (const KeyEntry& entry : EditKeys) {
            if (entry.Curses == k) return Code(entry.Code);
        }
        if (k >= KEY_F(1) && k <= KEY_F(36)) return FunctionKey(k - KEY_F0);
        if (k == KEY_BACKSPACE) {
            key.Action = KeyAction::Typed;
            key.Code = 0x08;
        } else if (k == KEY_ENTER) {
            key.Action = KeyAction::KeypadEnter;
            key.Code = '\r';
        } else if (k == KEY_BTAB) {
            key.Action = KeyAction::Bytes;  // Back tab: terminfo's kcbt
            key.Bytes = "\x1BI";
        } else if (k == KEY_RESIZE) {
            key.Action = KeyAction::Resize;
        }
        return key;
    }
    if (value == LocalCommandChar) {
        key.Action = KeyAction::LocalCommand;
        return key;
    }
    if (value > 0x7F) return key;  // the terminal's keyboard is ASCII
    key.Action = KeyAction::Typed;
    // The outer terminal's Backspace key sends DEL or BS: either is
    // Backspace here, sent as the profile says.
    key.Code = value == 0x7F ? 0x08 : value;
    return key;
}
