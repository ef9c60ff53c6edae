#include "comms/server_text.h"

namespace {
bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}
}  // namespace

int CleanServerLine(const char* text, char* out, int size) {
    if (!out || size <= 0) return 0;
    int n = 0;
    int blank = 0;  // a blank is owed before the next character
    for (const char* p = text ? text : ""; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (IsControl(c) || c == ' ') {
            blank = n > 0;
            continue;
        }
        if (n + blank + 1 > size - 1) break;
        if (blank) out[n++] = ' ';
        blank = 0;
        out[n++] = static_cast<char>(c);
    }
    out[n] = 0;
    return n;
}

int CleanServerBanner(const char* text, char* out, int size) {
    if (!out || size <= 0) return 0;
    int n = 0;
    int lastLineEnd = 0;
    for (const char* p = text ? text : ""; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\n') {
            if (n + 2 > size) break;
            out[n++] = '\r';
            out[n++] = '\n';
            lastLineEnd = n;
            continue;
        }
        if (c == '\t') c = ' ';
        if (IsControl(c)) continue;
        if (n + 1 > size) {
            // Cut at the last line end when it keeps most of the room.
            if (lastLineEnd > size / 2) n = lastLineEnd;
            break;
        }
        out[n++] = static_cast<char>(c);
    }
    return n;
}
