// CZtTScrBuf: tab stops, attribute marks and fields. Both maps have 136 one-bit positions a row (17 bytes;
// position p is bit p % 8 of byte p / 8); only 0..79 correspond to cells,
// 80..135 keep marks pushed past the row end by InsertAttrMarkColumn.
//
// Bounds: positions are those of the maps: rows 0..25, positions 0..135;
// outside them an operation does nothing and a query answers 0.
#include <bit>
#include <cstdint>
#include <cstring>

#include "view/cell_runs.h"
#include "view/cztscrbuf.h"
#include "view/mark_columns.h"

namespace {
constexpr int Bits = Screen::MarkBits;  // 136
constexpr int RowBytes = Bits / 8;      // 17

inline int InMap(int pos) {
    return static_cast<unsigned>(pos) < static_cast<unsigned>(Bits);
}
inline unsigned char Bit(int pos) {
    return static_cast<unsigned char>(1u << (pos & 7));
}
using MarkMap::NextMarkedCol;
using MarkMap::PrevMarkedCol;
}  // namespace

// --- Tab stops ---------------------------------------------------------------

int CZtTScrBuf::IsTabStop(int col) const {
    return InMap(col) && (TabStops[col >> 3] & Bit(col)) ? 1 : 0;
}

void CZtTScrBuf::SetTabStop() {
    if (InMap(CursorCol)) TabStops[CursorCol >> 3] |= Bit(CursorCol);
}

void CZtTScrBuf::ClearTabStop() {
    if (InMap(CursorCol)) TabStops[CursorCol >> 3] &= static_cast<unsigned char>(~Bit(CursorCol));
}

void CZtTScrBuf::ClearAllTabStops() {
    std::memset(TabStops, 0, sizeof TabStops);
    TabStops[0] = 1;
}

// From col - 1 (0 when col is 0) leftwards while above 0 and without a stop.
// A col beyond the map starts at its last position.
int CZtTScrBuf::PrevTabStop(int col) {
    int c = col <= 0 ? 0 : (col > Bits ? Bits - 1 : col - 1);
    while (c > 0 && !IsTabStop(c)) --c;
    return c;
}

// --- Attribute marks -------------------------------------------------------

int CZtTScrBuf::MarkAt(int row, int pos) const {
    if (static_cast<unsigned>(row) >= static_cast<unsigned>(Screen::BufferRows) || !InMap(pos)) return 0;
    return (AttrMarks[row][pos >> 3] & Bit(pos)) ? 1 : 0;
}

void CZtTScrBuf::PutMark(int row, int pos, int on) {
    if (static_cast<unsigned>(row) >= static_cast<unsigned>(Screen::BufferRows) || !InMap(pos)) return;
    if (on)
        AttrMarks[row][pos >> 3] |= Bit(pos);
    else
        AttrMarks[row][pos >> 3] &= static_cast<unsigned char>(~Bit(pos));
}

void CZtTScrBuf::SetAttrMark() {
    PutMark(CursorRow, CursorCol, 1);
}
int CZtTScrBuf::IsAttrMark() {
    return MarkAt(CursorRow, CursorCol);
}
int CZtTScrBuf::IsAttrMarkAt(int row, int col) {
    return MarkAt(row, col);
}
void CZtTScrBuf::ClearAttrMarkAt(int row, int col) {
    PutMark(row, col, 0);
}
void CZtTScrBuf::ClearAttrMark() {
    PutMark(CursorRow, CursorCol, 0);
}
void CZtTScrBuf::ClearAttrMarks() {
    std::memset(AttrMarks, 0, sizeof AttrMarks);
}

// *col moves right at least one, to the next marked column of the row, or
// to 80.
void CZtTScrBuf::NextAttrMark(int* row, int* col) {
    if (!row || !col || static_cast<unsigned>(*row) >= static_cast<unsigned>(Screen::BufferRows)) return;
    *col = *col < 0 ? NextMarkedCol(AttrMarks[*row], -1)
                    : (*col >= Cols ? Cols : NextMarkedCol(AttrMarks[*row], *col));
}

// *col moves left at least one (if above 0), to the previous marked column,
// or to 0; searched as in NextAttrMark.
void CZtTScrBuf::PrevAttrMark(int* row, int* col) {
    if (!row || !col || static_cast<unsigned>(*row) >= static_cast<unsigned>(Screen::BufferRows)) return;
    *col = PrevMarkedCol(AttrMarks[*row], *col <= 0 ? 0 : (*col > Cols ? Cols - 1 : *col - 1));
}

