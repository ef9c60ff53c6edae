// CZtTEw50: replies to the host and the commands that swallow one byte.
//
// Every reply leaves the ground state current before anything is sent. In
// local mode what is sent comes straight back into OnReceive, and it must meet
// the ground state, not the command that made it: a page holding ESC 7 would
// otherwise send the page again without end. The replies made by the view
// (cursor reports, line and page sends) go through the controller in the same
// way, so the ground state is restored before the view is asked.
#include "emulation/cztew50.h"
#include "view/cztvw.h"

// ESC SP: the terminal's identification, "W".
void CZtTEw50::SendW() {
    SendReply("W", 1);
}

// ESC M: the character of the cursor cell, one byte (NUL included).
void CZtTEw50::SendCursorChar() {
    const char ch = static_cast<char>(View->GetChar() & Cell::CharMask);
    SendReply(&ch, 1);
}

void CZtTEw50::ReportCursorCmd() {
    ReturnToGround();
    View->ReportCursor();
}

void CZtTEw50::ReportDecimalCmd() {
    ReturnToGround();
    View->ReportCursorDecimal();
}

void CZtTEw50::SendUnmarkedLineCmd() {
    ReturnToGround();
    View->SendUnmarkedLine();
}

void CZtTEw50::SendUnmarkedPageCmd() {
    ReturnToGround();
    View->SendUnmarkedPage();
}

void CZtTEw50::SendLineCmd() {
    ReturnToGround();
    View->SendLine();
}

void CZtTEw50::SendPageCmd() {
    ReturnToGround();
    View->SendPage();
}

// ESC 8 x, ESC \ x, ESC F S x: the byte x is read and dropped.
void CZtTEw50::SwallowNext() {
    CurrentState = &CZtTEw50::SwallowByte;
}

void CZtTEw50::SwallowByte(unsigned char) {
    ReturnToGround();
}
