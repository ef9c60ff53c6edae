// CZtTEw50: the control characters and the ESC commands of the dispatch core
// (ESC = r c, ESC H x, ESC F).
#include <cstring>

#include "comms/czttcomm.h"
#include "emulation/cztew50.h"
#include "emulation/emulator_owner.h"
#include "view/cztvw.h"

// Local mode feeds a reply straight back into OnReceive. The emulator is back
// in the ground state before it sends, so a reply fed back meets the ground
// state, never the state of the command that made it (which could repeat the
// command without end); the controller also queues bytes that arrive during a
// local feed until the current one is done.
void CZtTEw50::SendReply(const char* bytes, int count) {
    ReturnToGround();
    if (Controller && count > 0) Controller->SendToHost(bytes, count);
}

void CZtTEw50::IgnoreControl() {}

void CZtTEw50::NoCommand() {
    ReturnToGround();
}

// --- Control characters: they run from the ground state after the pending
// text was written, and (but for ESC) leave the ground state current. ---

// ENQ: one byte, the grave accent.
void CZtTEw50::Enquiry() {
    SendReply("\x60", 1);
}

void CZtTEw50::Bell() {
    View->Beep();
}
void CZtTEw50::BackspaceCmd() {
    View->Backspace();
}
void CZtTEw50::HorizontalTab() {
    View->TabForward();
}
void CZtTEw50::LineFeedCmd() {
    View->LineFeed();
}
void CZtTEw50::VerticalTab() {
    View->CursorUp();
}
void CZtTEw50::FormFeed() {
    View->CursorRight();
}
void CZtTEw50::CarriageReturnCmd() {
    View->CarriageReturn();
}
void CZtTEw50::CursorLeftCmd() {
    View->CursorLeft();
}
void CZtTEw50::RecordSeparator() {
    View->CursorHome();
}

void CZtTEw50::UnitSeparator() {
    View->CarriageReturn();
    View->LineFeed();
}

// EM: the dotted IPv4 address of this machine (at most 15 characters), then
// CR, in one reply. Without a channel the address is empty and only CR goes.
void CZtTEw50::SendLocalAddress() {
    char reply[17] = {};
    if (Channel) Channel->GetLocalAddress(reply, 16);
    reply[15] = 0;
    const size_t len = std::strlen(reply);
    reply[len] = '\r';
    SendReply(reply, static_cast<int>(len + 1));
}

// SUB: clears the screen (in protect mode only its unprotected cells, whose
// attributes are kept), then the cursor goes home.
void CZtTEw50::Substitute() {
    const unsigned attr = View->GetDefaultAttr();
    if (IsProtect()) {
        for (int row = 0; row < Screen::Rows; ++row) View->SetCharUnprotectedAt(row, 0, 0x20);
    } else {
        View->FillScreen(attr | 0x20);
        View->ClearAttrMarks();
    }
    View->CursorHome();
}

void CZtTEw50::Escape() {
    CurrentState = &CZtTEw50::EscState;
}

// --- ESC commands ---

// ESC F: the program's own sequences follow; in the Unix profile, the text
// of the status line (cztew50_status.cpp).
void CZtTEw50::Extension() {
    if (WritesStatusLine()) {
        StartStatusWrite();
        return;
    }
    CurrentState = &CZtTEw50::ExtensionState;
}

// ESC = r c: row and column, each plus 0x20. The values go to the view as
// they come: the view keeps the cursor on its rows and columns, and a row
// past the status row ends on row 23 with "ERROR - overflow" on the status
// row, so a host that addresses off the screen is seen to do so.
void CZtTEw50::CursorAddress() {
    CurrentState = &CZtTEw50::CursorAddressRow;
}

void CZtTEw50::CursorAddressRow(unsigned char b) {
    View->SetCursorRow(static_cast<int>(b) - 0x20);
    CurrentState = &CZtTEw50::CursorAddressCol;
}

void CZtTEw50::CursorAddressCol(unsigned char b) {
    View->SetCursorCol(static_cast<int>(b) - 0x20);
    if (IsProtect()) View->TabToUnprotected();
    View->UpdateCursor();
    ReturnToGround();
}

// ESC H x: "0".."?" write one graphics character (the ground state handles the
// mapped byte at once, as text); STX / ETX switch graphics mode on / off; any
// other byte does nothing.
void CZtTEw50::GraphicsCommand() {
    CurrentState = &CZtTEw50::GraphicsParam;
}

void CZtTEw50::GraphicsParam(unsigned char b) {
    if (b >= 0x30 && b <= 0x3F) {
        ReturnToGround();
        (this->*CurrentState)(GraphicsMap[b - 0x30]);
        return;
    }
    if (b == 0x02) {
        SetGraphics();
    } else if (b == 0x03) {
        ClearGraphics();
    }
    ReturnToGround();
}
