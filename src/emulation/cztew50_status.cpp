// CZtTEw50: the Unix profile's status-line write. Unix hosts know this
// terminal by terminfo's wy50 entry, which writes the status line with ESC F
// text CR (tsl, fsl) and blanks it with ESC F CR (dsl); vim with 'title' set,
// shell prompts and other programs send a window title that way. So in that
// profile ESC F starts no command of its own: every byte after it is text for
// the status row, whatever its first letter (a title "Cargo.toml" must not
// become a file transfer), and nothing that the text holds reaches programs,
// files or the network.
//
// The text is collected apart and shown only when its CR arrives, through the
// label line, which the status row shows: the row's 80 characters become the
// text and blanks after it (the characters of the label line past the row
// stay as they were), and a later label write of ESC z writes over it as over
// any label line. What passes the row is dropped up to the CR, so a long
// title never spills onto the data rows. Control characters are dropped
// (vim's padding NULs among them). A text that can hold no line break ends
// early without being shown: at LF, or past 4096 bytes (the bounds table of
// cztew50_bounds.cpp; the byte is then read by the ground state), or at ESC,
// which starts a new sequence; the status row keeps what it showed.
#include <cstring>

#include "emulation/cztew50.h"
#include "view/cztvw.h"

static_assert(CZtTEw50::StatusWriteSize == Screen::Cols);
static_assert(Screen::Cols <= Screen::StatusTextSize);

void CZtTEw50::StartStatusWrite() {
    StatusWriteLength = 0;
    CurrentState = &CZtTEw50::StatusWriteState;
}

void CZtTEw50::StatusWriteState(unsigned char b) {
    if (b == '\r') {
        char* line = View->GetStatusText();
        std::memcpy(line, StatusWrite, static_cast<size_t>(StatusWriteLength));
        std::memset(line + StatusWriteLength, ' ', static_cast<size_t>(StatusWriteSize - StatusWriteLength));
        View->ShowStatusLine();
        ReturnToGround();
        return;
    }
    if (b == 0x1B) {
        ReturnToGround();
        Run(CommandTable[0x1B]);
        return;
    }
    if (b < 0x20 || StatusWriteLength >= StatusWriteSize) return;
    StatusWrite[StatusWriteLength++] = static_cast<char>(b);
}
