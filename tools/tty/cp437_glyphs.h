// The characters of the screen's cells (the OEM character set, code page
// 437) as the outer terminal can show them: a Unicode character for a UTF-8
// locale, and for any other locale the terminal's own line-drawing set
// (ACS) for the box drawing, ASCII for the rest.
#pragma once

// The Unicode character of cell character ch (0..255). Control bytes and
// NUL are shown as a blank.
unsigned Cp437ToUnicode(unsigned char ch);

// What a terminal without UTF-8 shows for ch: the ACS character's letter
// (one of the terminfo acsc keys "jklmnqtuvwx" and "a" for shading, "0" for
// a block) with *acs set, or an ASCII character with *acs clear.
char Cp437ToAscii(unsigned char ch, int* acs);