void CZtTScrBuf::InsertAttrMarkColumn() {
    const int row = CursorRow;
    for (int p = Bits - 2; p >= CursorCol; --p) PutMark(row, p + 1, MarkAt(row, p));
    PutMark(row, CursorCol, 0);
}

void CZtTScrBuf::DeleteAttrMarkColumn() {
    const int row = CursorRow;
    for (int p = CursorCol; p < Bits - 1; ++p) PutMark(row, p, MarkAt(row, p + 1));
    PutMark(row, Bits - 1, 0);
    PutMark(row, Cols, 0);
}

void CZtTScrBuf::ScrollAttrMarksUp() {
    std::memmove(AttrMarks[0], AttrMarks[1], (Screen::BufferRows - 1) * RowBytes);
    std::memset(AttrMarks[Screen::BufferRows - 1], 0, RowBytes);
}

void CZtTScrBuf::ScrollAttrMarksDown() {
    std::memmove(AttrMarks[1], AttrMarks[0], (Screen::BufferRows - 1) * RowBytes);
    std::memset(AttrMarks[0], 0, RowBytes);
}

// --- Fields ------------------------------------------------------------------

// The attribute bits of the cell that starts the cursor's field: at least one
// column left, down to the first marked column or column 0. (What
// PrevAttrMark and GetAttrAt answer, without the calls: the cursor row is
// always 0..25, and the column found is 0..79.) A cell in the line's span has
// the span's attribute, written out or not.
unsigned CZtTScrBuf::GetFieldAttr() {
    const unsigned* line = FieldCells(CursorRow);
    const int col = PrevMarkedCol(AttrMarks[CursorRow], CursorCol <= 0 ? 0 : CursorCol - 1);
    return ShownAttr(line, col);
}

// The span's attribute into its cells, which may not have it yet (see Cells).
void CZtTScrBuf::WriteTailCells(unsigned* line) {
    const int from = static_cast<int>(line[TailFrom]);
    AttributeCells(line, from, static_cast<int>(line[TailTo]) - from, line[TailAttr]);
    line[TailLazy] = 0;
}

void CZtTScrBuf::LeaveSpan(unsigned* line, int col, int end) {
    const int from = static_cast<int>(line[TailFrom]);
    const int to = static_cast<int>(line[TailTo]);
    const unsigned attr = line[TailAttr];
    if (from < col) AttributeCells(line, from, (to < col ? to : col) - from, attr);
    if (to > end) {
        const int start = from > end ? from : end;
        AttributeCells(line, start, to - start, attr);
    }
}

// The cells from the cursor up to (not including) the next marked column, or
// to column 80, get attr; characters kept. (NextAttrMark and SetAttrRunAt
// without the calls: with the cursor at 80 the run is empty.)
//
// With the line's field span (see Cells): a field inside the span with the
// span's attribute changes nothing; one with the span's attribute that meets
// or overlaps it joins it; any other becomes the span, the cells it leaves
// given its attribute first if it is not written out yet. So a form's fields,
// each set and then set again a few columns on (every ESC G, every character
// written over a mark), write only the cells the span leaves.
void CZtTScrBuf::SetFieldAttr(unsigned attr) {
    const int end = SetField(attr);
    // The cells of the field may change their look: the window repaints them
    // (a character written over a mark sets a field too, and the text's own
    // repaint covers only the written cells). They are repainted whether or
    // not the span already gave them attr, so that what the window is asked
    // does not depend on how far the span has been written out.
    if (end > CursorCol) RepaintField(CursorCol, end);
}

int CZtTScrBuf::SetField(unsigned attr) {
    const int col = CursorCol;
    if (col >= Cols) return col;
    const int end = NextMarkedCol(AttrMarks[CursorRow], col);
    SpanField(FieldCells(CursorRow), col, end, attr & Cell::AttrMask);
    return end;
}

// The written cells keep their attribute bits but the protect bit, or get
// those of the write attribute, or (protect mode) gain the protect
// attribute; in insert mode the cells right of them move. Where the written
// cells may no longer have the span's attribute the span is written out and
// goes on after them (the cells written may take their old attribute bits).
void CZtTScrBuf::TextOverTail(unsigned* line, int col, int count) {
    if (InsertMode) {
        WriteOutTail(line);
        line[TailFrom] = Cols;
        return;
    }
    const int from = static_cast<int>(line[TailFrom]);
    const int to = static_cast<int>(line[TailTo]);
    if (from >= col + count || to <= col) return;  // the text is outside the span
    const unsigned span = line[TailAttr];
    const bool same =
        !ProtectMode && (TextAttr ? (TextAttr & Cell::AttrMask) == span : (span & Cell::Protected) == 0);
    if (!same) {
        WriteOutTail(line);
        line[TailFrom] = col + count < to ? static_cast<unsigned>(col + count) : static_cast<unsigned>(Cols);
    }
}

