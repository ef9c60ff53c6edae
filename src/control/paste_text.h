// Pasted text's line ends. Text from the clipboard ends its lines with CR LF
// (Windows), LF or CR; each of the three is one line end, and goes to the
// host as the Enter key sends it, so that a pasted line arrives as a typed
// one (CR LF sent as typed would be CR LF LF over a profile whose Enter is
// CR LF).
#pragma once

// The most bytes the mended text of len bytes can take: every byte a line
// end of two bytes.
constexpr long long PasteMendedSize(long long len) {
    return len * 2;
}

// The text of len bytes with every CR LF, lone CR and lone LF written as
// enter (one or two bytes, NUL-terminated) into out, which holds outSize
// bytes; whole line ends only: the text stops where the next piece does not
// fit. Returns the bytes written.
int MendPasteLineEnds(const char* text, int len, const char* enter, char* out, int outSize);
