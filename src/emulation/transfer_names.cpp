// The local names a file transfer may use: implementation
#include "emulation/transfer_names.h"

#include <cctype>
#include <cstring>

namespace {
int Lower(char c) {
    return std::tolower(static_cast<unsigned char>(c));
}

// Whether the first n bytes of text are word, without case.
int SameWord(const char* text, std::size_t n, const char* word) {
    if (std::strlen(word) != n) return 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (Lower(text[i]) != Lower(word[i])) return 0;
    }
    return 1;
}

int SameName(const char* a, const char* b) {
    return SameWord(a, std::strlen(a), b);
}

// The digits of COM and LPT: 1 to 9, and the superscripts 1, 2, 3 of the
// Windows code page, which Windows also takes as those ports.
int PortDigit(unsigned char c) {
    return (c >= '1' && c <= '9') || c == 0xB9 || c == 0xB2 || c == 0xB3;
}
}  // namespace

const char* LastPathPart(const char* path) {
    const char* last = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '/' || *p == '\\' || *p == ':') last = p + 1;
    }
    return last;
}

int HasWildcard(const char* text) {
    return text && (std::strchr(text, '*') || std::strchr(text, '?')) ? 1 : 0;
}

int IsReservedDeviceName(const char* name) {
    if (!name) return 0;
    const char* base = LastPathPart(name);
    // The device part ends at the first dot; blanks before it do not count.
    std::size_t n = std::strcspn(base, ".");
    while (n > 0 && (base[n - 1] == ' ' || base[n - 1] == '\t')) --n;
    static const char* const Devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
    for (const char* device : Devices) {
        if (SameWord(base, n, device)) return 1;
    }
    if (n == 4 && (SameWord(base, 3, "COM") || SameWord(base, 3, "LPT")) &&
        PortDigit(static_cast<unsigned char>(base[3])))
        return 1;
    return 0;
}

int IsOwnFileName(const char* name) {
    if (!name) return 0;
    static const char* const Own[] = {"SCRLINES.SRC", "SCRFTP", "scope.log", "davorede.exe", "ftp.exe"};
    for (const char* own : Own) {
        if (SameName(name, own)) return 1;
    }
    // The spool files, ZTPRINT.0 to ZTPRINT.10: the whole family.
    return SameWord(name, std::strlen(name) < 8 ? std::strlen(name) : 8, "ZTPRINT.");
}

int PlainLocalName(const char* name) {
    if (!name || !name[0]) return 0;
    for (const char* p = name; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return 0;
    }
    const std::size_t n = std::strlen(name);
    if (name[n - 1] == '.' || name[n - 1] == ' ') return 0;  // also "." and ".."
    return !IsReservedDeviceName(name);
}

int WritableLocalName(const char* name) {
    return PlainLocalName(name) && !IsOwnFileName(name);
}