// StartField: SetFieldAttr, SetAttrMark, RepaintCursorRow and UpdateCursor
// without the calls through the interface. (The cursor row is 0..25, so of
// RepaintCursorRow's clipping only the test of the rows shown is left; the
// row's repaint covers the field's.)
void CZtTScrBuf::StartField(unsigned attr) {
    if (StartFieldOnePass(attr, FieldCells(CursorRow))) return FinishFields();
    // The spare row: the cursor update's overflow moves the cursor.
    const int row = CursorRow;
    const int col = CursorCol;
    if (col < Cols)
        SpanField(FieldCells(row), col, NextMarkedCol(AttrMarks[row], col), attr & Cell::AttrMask);
    AttrMarks[row][col >> 3] |= Bit(col);
    if (IsRowShown(row)) Window->Invalidate(row + ScrollDepth, 0, row + ScrollDepth + 1, Cols);
    MoveCursor(row, col);
}

// StartField's cells and mark on rows 0..24 (0 elsewhere, nothing done): the
// row's repaint and the caret's placement are FinishFields'. line is the
// cursor row's (FieldCells), as for PrintFieldOnePass.
int CZtTScrBuf::StartFieldOnePass(unsigned attr, unsigned* line) {
    const int row = CursorRow;
    const int col = CursorCol;  // 0..80: within the map
    if (row > Screen::StatusRow) return 0;
    if (col < Cols) SpanField(line, col, NextMarkedCol(AttrMarks[row], col), attr & Cell::AttrMask);
    AttrMarks[row][col >> 3] |= Bit(col);
    return 1;
}

// PrintField: StartField, then PrintText. With the cursor on columns 1..78
// of rows 0..24 (so that StartField's cursor update leaves it where it is)
// and text to write, PrintText's first segment starts on the cell StartField
// has just marked: its mark test clears the mark again and gives the field
// the attribute of the field to its left. Both steps are done here on the
// buffer's state, in their order, the mark set and cleared at once left out;
// the segment ends at the next mark after the cursor, as the first field
// does. (On column 0 the field to the left is the field itself; on 79 the one
// byte is written before its mark test; at 80 nothing is a field.)
//
// So on columns 1..78 the field attribute itself never shows: the field from
// the cursor up to the next mark ends with the attribute of the field to its
// left (that cell lies left of the cursor, so setting the field does not
// change it), and the row's repaint covers the field's and the text's.
//
// On a row without marks (a form written field by field, each ESC G and its
// text) the field reaches the row end and the mark is gone at once: the
// field gets the attribute of the row's start, column 0 (on column 0 that is
// its own). On a row with marks (a form whose fields end where the next
// begins, ESC G 0 left marked before the next ESC G 4) the field ends at the
// next mark. Text that ends before the margin and before that mark, outside
// insert and protect mode and without a write attribute, on a window that is
// not minimised, is done in one pass: the field becomes the row's span (its
// attribute given at once), the row is repainted, the cells written and the
// caret placed once, where the calls this stands for place it last.
// PrintField's one pass (see there): 1 when it was made, the row's repaint
// and the caret's placement left to FinishFields; 0 with nothing done.
int CZtTScrBuf::PrintFieldOnePass(unsigned attr, const char* text, int count, unsigned* line) {
    const int col = CursorCol;
    const int row = CursorRow;
    if (!(count > 0 && count < Cols - col && row <= Screen::StatusRow && text &&
          !(WrapPending | WindowMinimised | InsertMode | TextAttr | ProtectMode)))
        return 0;
    if (RowUnmarked(row)) {
        // Column 0's attribute (GetFieldAttr's answer on a row without
        // marks). When the whole row is one span already (a form row whose
        // fields all took column 0's attribute), it is the span's, and the
        // field is in it.
        if (col > 0 && line[TailFrom] == 0 && line[TailTo] == Cols) {
            if (line[TailAttr] & Cell::Protected) return 0;
        } else {
            const unsigned left = col == 0 ? (attr & Cell::AttrMask) : ShownAttr(line, 0);
            if (left & Cell::Protected) return 0;
            BecomeSpan(line, col, Cols, left);
        }
    } else {
        const unsigned char* marks = AttrMarks[row];
        const int end = NextMarkedCol(marks, col);
        if (!(col > 0 && count <= end - col)) return 0;
        const unsigned left = ShownAttr(line, PrevMarkedCol(marks, col - 1));  // GetFieldAttr
        if (left & Cell::Protected) return 0;
        AttrMarks[row][col >> 3] &= static_cast<unsigned char>(~Bit(col));
        SpanField(line, col, end, left);  // SetField
    }
    // The span now gives the field the attribute found, not protected: the
    // text keeps it.
    CellRuns::WritePlain(line + col, reinterpret_cast<const unsigned char*>(text), count);
    CursorCol = col + count;
    return 1;
}

