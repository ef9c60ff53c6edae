#include "control/typed_chars.h"

int TypedBytes(unsigned char ch, unsigned repeat, char* out, int* capped) {
    int over = 0;
    if (repeat > static_cast<unsigned>(TypedBytesMax)) {
        repeat = TypedBytesMax;
        over = 1;
    }
    if (repeat == 0) repeat = 1;
    if (capped) *capped = over;
    int n = 0;
    // Bytes are produced while fewer than the repeat count have been: a CR
    // makes two, so n Enter repeats send ceil(n / 2) CR LF pairs.
    while (n < static_cast<int>(repeat)) {
        if (ch == '\r') {
            out[n++] = '\r';
            if (n < TypedBytesMax) out[n++] = '\n';
        } else {
            out[n++] = static_cast<char>(ch);
        }
    }
    return n;
}
