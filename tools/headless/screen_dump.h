// What davorede-headless prints: the screen rows as text, then, when asked,
// the cell words, the cursor and the bytes sent to the host. Every line ends
// in "\n"; the characters are written as stored, bytes 0x80..0xFF included.
#pragma once

#include <cstdio>
#include <string>

class CZtTVw;

// Rows 0..rows-1, one line each: the 80 character bytes (NUL as a space) with
// trailing spaces removed.
void DumpRows(std::FILE* out, CZtTVw* view, int rows);
// Rows 0..rows-1, one line each: the 80 cell words as 8-digit hex.
void DumpAttrs(std::FILE* out, CZtTVw* view, int rows);
// "cursor ROW COL".
void DumpCursor(std::FILE* out, CZtTVw* view);
// "host:" and every byte as " xx".
void DumpReplies(std::FILE* out, const std::string& sent);
