// CZtTScrBuf: the cursor, its movements and the caret that follows
// it, and
// the searches that move it over protected cells.
#include "view/cztscrbuf.h"

namespace {
constexpr int Cols = Screen::Cols;
constexpr int LastRow = Screen::StatusRow;
constexpr char Overflow[] = "ERROR - overflow";  // 16 characters
constexpr int OverflowCol = Cols - 17;           // 63
}  // namespace

// Bounds: negative rows and columns are taken as 0; a column past 80 is 80,
// a row past 24 is row 23 with the overflow message on the status row.
// The deferred-paint phase of fast scroll: the cursor
// moves as everywhere else, but the caret stays where it is until the phase
// ends. The system set only the column to 0 there, which would throw away
// every cursor address the host sends during the phase (ESC = ends with
// UpdateCursor) and would contradict LineFeed on row 23 keeping its column.
//
// An absolute move: the cursor goes where it is sent, so a pending wrap is
// cancelled (the host's cursor addressing with ESC - and a restored screen's
// cursor, as with SetCursorRow and SetCursorCol).
void CZtTScrBuf::SetCursorPos(int row, int col) {
    WrapPending = 0;
    MoveCursor(row, col);
}

// MoveCursor's rule for a row past 24 (asked by SetCursorPos, or the cursor
// on the spare row 25): row 23, and the overflow message on the status row.
int CZtTScrBuf::OverflowRow() {
    WriteTextAt(LastRow, OverflowCol, 16, Overflow);
    return Screen::RegionBottom;
}

void CZtTScrBuf::UpdateCursor() {
    MoveCursor(CursorRow, CursorCol);
}

int CZtTScrBuf::GetCursorRow() {
    return CursorRow;
}
int CZtTScrBuf::GetCursorCol() {
    return CursorCol;
}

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

// SetCursorRow, SetCursorCol and UpdateCursor without the calls.
void CZtTScrBuf::AddressCursor(int row, int col) {
    CursorRow = row < 0 ? 0 : (row > Screen::SpareRow ? Screen::SpareRow : row);
    CursorCol = col < 0 ? 0 : (col > Cols ? Cols : col);
    WrapPending = 0;
    MoveCursor(CursorRow, CursorCol);
}

// The relative moves. After a character in column 79 a Wyse 50 has already
// put its cursor at the start of the next row (scrolling on the region's
// last row); the buffer keeps that wrap pending until something comes, so
// that a full last row does not scroll early. A relative move made while the
// wrap is pending therefore wraps first, as the next character would, and
// moves from there: 80 characters, CR, LF and text leave one empty row, and
// a curses program that moves up, right or left from the wrapped position
// (it knows the terminal has wrapped) lands where it means to. Backspace has
// its own rule: the cursor stays at column 80, so the character after it
// comes where the next character would have. CarriageReturn keeps the wrap
// pending (the next character still starts the next row, as on a Wyse 50);
// CursorHome, SetCursorPos, SetCursorRow and SetCursorCol cancel it.
void CZtTScrBuf::Backspace() {
    if (CursorCol > 0) {
        if (!WrapPending) --CursorCol;
        MoveCursor(CursorRow, CursorCol);
    }
    WrapPending = 0;
}

void CZtTScrBuf::TabForward() {
    WrapIfPending();
    int col = CursorCol + 1;
    while (col < Cols && !IsTabStop(col)) ++col;
    MoveCursor(CursorRow, col);
}

void CZtTScrBuf::CursorUp() {
    WrapIfPending();
    MoveCursor(CursorRow > 0 ? CursorRow - 1 : Screen::RegionBottom, CursorCol);
}
void CZtTScrBuf::CursorRight() {
    WrapIfPending();
    MoveCursor(CursorRow, CursorCol + 1);
}
void CZtTScrBuf::CursorHome() {
    WrapPending = 0;
    MoveCursor(0, 0);
}
void CZtTScrBuf::CursorLeft() {
    WrapIfPending();
    MoveCursor(CursorRow, CursorCol > 0 ? CursorCol - 1 : Cols - 1);
}
void CZtTScrBuf::CarriageReturn() {
    MoveCursor(CursorRow, 0);
}

// The first unprotected cell: the rest of the cursor row from the cursor
// cell, then rows below down to 24, then rows 0 up to the one above the
// cursor; (cursor row, 80) when every cell is protected.
void CZtTScrBuf::TabToUnprotected() {
    const unsigned* line = ReadCells(CursorRow);
    for (int c = CursorCol; c < Cols; ++c)
        if (!(line[c] & Cell::Protected)) return MoveCursor(CursorRow, c);
    for (int r = CursorRow + 1; r <= LastRow; ++r) {
        line = ReadCells(r);
        for (int c = 0; c < Cols; ++c)
            if (!(line[c] & Cell::Protected)) return MoveCursor(r, c);
    }
    for (int r = 0; r < CursorRow && r <= LastRow; ++r) {
        line = ReadCells(r);
        for (int c = 0; c < Cols; ++c)
            if (!(line[c] & Cell::Protected)) return MoveCursor(r, c);
    }
    MoveCursor(CursorRow, Cols);
}

int CZtTScrBuf::NextProtectedCol() {
    const unsigned* line = ReadCells(CursorRow);
    int c = CursorCol;
    while (c < Cols && !(line[c] & Cell::Protected)) ++c;
    return c;
}
