#include "tty/cp437_glyphs.h"

namespace {
// 0x80..0xFF of code page 437.
constexpr unsigned short High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The box-drawing shapes by the lines they join: up, down, left, right
// (single and double lines alike), as the ACS letter of that shape.
char AcsForLines(int up, int down, int left, int right) {
    const int key = (up << 3) | (down << 2) | (left << 1) | right;
    switch (key) {
        case 0b1100:
            return 'x';  // vertical
        case 0b0011:
            return 'q';  // horizontal
        case 0b0101:
            return 'l';  // upper left corner
        case 0b0110:
            return 'k';  // upper right
        case 0b1001:
            return 'm';  // lower left
        case 0b1010:
            return 'j';  // lower right
        case 0b1101:
            return 't';  // tee pointing right
        case 0b1110:
            return 'u';  // tee pointing left
        case 0b1011:
            return 'v';  // tee pointing up
        case 0b0111:
            return 'w';  // tee pointing down
        case 0b1111:
            return 'n';  // cross
        default:
            return 0;
    }
}

// The lines of each box-drawing character of 0xB3..0xDA (up, down, left,
// right as bits 3..0), 0 for the others in that range.
constexpr unsigned char BoxLines[0xDA - 0xB3 + 1] = {
    0b1100, 0b1110, 0b1110, 0b1110, 0b0110, 0b0110, 0b1110, 0b1100,  // B3..BA
    0b0110, 0b1010, 0b1010, 0b1010, 0b0110,                          // BB..BF
    0b1001, 0b1011, 0b0111, 0b1101, 0b0011, 0b1111, 0b1101, 0b1101,  // C0..C7
    0b1001, 0b0101, 0b1011, 0b0111, 0b1101, 0b0011, 0b1111, 0b1011,  // C8..CF
    0b1011, 0b0111, 0b0111, 0b1001, 0b1001, 0b0101, 0b0101, 0b1111,  // D0..D7
    0b1111, 0b1010, 0b0101,                                          // D8..DA
};
}  // namespace

unsigned Cp437ToUnicode(unsigned char ch) {
    if (ch >= 0x80) return High[ch - 0x80];
    if (ch < 0x20 || ch == 0x7F) return ' ';
    return ch;
}

char Cp437ToAscii(unsigned char ch, int* acs) {
    *acs = 0;
    if (ch >= 0xB3 && ch <= 0xDA) {
        const unsigned lines = BoxLines[ch - 0xB3];
        const char letter = AcsForLines((lines >> 3) & 1, (lines >> 2) & 1, (lines >> 1) & 1, lines & 1);
        if (letter) {
            *acs = 1;
            return letter;
        }
    }
    if (ch >= 0xB0 && ch <= 0xB2) {
        *acs = 1;
        return 'a';  // shading: the checker board
    }
    if (ch == 0xDB || ch == 0xFE) {
        *acs = 1;
        return '0';  // solid block
    }
    if (ch < 0x20 || ch == 0x7F || ch == 0xFF) return ' ';
    if (ch >= 0x80) return '?';
    return static_cast<char>(ch);
}
