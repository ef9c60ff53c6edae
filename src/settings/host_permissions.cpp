// The stored host permissions: implementation
#include "settings/host_permissions.h"

#include <cstdio>
#include <cstring>

#include "settings/settings.h"

namespace {
// Uppercase digits, so an escaped byte has one written form, such as %2D; HexValue takes lowercase
// ones as well when a value is read back.
constexpr const char* Hex = "0123456789ABCDEF";

// Indexes count from 0 but the stored names from 1: index 0 is "Allow1", index 99 is "Allow100".
void KeyFor(int index, char* key, int size) {
    std::snprintf(key, static_cast<std::size_t>(size), "Allow%d", index + 1);
}

// The blank must be escaped because it separates the three fields of a value, and "%" because it
// starts an escape. A NUL is caught by the first test, before strchr could match it against its
// string's own terminator.
bool NeedsEscape(unsigned char c) {
    return c <= ' ' || c > '~' || std::strchr("%\"';=[]#", c);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Folds ASCII letters only. The loop stops at the shorter text's end, so the last comparison is
// true only when both end together.
bool SameNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return *a == *b;
}

// The default is empty, so a missing value and an empty one both give 0, which the callers take as
// the end of the list.
int ReadValue(int index, char* value, unsigned size) {
    char key[16];
    KeyFor(index, key, sizeof key);
    ReadSetting(key, "", HostPermissions::Section, SettingsBaseName, value, size);
    return value[0] != 0;
}

int WriteValue(int index, const char* value) {
    char key[16];
    KeyFor(index, key, sizeof key);
    return WriteSetting(key, HostPermissions::Section, SettingsBaseName, value);
}
}  // namespace

// Gives 0 when the form and its terminator do not fit; out may then hold an unterminated part, so
// it must not be used. "a b" becomes "a%20b".
int EscapePermissionText(const char* text, char* out, int size) {
    if (!out || size <= 0) return 0;
    // An empty field would leave two blanks side by side, so "-" stands for it, and a real "-" has
    // to be written another way.
    if (!text || !text[0] || std::strcmp(text, "-") == 0) {
        const char* form = text && text[0] ? "%2D" : "-";
        if (static_cast<int>(std::strlen(form)) >= size) return 0;
        std::memcpy(out, form, std::strlen(form) + 1);
        return 1;
    }
    int n = 0;
    for (const char* p = text; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (!NeedsEscape(c)) {
            if (n + 1 >= size) return 0;
            out[n++] = static_cast<char>(c);
        } else {
            // Three characters and the later terminator must fit: with size 4 and n 0, "%25" still
            // goes in.
            if (n + 3 >= size) return 0;
            out[n++] = '%';
            out[n++] = Hex[c >> 4];
            out[n++] = Hex[c & 15];
        }
    }
    out[n] = 0;
    return 1;
}

// Takes a length because a field inside a value ends at a blank, not at a NUL. A length of 0 is
// refused, since an empty text is written "-".
int UnescapePermissionText(const char* form, int length, char* out, int size) {
    if (!form || !out || size <= 0 || length <= 0) return 0;
    if (length == 1 && form[0] == '-') {
        out[0] = 0;
        return 1;
    }
    int n = 0;
    for (int i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(form[i]);
        if (c == '%') {
            // Both digits must lie within the field: "%2" with length 2 is refused instead of
            // reading on into the next field.
            if (i + 2 >= length) return 0;
            const int high = HexValue(form[i + 1]);
            const int low = HexValue(form[i + 2]);
            if (high < 0 || low < 0) return 0;
            c = static_cast<unsigned char>(high * 16 + low);
            // A decoded NUL would cut the text short, and the entry would then match a different,
            // shorter text.
            if (c == 0) return 0;
            i += 2;
        } else if (NeedsEscape(c)) {
            return 0;
        }
        if (n + 1 >= size) return 0;
        out[n++] = static_cast<char>(c);
    }
    out[n] = 0;
    return 1;
}

