// CZtTScrBuf, part 2: the cursor, its movements and the caret that follows
// it (Parts 5.8 SetCursorPos and Cursor movements, 5.3 Caret placement), and
// the searches that move it over protected cells.
#include "view/cztscrbuf.h"

namespace {
constexpr int Cols = Screen::Cols;
constexpr int LastRow = Screen::StatusRow;
constexpr char Overflow[] = "ERROR - overflow";  // 16 characters
constexpr int OverflowCol = Cols - 17;            // 63
}  // namespace

// The caret goes to the cursor's cell in window coordinates (row + k) when
// that window row is within 0..25. The members CaretRow / CaretCol keep that
// cell even while the window has no focus, so that a window gaining the focus
// can put its new caret there; the window's caret is only touched while the
// window has the focus (the caret exists only then, Part 5.3).
void CZtTScrBuf::FollowCaret() {
    const int windowRow = CursorRow + ScrollDepth;
    if (windowRow > Screen::BufferRows - 1) return;
    CaretRow = windowRow;
    CaretCol = CursorCol;
    if (Window->HasFocus()) Window->PlaceCaret(CaretRow, CaretCol);
}

// Bounds: negative rows and columns are taken as 0, then Part 5.8's rules.
// The deferred-paint phase of fast scroll (left open by Part 5.8): the cursor
// moves as everywhere else, but the caret stays where it is until the phase
// ends. The system set only the column to 0 there, which would throw away
// every cursor address the host sends during the phase (ESC = ends with
// UpdateCursor) and would contradict LineFeed on row 23 keeping its column.
void CZtTScrBuf::SetCursorPos(int row, int col) {
    if (row < 0) row = 0;
    if (col < 0) col = 0;
    if (col > Cols) col = Cols;
    if (row > LastRow) {
        row = Screen::RegionBottom;
        WriteTextAt(LastRow, OverflowCol, 16, Overflow);
    }
    CursorRow = row;
    CursorCol = col;
    if (!DeferredPaint) FollowCaret();
}

void CZtTScrBuf::UpdateCursor() { SetCursorPos(CursorRow, CursorCol); }

int CZtTScrBuf::GetCursorRow() { return CursorRow; }
int CZtTScrBuf::GetCursorCol() { return CursorCol; }

// Bounds: the row is kept within 0..25 (the spare row is a real row of the
// buffer), the column within 0..80.
void CZtTScrBuf::SetCursorRow(int row) {
    CursorRow = row < 0 ? 0 : (row > Screen::SpareRow ? Screen::SpareRow : row);
    WrapPending = 0;
}

void CZtTScrBuf::SetCursorCol(int col) {
    CursorCol = col < 0 ? 0 : (col > Cols ? Cols : col);
    WrapPending = 0;
}

void CZtTScrBuf::Backspace() {
    if (CursorCol > 0) {
        if (!WrapPending) --CursorCol;
        SetCursorPos(CursorRow, CursorCol);
    }
    WrapPending = 0;
}

void CZtTScrBuf::TabForward() {
    int col = CursorCol + 1;
    while (col < Cols && !IsTabStop(col)) ++col;
    SetCursorPos(CursorRow, col);
}

void CZtTScrBuf::CursorUp() { SetCursorPos(CursorRow > 0 ? CursorRow - 1 : Screen::RegionBottom, CursorCol); }
void CZtTScrBuf::CursorRight() { SetCursorPos(CursorRow, CursorCol + 1); }
void CZtTScrBuf::CursorHome() { SetCursorPos(0, 0); }
void CZtTScrBuf::CursorLeft() { SetCursorPos(CursorRow, CursorCol > 0 ? CursorCol - 1 : Cols - 1); }
void CZtTScrBuf::CarriageReturn() { SetCursorPos(CursorRow, 0); }

// The first unprotected cell: the rest of the cursor row from the cursor
// cell, then rows below down to 24, then rows 0 up to the one above the
// cursor; (cursor row, 80) when every cell is protected.
void CZtTScrBuf::TabToUnprotected() {
    const unsigned* line = Cells(CursorRow);
    for (int c = CursorCol; c < Cols; ++c)
        if (!(line[c] & Cell::Protected)) return SetCursorPos(CursorRow, c);
    for (int r = CursorRow + 1; r <= LastRow; ++r) {
        line = Cells(r);
        for (int c = 0; c < Cols; ++c)
            if (!(line[c] & Cell::Protected)) return SetCursorPos(r, c);
    }
    for (int r = 0; r < CursorRow && r <= LastRow; ++r) {
        line = Cells(r);
        for (int c = 0; c < Cols; ++c)
            if (!(line[c] & Cell::Protected)) return SetCursorPos(r, c);
    }
    SetCursorPos(CursorRow, Cols);
}

int CZtTScrBuf::NextProtectedCol() {
    const unsigned* line = Cells(CursorRow);
    int c = CursorCol;
    while (c < Cols && !(line[c] & Cell::Protected)) ++c;
    return c;
}
