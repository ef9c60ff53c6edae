// Texts an SSH server sends that are shown to the user (its prompts, the
// name and instruction of a keyboard-interactive request, its banner, its
// disconnect reason): the server chooses every byte, so nothing of it may
// act on the terminal or a message box as a control character would.
#pragma once

// Copies text (null counts as empty) into out (size bytes, at least 1) as
// one line: every byte below 0x20 and 0x7F becomes a blank (a run of them
// one blank), leading and trailing blanks are dropped, and the text is cut
// to size - 1 bytes. Returns the length written.
int CleanServerLine(const char* text, char* out, int size);

// Copies a banner into out (size bytes) for the terminal's screen: its lines
// end in CR LF, every other control byte (ESC among them) and 0x7F is
// dropped, and it is cut to size bytes, at a line end when one is near.
// Returns the byte count (no NUL is added).
int CleanServerBanner(const char* text, char* out, int size);