int ReadHostPermission(int index, HostPermission* out) {
    if (!out || index < 0 || index >= HostPermissions::MaxEntries) return 0;
    out->Host[0] = out->Service[0] = out->Line[0] = 0;
    char value[HostPermissions::ValueSize];
    if (!ReadValue(index, value, sizeof value)) return 0;
    const char* first = std::strchr(value, ' ');
    const char* second = first ? std::strchr(first + 1, ' ') : nullptr;
    // Exactly two blanks are accepted. In "h1 program -" they stand at 2 and 10, giving fields of
    // 2, 7 and 1 characters, the last an empty line.
    if (!first || !second || std::strchr(second + 1, ' ')) return -1;
    const char* end = value + std::strlen(value);
    if (!UnescapePermissionText(value, static_cast<int>(first - value), out->Host, sizeof out->Host) ||
        !UnescapePermissionText(first + 1, static_cast<int>(second - first - 1), out->Service,
                                sizeof out->Service) ||
        !UnescapePermissionText(second + 1, static_cast<int>(end - second - 1), out->Line,
                                sizeof out->Line)) {
        // Fields decoded before the failing one are cleared too, so no half-read entry reaches the
        // caller.
        out->Host[0] = out->Service[0] = out->Line[0] = 0;
        return -1;
    }
    return 1;
}

// Counts values that are no valid entry too, since only emptiness ends the list. The result is
// therefore also the index of the first free place, which AddHostPermission writes to.
int CountHostPermissions() {
    char value[HostPermissions::ValueSize];
    int n = 0;
    while (n < HostPermissions::MaxEntries && ReadValue(n, value, sizeof value)) ++n;
    return n;
}

int HasHostPermission(const char* host, const char* service, const char* line) {
    HostPermission entry;
    for (int i = 0; i < HostPermissions::MaxEntries; ++i) {
        const int read = ReadHostPermission(i, &entry);
        // Only 0 ends the search; an unreadable value (-1) is passed over, so the entries behind
        // it still count.
        if (read == 0) break;
        if (read > 0 && SameNoCase(entry.Host, host ? host : "") &&
            std::strcmp(entry.Service, service ? service : "") == 0 &&
            std::strcmp(entry.Line, line ? line : "") == 0)
            return 1;
    }
    return 0;
}

int AddHostPermission(const char* host, const char* service, const char* line) {
    if (!host) host = "";
    if (!service) service = "";
    if (!line) line = "";
    // A text that is too long is refused, not cut: a shortened command line would be a permission
    // for another command.
    if (std::strlen(host) >= HostPermissions::HostSize ||
        std::strlen(service) >= HostPermissions::ServiceSize ||
        std::strlen(line) >= HostPermissions::LineSize)
        return 0;
    // Tested before the count, so an entry already stored gives 1 even when the list is full.
    if (HasHostPermission(host, service, line)) return 1;
    const int count = CountHostPermissions();
    if (count >= HostPermissions::MaxEntries) return 0;
    // Three characters for each byte is the worst case: 99 host characters need at most 297 and
    // the terminator.
    char hostForm[3 * HostPermissions::HostSize];
    char serviceForm[3 * HostPermissions::ServiceSize];
    char lineForm[3 * HostPermissions::LineSize];
    if (!EscapePermissionText(host, hostForm, sizeof hostForm) ||
        !EscapePermissionText(service, serviceForm, sizeof serviceForm) ||
        !EscapePermissionText(line, lineForm, sizeof lineForm))
        return 0;
    char value[HostPermissions::ValueSize];
    std::snprintf(value, sizeof value, "%s %s %s", hostForm, serviceForm, lineForm);
    return WriteValue(count, value);
}

int RemoveHostPermission(int index) {
    const int count = CountHostPermissions();
    if (index < 0 || index >= count) return 0;
    char value[HostPermissions::ValueSize];
    // Values move in their escaped form, undecoded, so unreadable ones survive unchanged. Removing
    // index 0 of three copies "Allow2" to "Allow1" and "Allow3" to "Allow2"; then "Allow3" is
    // emptied. Emptying the last place at the end keeps the list without gaps.
    for (int i = index; i + 1 < count; ++i) {
        ReadValue(i + 1, value, sizeof value);
        if (!WriteValue(i, value)) return 0;
    }
    return WriteValue(count - 1, "");
}
