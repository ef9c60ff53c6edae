// The outer terminal's keys, as ncurses' keypad reports them, and what each
// is to the Wyse 50 terminal: a key code for the emulator's OnKey (the
// profile's tables turn it into bytes), a character typed as the keyboard
// types it (Enter and Backspace by the profile's rules), bytes sent as
// they are, or the local command key.
#pragma once

enum class KeyAction { None, KeyCode, Typed, KeypadEnter, Bytes, LocalCommand, Resize };

struct MappedKey {
    KeyAction Action = KeyAction::None;
    unsigned Code = 0;            // KeyCode: the key code; Typed: the character
    const char* Bytes = nullptr;  // Bytes: NUL-terminated
};

// The local command key: Ctrl+], as telnet users know it.
constexpr unsigned LocalCommandChar = 0x1D;

// isKeyCode: get_wch said KEY_CODE_YES (value is a KEY_ constant), else
// value is a character.
MappedKey MapKey(int isKeyCode, unsigned value);
