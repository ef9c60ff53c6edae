// CZtTEw50: the keyboard and ESC z. OnKey sends a key's sequence to the
// host; ESC z programs the function-key strings and writes the label line.
#include <cstring>

#include "emulation/cztew50.h"
#include "emulation/cztkeys.h"
#include "emulation/emulator_owner.h"
#include "view/cztvw.h"

namespace {
constexpr unsigned char Delete = 0x7F;
constexpr unsigned char CarriageReturn = 0x0D;

// The label fields: 16 fields of 7 characters, field k from character
// 1 + 8k; the whole label line: 131 characters from character 0.
constexpr int LabelFields = 16;
constexpr int LabelWidth = 7;
constexpr int LabelPitch = 8;
constexpr int LabelLineWidth = 131;
static_assert(1 + LabelPitch * (LabelFields - 1) + LabelWidth <= Screen::StatusTextSize);
static_assert(LabelLineWidth <= Screen::StatusTextSize);

// The length of a string held in a buffer of size bytes: up to its NUL, or
// the whole buffer if it has none. Read byte by byte, as a built-in sequence
// is a literal shorter than size.
int BoundedLength(const char* text, int size) {
    int n = 0;
    while (n < size && text[n] != 0) ++n;
    return n;
}
}  // namespace

// The first modifier set, in the order Shift, Alt, Ctrl, decides; Shift and
// Alt act only on the function keys (and, in the Unix profile, Shift on
// Home). Ctrl+Break sends DEL and nothing else (0x11B is neither an editing
// nor a function key).
void CZtTEw50::OnKey(unsigned key) {
    int size = 0;
    const char* text = KeyText(key, &size);
    SendKeyString(text, size);
}

int CZtTEw50::KeyClaimed(unsigned key) const {
    int size = 0;
    const char* text = KeyText(key, &size);
    return BoundedLength(text, size) > 0;
}

// The string a key sends and the size of the buffer that holds it.
const char* CZtTEw50::KeyText(unsigned key, int* size) const {
    static constexpr char Del[] = {static_cast<char>(Delete), 0};
    const unsigned base = key & Key::BaseMask;
    *size = FunctionKeySize;
    if (base == Key::Break) return Del;
    const int n = static_cast<int>(base - Key::F1);
    const bool function = Key::IsFunctionKey(base);
    const char* text = "";
    if (key & Key::Shift) {
        if (function) text = FunctionKeyString(Key::Shifted, n);
        if (base == Key::Home && Profile == HostProfile::Unix) text = UnixShiftHome;
    } else if (key & Key::Alt) {
        if (function) text = FunctionKeyString(Key::Alternate, n);
    } else if (key & Key::Ctrl) {
        if (function) text = FunctionKeyString(Key::Controlled, n);
        if (Key::IsEditKey(base)) text = EditKeyString(base, 1), *size = EditKeySize;
    } else {
        if (function) text = FunctionKeyString(Key::Plain, n);
        if (Key::IsEditKey(base)) text = EditKeyString(base, 0), *size = EditKeySize;
    }
    return text;
}

// A programmed string wins over the built-in sequence; an empty entry is not
// programmed.
const char* CZtTEw50::FunctionKeyString(int group, int n) const {
    const char* programmed = FunctionKeyTable[n + Key::FunctionKeys * group];
    return programmed[0] ? programmed : BuiltInFunctionKey(group, n);
}

// EditKeyTable holds the user-defined strings: entries 0..9 for Left..Page
// Down, 10..15 for Ctrl with Left..Delete. A user-defined string wins in
// every profile; without one the profile's built-in sequence is sent. Ctrl with Home, End, Page Up or
// Page Down has a key name (KBD_CTL_HOME and so on) but no entry and no
// built-in sequence: it sends nothing, and a string named for it has no
// entry to go into.
const char* CZtTEw50::EditKeyString(unsigned base, int ctrl) const {
    const int j = static_cast<int>(base - Key::Left);
    const char* user = nullptr;
    if (!ctrl) {
        user = EditKeyTable[j];
    } else if (j < Key::CtrlEditKeys) {
        user = EditKeyTable[Key::EditKeys + j];
    }
    if (user && user[0]) return user;
    return Profile == HostProfile::Unix ? UnixEditKey(base, ctrl) : BuiltInEditKey(base, ctrl);
}

// Each byte goes in a SendToHost call of its own. The string is copied first:
// in local mode every byte re-enters OnReceive, where an ESC z that is still
// programming this very key may be rewriting the entry being sent.
void CZtTEw50::SendKeyString(const char* text, int size) {
    if (!Controller) return;
    char bytes[FunctionKeySize];
    int length = BoundedLength(text, size < FunctionKeySize ? size : FunctionKeySize);
    std::memcpy(bytes, text, static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) Controller->SendToHost(&bytes[i], 1);
}

// --- ESC z s ---

void CZtTEw50::ProgramKeys() {
    CurrentState = &CZtTEw50::ProgramSelect;
}

// "@".."O": F1..F16 unshifted; grave accent.."o": F1..F16 with Shift;
// "0".."?": label field 0..15; "(": the whole label line; anything else ends
// the sequence without effect.
void CZtTEw50::ProgramSelect(unsigned char b) {
    if (b >= 0x40 && b <= 0x4F) {
        StartKeyString(Key::Plain * Key::FunctionKeys + (b - 0x40));
    } else if (b >= 0x60 && b <= 0x6F) {
        StartKeyString(Key::Shifted * Key::FunctionKeys + (b - 0x60));
    } else if (b >= 0x30 && b <= 0x3F) {
        StartLabel(1 + LabelPitch * (b - 0x30), LabelWidth);
    } else if (b == '(') {
        StartLabel(0, LabelLineWidth);
    } else {
        ReturnToGround();
    }
}

// The new string replaces the old one from its first byte on, and the entry
// stays NUL-terminated after every byte, so a key pressed before the DEL
// arrives sends what has arrived so far.
void CZtTEw50::StartKeyString(int entry) {
    ProgramCursor = FunctionKeyTable[entry];
    ProgramCursor[0] = 0;
    ProgramCount = 0;
    ProgramLimit = FunctionKeySize - 1;
    CurrentState = &CZtTEw50::ProgramKeyString;
}

// Every byte up to DEL is stored, control characters and ESC included. An
// entry holds 79 bytes and its NUL: the first 79 bytes of a longer string are
// kept and the rest is dropped, still up to the DEL that ends the string.
void CZtTEw50::ProgramKeyString(unsigned char b) {
    if (b == Delete) {
        ReturnToGround();
        return;
    }
    if (ProgramCount >= ProgramLimit) return;
    *ProgramCursor++ = static_cast<char>(b);
    *ProgramCursor = 0;
    ++ProgramCount;
}

void CZtTEw50::StartLabel(int offset, int width) {
    ProgramCursor = View->GetStatusText() + offset;
    ProgramCount = 0;
    ProgramLimit = width;
    CurrentState = &CZtTEw50::ProgramLabel;
}

// A CR, or the byte that follows a full label, ends the label and is not
// stored; the rest of the label is filled with spaces, so its whole width is
// always written. The bytes after the ending one are text again.
void CZtTEw50::ProgramLabel(unsigned char b) {
    if (b != CarriageReturn && ProgramCount < ProgramLimit) {
        *ProgramCursor++ = static_cast<char>(b);
        ++ProgramCount;
        return;
    }
    for (; ProgramCount < ProgramLimit; ++ProgramCount) *ProgramCursor++ = ' ';
    View->ShowStatusLine();
    ReturnToGround();
}
