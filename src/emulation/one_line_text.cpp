// The last line of a text, made fit for a message box: implementation
#include "emulation/one_line_text.h"

namespace {
int LineEnd(char c) {
    return c == '\n' || c == '\r' || c == 0;
}

int Blank(unsigned char c) {
    return c <= 0x20 || c == 0x7F;
}
}  // namespace

int OneLineText(const char* text, int length, char* out, int size) {
    if (size <= 0) return 0;
    out[0] = 0;
    if (!text || length <= 0) return 0;
    // The last line with something in it: [start, end).
    int end = length;
    while (end > 0 && (LineEnd(text[end - 1]) || Blank(static_cast<unsigned char>(text[end - 1])))) --end;
    if (end == 0) return 0;
    int start = end;
    while (start > 0 && !LineEnd(text[start - 1])) --start;
    int n = 0;
    int pendingBlank = 0;
    for (int i = start; i < end && n < size - 1; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (Blank(c)) {
            pendingBlank = n > 0;
            continue;
        }
        if (pendingBlank) {
            if (n + 2 > size - 1) break;
            out[n++] = ' ';
            pendingBlank = 0;
        }
        out[n++] = static_cast<char>(c);
    }
    out[n] = 0;
    return n;
}
