#include "headless/connect_session.h"

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// \r \n \t \b \e \\ and \xHH (one or two hex digits); any other escaped
// character stands for itself.
int DecodeEscapes(const char* text, char* out, int size) {
    int n = 0;
    for (const char* p = text; p && *p && n < size; ++p) {
        char c = *p;
        if (c == '\\' && p[1]) {
            c = *++p;
            if (c == 'r')
                c = '\r';
            else if (c == 'n')
                c = '\n';
            else if (c == 't')
                c = '\t';
            else if (c == 'b')
                c = 0x08;
            else if (c == 'e')
                c = 0x1B;
            else if (c == 'x' && HexValue(p[1]) >= 0) {
                int v = HexValue(*++p);
                if (HexValue(p[1]) >= 0) v = v * 16 + HexValue(*++p);
                c = static_cast<char>(v);
            }
        }
        out[n++] = c;
    }
    return n;
}
