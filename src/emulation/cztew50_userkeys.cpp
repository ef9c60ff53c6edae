// CZtTEw50: the user-defined keys. At every connect the host's settings may
// name a keyboard section; each key name found there replaces the string that
// key sends, until the same key is defined again at a later connect.
#include <cstring>

#include "emulation/cztew50.h"
#include "emulation/cztkeys.h"
#include "settings/settings.h"
#include "view/cztvw.h"

namespace {
constexpr unsigned MessageType = 0x30;  // exclamation icon, OK button
}  // namespace

// A new connection starts in the ground state: a request the last host left
// half sent is dropped (its files closed and removed, an upload ended), so
// the new host's first bytes are never read as its parameters. Then the host
// name is kept (cut to the field) for the file transfer and the keys named in
// the host's keyboard section are loaded. With the INI file a host
// without a "keyboard" key reads the default "NULL", so a section named NULL
// serves every such host; the registry reads it as empty and nothing loads.
void CZtTEw50::OnConnect(const char* host) {
    if (!host) host = "";
    if (!IsGround()) DropRequest();
    std::strncpy(HostField, host, HostFieldSize - 1);
    HostField[HostFieldSize - 1] = 0;

    char section[KeyValueSize];
    ReadSetting("keyboard", "NULL", host, SettingsBaseName, section, sizeof section);
    if (!section[0]) return;
    const KeyName* names = KeyNames();
    for (int i = 0; i < KeyNameCount; ++i) {
        char value[KeyValueSize];
        ReadSetting(names[i].Name, "", section, SettingsBaseName, value, sizeof value);
        if (value[0]) InstallKeyString(names[i].Code, value);
    }
}

// Where a key's string goes, so that OnKey sends it:
//   - editing keys: EditKeyTable, entry 0..9 for Left..Page Down, 10..15 for
//     Ctrl with Left..Delete (7 bytes each: a longer value keeps its first 7);
//   - function keys: the FunctionKeyTable entry that OnKey reads for that key
//     and modifier, the first of Shift, Alt, Ctrl set choosing the group, as
//     in OnKey (79 bytes each);
//   - Ctrl with Home, End, Page Up or Page Down: no entry (OnKey sends nothing
//     for them), so the value is only checked, its messages shown, and dropped.
void CZtTEw50::InstallKeyString(unsigned code, const char* text) {
    if (!text) return;
    const unsigned base = code & Key::BaseMask;
    char bytes[FunctionKeySize];
    if (Key::IsEditKey(base)) {
        const int j = static_cast<int>(base - Key::Left);
        if (!(code & Key::Ctrl)) {
            ParseKeyString(EditKeyTable[j], text, EditKeySize);
        } else if (j < Key::CtrlEditKeys) {
            ParseKeyString(EditKeyTable[Key::EditKeys + j], text, EditKeySize);
        } else {
            ParseKeyString(bytes, text, EditKeySize);
        }
        return;
    }
    if (Key::IsFunctionKey(base)) {
        int group = Key::Plain;
        if (code & Key::Shift) {
            group = Key::Shifted;
        } else if (code & Key::Alt) {
            group = Key::Alternate;
        } else if (code & Key::Ctrl) {
            group = Key::Controlled;
        }
        const int n = static_cast<int>(base - Key::F1);
        ParseKeyString(FunctionKeyTable[n + Key::FunctionKeys * group], text, FunctionKeySize);
    }
}

// The string is built in a buffer of its own and copied into out at the end:
// the message boxes run while the connect is being completed, and out never
// holds a half-read value meanwhile. Bytes past outSize - 1 are dropped.
void CZtTEw50::ParseKeyString(char* out, const char* text, int outSize) {
    if (!out || outSize <= 0) return;
    char bytes[FunctionKeySize];
    const int limit = (outSize < FunctionKeySize ? outSize : FunctionKeySize) - 1;
    int count = 0;
    bool open = false;
    unsigned number = 0;  // only its low 8 bits count, so wrapping does no harm
    auto close = [&]() {
        if (open && count < limit) bytes[count++] = static_cast<char>(number & 0xFF);
        open = false;
    };
    for (const char* p = text ? text : ""; *p;) {
        const char c = *p;
        if (c == ' ' || c == ',') {
            ++p;
            continue;
        }
        if (c == '\\') {
            close();
            open = true;
            number = 0;
            const bool zeroX = p[1] == '0' && p[2] == 'x';
            p += p[1] ? (zeroX ? 3 : 2) : 1;
            continue;
        }
        const int d = HexDigitValue(c);
        if (d >= 0) {
            if (!open) number = 0;
            open = true;
            number = number * 16 + static_cast<unsigned>(d);
        } else if (View) {
            View->ShowMessage(KeyMessageText, KeyMessageCaption, MessageType);
        }
        ++p;
    }
    close();
    std::memcpy(out, bytes, static_cast<std::size_t>(count));
    out[count] = 0;
}

int CZtTEw50::HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
