#include "control/paste_text.h"

#include <cstring>

int MendPasteLineEnds(const char* text, int len, const char* enter, char* out, int outSize) {
    if (!text || !out || len <= 0 || outSize <= 0) return 0;
    const int enterLength = enter ? static_cast<int>(std::strlen(enter)) : 0;
    int n = 0;
    for (int i = 0; i < len; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            if (n >= outSize) break;
            out[n++] = c;
            continue;
        }
        if (n + enterLength > outSize) break;
        std::memcpy(out + n, enter, static_cast<std::size_t>(enterLength));
        n += enterLength;
        if (c == '\r' && i + 1 < len && text[i + 1] == '\n') ++i;  // CR LF is one line end
    }
    return n;
}
