// CZtTEw50: cursor movement, cursor addressing (ESC - p r c, ESC a rr R ccc C)
// and tab stops.
//
// Addresses go to the view as they come, less their offsets: the view keeps
// the cursor on the screen. SetCursorRow keeps the row within 0..25 and
// SetCursorCol the column within 0..80; SetCursorPos takes a negative row or
// column as 0, a column past 80 as 80, and a row past 24 as row 23 with
// "ERROR - overflow" on the status row, so a host that addresses off the
// screen is seen to do so.
#include "emulation/cztew50.h"
#include "view/cztvw.h"

namespace {
// ESC a accumulates its digits in the view's cursor row and column. The view
// keeps those within the screen, so 10 x value + digit stays small; the bound
// here keeps the arithmetic defined whatever a view answers. It lies far off
// the screen, so the view still sees an address off the screen as one.
constexpr int DecimalLimit = 1000000;

int AddDigit(int value, unsigned char digit) {
    if (value > DecimalLimit) value = DecimalLimit;
    if (value < -DecimalLimit) value = -DecimalLimit;
    return 10 * value + (static_cast<int>(digit) - 0x30);
}
}  // namespace

void CZtTEw50::TabForwardCmd() {
    View->TabForward();
    ReturnToGround();
}

// ESC j: reverse line feed. Below row 0 the cursor moves up one row. On row 0
// the data rows move down one row under it (row 23 is lost, the status row
// stays) and a blank row opens at the top, the cursor keeping its place: this
// is how a host scrolls the screen back (a pager going back a line sends
// cursor home and ESC j). Moving the cursor to row 23 instead, as VT does,
// piles the older lines up at the bottom of the screen.
void CZtTEw50::CursorUpCmd() {
    if (View->GetCursorRow() == 0) {
        View->InsertLine();
        View->ScrollAttrMarksDown();
    } else {
        View->CursorUp();
    }
    ReturnToGround();
}

void CZtTEw50::CursorHomeCmd() {
    View->CursorHome();
    if (IsProtect()) View->TabToUnprotected();
    View->UpdateCursor();
    ReturnToGround();
}

// ESC I: back to the previous tab stop (column 0 when there is none). In
// protect mode the view moves on to an unprotected cell first; the back-tab
// column found before is then set on the row where that left the cursor.
void CZtTEw50::BackTab() {
    const int col = View->PrevTabStop(View->GetCursorCol());
    if (IsProtect()) View->TabToUnprotected();
    View->SetCursorPos(View->GetCursorRow(), col);
    ReturnToGround();
}

void CZtTEw50::CursorRefresh() {
    View->UpdateCursor();
    ReturnToGround();
}

// ESC - p r c: the page byte must be "0" or "1" (there is one page); any
// other byte ends the sequence, and the bytes after it are ordinary input.
// The page and row bytes are kept in the first two bytes of ParamText.
void CZtTEw50::PageAddress() {
    CurrentState = &CZtTEw50::PageAddressPage;
}

void CZtTEw50::PageAddressPage(unsigned char b) {
    if (b != '0' && b != '1') {
        ReturnToGround();
        return;
    }
    ParamText[0] = static_cast<char>(b);
    CurrentState = &CZtTEw50::PageAddressRow;
}

void CZtTEw50::PageAddressRow(unsigned char b) {
    ParamText[1] = static_cast<char>(b);
    CurrentState = &CZtTEw50::PageAddressCol;
}

void CZtTEw50::PageAddressCol(unsigned char b) {
    const int row = static_cast<int>(static_cast<unsigned char>(ParamText[1])) - 0x20;
    ParamText[0] = 0;
    ParamText[1] = 0;
    if (IsProtect()) View->TabToUnprotected();
    View->SetCursorPos(row, static_cast<int>(b) - 0x20);
    ReturnToGround();
}

// ESC a rr R ccc C: 1-based decimal row and column. The digits build up in the
// view's cursor row and column as they arrive; they are not checked and their
// number is not limited (see AddDigit for the bound that keeps the sum
// defined). "C" makes the numbers 0-based.
void CZtTEw50::DecimalAddress() {
    View->SetCursorRow(0);
    CurrentState = &CZtTEw50::DecimalAddressRow;
}

void CZtTEw50::DecimalAddressRow(unsigned char b) {
    if (b == 'R') {
        View->SetCursorCol(0);
        CurrentState = &CZtTEw50::DecimalAddressCol;
        return;
    }
    View->SetCursorRow(AddDigit(View->GetCursorRow(), b));
}

void CZtTEw50::DecimalAddressCol(unsigned char b) {
    if (b != 'C') {
        View->SetCursorCol(AddDigit(View->GetCursorCol(), b));
        return;
    }
    // The view bounds the row to 0..25 and the column to 0..80 as the digits
    // come, so a row of 26 or more ends on the status row and a column of 81
    // or more on column 79.
    const int row = View->GetCursorRow() - 1;
    const int col = View->GetCursorCol() - 1;
    View->SetCursorRow(row);
    View->SetCursorCol(col);
    if (IsProtect()) View->TabToUnprotected();
    View->UpdateCursor();
    ReturnToGround();
}

void CZtTEw50::ClearAllTabsCmd() {
    View->ClearAllTabStops();
    ReturnToGround();
}

void CZtTEw50::SetTabCmd() {
    View->SetTabStop();
    ReturnToGround();
}

void CZtTEw50::ClearTabCmd() {
    View->ClearTabStop();
    ReturnToGround();
}