void CZtTScrBuf::PrintField(unsigned attr, const char* text, int count) {
    if (PrintFieldOnePass(attr, text, count, FieldCells(CursorRow))) return FinishFields();
    const int col = CursorCol;
    const int row = CursorRow;
    if (col > 0 && col < Cols - 1 && row <= Screen::StatusRow && text && count > 0) {
        CZtTScrBuf::SetFieldAttr(attr);
        if (IsRowShown(row)) Window->Invalidate(row + ScrollDepth, 0, row + ScrollDepth + 1, Cols);
        if (!DeferredPaint) FollowCaret();  // UpdateCursor: the cursor is within its bounds
        JoinFieldToLeft();
        const int mark = NextMarkedCol(AttrMarks[row], col);
        const int n = count < mark - col ? count : mark - col;
        CZtTScrBuf::WriteText(text, n);
        if (n >= Cols - col && CursorMark()) JoinFieldToLeft();  // the margin's test
        if (n < count) PrintSegments(reinterpret_cast<const unsigned char*>(text) + n, count - n);
        return;
    }
    CZtTScrBuf::StartField(attr);
    CZtTScrBuf::PrintText(text, count);
}

// PrintFields: the fields' PrintField and StartField calls. A field without
// text followed by one with text, on rows 0..24 (StartField's cursor update
// then leaves the cursor where it is), is left out: nothing of it shows once
// the second is printed. The second sets the same cells (from the cursor up
// to the next mark, which the cursor's own mark does not change), ends by
// giving them the attribute of the field to their left or its own (column
// 0), and clears the cursor's mark with its text's mark test; it repaints the
// row and places the caret after the first. (On the spare row the first
// one's cursor update moves the cursor to row 23.)
void CZtTScrBuf::FieldRun(const Field* fields, int count) {
    if (!fields) return;
    // Fields made in one pass leave the row's repaint and the caret to the
    // end, or to the first field that is not: none of them moves pixels or
    // leaves the row, and only the last caret placement shows.
    int finish = 0;
    unsigned* line = FieldCells(CursorRow);  // the one-pass forms keep to the row
    for (int i = 0; i < count; ++i) {
        const Field& f = fields[i];
        if (f.Count > 0) {
            if (PrintFieldOnePass(f.Attr, f.Text, f.Count, line)) {
                finish = 1;
                continue;
            }
        } else if (i + 1 < count && fields[i + 1].Count > 0 && CursorRow <= Screen::StatusRow) {
            continue;  // left out, see above
        } else if (StartFieldOnePass(f.Attr, line)) {
            finish = 1;
            continue;
        }
        if (finish) FinishFields();
        finish = 0;
        if (f.Count > 0)
            CZtTScrBuf::PrintField(f.Attr, f.Text, f.Count);
        else
            CZtTScrBuf::StartField(f.Attr);
        line = FieldCells(CursorRow);
    }
    if (finish) FinishFields();
}

void CZtTScrBuf::PrintFields(const Field* fields, int count) {
    FieldRun(fields, count);
}

// AddressFields: AddressCursor, then PrintFields. On rows 0..24 the cursor
// update only places the caret, which the fields place again (every field
// does but one left out before another, so the last one does), and the
// address cancels the pending wrap: the cursor is set and the fields made.
void CZtTScrBuf::AddressFields(int row, int col, const Field* fields, int count) {
    if (row < 0 || row > Screen::StatusRow || count <= 0 || !fields) {
        CZtTScrBuf::AddressCursor(row, col);
        CZtTScrBuf::PrintFields(fields, count);
        return;
    }
    CursorRow = row;
    CursorCol = col < 0 ? 0 : (col > Cols ? Cols : col);
    WrapPending = 0;
    FieldRun(fields, count);
}

// PrintText's step for a marked cell under the cursor: ClearAttrMark, then
// SetFieldAttr(GetFieldAttr()), without the calls.
void CZtTScrBuf::JoinFieldToLeft() {
    AttrMarks[CursorRow][CursorCol >> 3] &= static_cast<unsigned char>(~Bit(CursorCol));
    CZtTScrBuf::SetFieldAttr(CZtTScrBuf::GetFieldAttr());
}
