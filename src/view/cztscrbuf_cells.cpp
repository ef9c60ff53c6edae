// CZtTScrBuf: the cell operations (the emulator's editing
// primitives, the runs to the end of a row, the whole-screen operations),
// deleting and inserting cells, the modes that govern writing, the protect
// attribute.
//
// Bounds: an operation on one cell does nothing for a row outside 0..25 or a
// column outside 0..79 (a query answers 0). An operation on a run "from
// (row, col) to column 79" takes column 80 as a run of no cells and does
// nothing for any other column outside 0..79. Counts are limited to what is
// left of the row; a count below 0 is 0.
#include <cstring>

#include "view/cztscrbuf.h"

namespace {
constexpr int LastRow = Screen::StatusRow;
constexpr unsigned AttrBits = Cell::AttrMask;
constexpr unsigned CharBits = Cell::CharMask;

// "gets the attribute bits attr (character kept)" / "gets character ch
// (attributes kept)".
inline unsigned WithAttr(unsigned cell, unsigned attr) {
    return (cell & CharBits) | (attr & AttrBits);
}
inline unsigned WithChar(unsigned cell, unsigned ch) {
    return (cell & AttrBits) | (ch & CharBits);
}

int ClampCount(int count, int room) {
    return count < 0 ? 0 : (count > room ? room : count);
}
}  // namespace

unsigned* CZtTScrBuf::RunStart(int row, int col, int* length) {
    unsigned* line = Cells(row);
    if (!line || col < 0 || col > Cols) return nullptr;
    *length = Cols - col;
    return line + col;
}

// --- Modes ---------------------------------------------------------------

void CZtTScrBuf::InsertModeOn() {
    InsertMode = 1;
}
void CZtTScrBuf::InsertModeOff() {
    InsertMode = 0;
}
void CZtTScrBuf::ProtectModeOn() {
    ProtectMode = Cell::Protected;
}
void CZtTScrBuf::ProtectModeOff() {
    ProtectMode = 0;
}
unsigned CZtTScrBuf::GetDefaultAttr() {
    return DefaultAttr;
}
unsigned CZtTScrBuf::GetWriteAttr() {
    return WriteAttr;
}
void CZtTScrBuf::SetWriteAttr(unsigned attr) {
    WriteAttr = attr;
    TextAttr = attr == DefaultAttr ? 0 : attr;
}
void CZtTScrBuf::SetProtectAttr(unsigned attr) {
    ProtectAttr = attr;
}
unsigned CZtTScrBuf::GetProtectAttr() {
    return ProtectAttr;
}

unsigned CZtTScrBuf::SwapColours(unsigned attr) {
    return Cell::Fore(Cell::BackIndex(attr)) | Cell::Back(Cell::ForeIndex(attr));
}

// --- Single cells, no repaint ----------------------------------------------

void CZtTScrBuf::SetAttrAt(int row, int col, unsigned attr) {
    if (unsigned* p = CellPtr(row, col)) *p = WithAttr(*p, attr);
}
void CZtTScrBuf::SetAttr(unsigned attr) {
    SetAttrAt(CursorRow, CursorCol, attr);
}

void CZtTScrBuf::SetCharAt(int row, int col, unsigned ch) {
    if (unsigned* p = CellPtr(row, col)) *p = WithChar(*p, ch);
}
void CZtTScrBuf::SetChar(unsigned ch) {
    SetCharAt(CursorRow, CursorCol, ch);
}

void CZtTScrBuf::SetCellAt(int row, int col, unsigned cell) {
    if (unsigned* p = CellPtr(row, col)) *p = cell;
}
void CZtTScrBuf::SetCell(unsigned cell) {
    SetCellAt(CursorRow, CursorCol, cell);
}

void CZtTScrBuf::PutCellAt(int row, int col, const unsigned* cell) {
    if (cell) SetCellAt(row, col, *cell);
}
void CZtTScrBuf::PutCell(const unsigned* cell) {
    PutCellAt(CursorRow, CursorCol, cell);
}

unsigned CZtTScrBuf::GetCellAt(int row, int col) {
    const unsigned* p = ReadCellPtr(row, col);
    return p ? *p : 0;
}
unsigned CZtTScrBuf::GetCell() {
    return GetCellAt(CursorRow, CursorCol);
}
unsigned CZtTScrBuf::GetCharAt(int row, int col) {
    return GetCellAt(row, col) & CharBits;
}
unsigned CZtTScrBuf::GetChar() {
    return GetCharAt(CursorRow, CursorCol);
}
unsigned CZtTScrBuf::GetAttrAt(int row, int col) {
    return GetCellAt(row, col) & AttrBits;
}

void CZtTScrBuf::ReplaceAttrAt(int row, int col, unsigned attr, unsigned mask) {
    if (unsigned* p = CellPtr(row, col)) *p = (*p & ~(mask & AttrBits)) | (attr & AttrBits);
}

void CZtTScrBuf::SetReverseAt(int row, int col) {
    if (unsigned* p = CellPtr(row, col)) *p |= Cell::Reverse;
}

void CZtTScrBuf::ApplyProtectAttr() {
    if (unsigned* p = CellPtr(CursorRow, CursorCol)) *p |= ProtectAttr;
}

// Repaints the cursor column and one column either side, from the row above
// the cursor row to row 24.
void CZtTScrBuf::ApplyProtectAttrDown() {
    if (CursorCol >= Cols) return;
    for (int r = CursorRow; r <= LastRow; ++r) Cells(r)[CursorCol] |= ProtectAttr;
    InvalidateScreenRows(CursorRow - 1, CursorCol - 1, Screen::Rows, CursorCol + 2);
}

// --- Runs without repaint ------------------------------------------------

// Cells col..col+n-1 of a row get the attribute bits attr, characters kept.
// The row is taken in aligned groups of four cells (the rows are 16-byte
// aligned and 20 groups long): the groups that hold the first and the last
// cell are rewritten whole, their cells outside the run with their own
// values (keep ~0, add 0), the groups in between with keep CharBits and add
// attr. Each group is one vector load, and, or and store, and the only
// branch is the loop's. A field that runs to the row end is attributed again
// and again a few cells further on (every ESC G and every character written
// over a mark); as every group is aligned, each load reads what one earlier
// store wrote, so it is forwarded from the store buffer (a load that
// straddled two stores would wait until both had reached the cache).
namespace {
// Keep masks of a group whose lanes from (HeadKeep) or up to (TailKeep) lane
// k are in the run.
alignas(16) constexpr unsigned HeadKeep[4][4] = {
    {CharBits, CharBits, CharBits, CharBits},
    {~0u, CharBits, CharBits, CharBits},
    {~0u, ~0u, CharBits, CharBits},
    {~0u, ~0u, ~0u, CharBits},
};
alignas(16) constexpr unsigned TailKeep[4][4] = {
    {CharBits, ~0u, ~0u, ~0u},
    {CharBits, CharBits, ~0u, ~0u},
    {CharBits, CharBits, CharBits, ~0u},
    {CharBits, CharBits, CharBits, CharBits},
};

inline void AttributeGroup(unsigned* q, const unsigned* keep, unsigned attr) {
    for (int j = 0; j < 4; ++j) q[j] = (q[j] & keep[j]) | (attr & ~keep[j]);
}
inline void AttributeGroup(unsigned* q, unsigned attr) {
    for (int j = 0; j < 4; ++j) q[j] = (q[j] & CharBits) | attr;
}
}  // namespace

void CZtTScrBuf::AttributeCells(unsigned* line, int col, int n, unsigned attr) {
    static_assert(Cols % 4 == 0);  // with Store 16-byte aligned, so is every row
    if (n <= 0) return;
    attr &= AttrBits;
    const int last = col + n - 1;
    int group = col & ~3;
    const int lastGroup = last & ~3;
    if (group == lastGroup) {
        alignas(16) unsigned keep[4];
        for (int j = 0; j < 4; ++j) keep[j] = HeadKeep[col & 3][j] | TailKeep[last & 3][j];
        AttributeGroup(line + group, keep, attr);
        return;
    }
    AttributeGroup(line + group, HeadKeep[col & 3], attr);
    for (group += 4; group + 12 < lastGroup; group += 16)
        for (int g = 0; g < 16; g += 4) AttributeGroup(line + group + g, attr);
    for (; group < lastGroup; group += 4) AttributeGroup(line + group, attr);
    AttributeGroup(line + lastGroup, TailKeep[last & 3], attr);
}

void CZtTScrBuf::SetAttrRunAt(int row, int col, int count, unsigned attr) {
    int room = 0;
    unsigned* run = RunStart(row, col, &room);
    if (!run) return;
    AttributeCells(run - col, col, ClampCount(count, room), attr);
}
void CZtTScrBuf::SetAttrRun(unsigned attr, int count) {
    SetAttrRunAt(CursorRow, CursorCol, count, attr);
}
void CZtTScrBuf::SetAttrRunCount(int count, unsigned attr) {
    SetAttrRunAt(CursorRow, CursorCol, count, attr);
}

void CZtTScrBuf::FillCharToProtected(unsigned ch) {
    unsigned* line = Cells(CursorRow);
    for (int c = CursorCol; c < Cols && !(line[c] & Cell::Protected); ++c) line[c] = WithChar(line[c], ch);
}

// After the cells, mark position 80 of the row is cleared.
void CZtTScrBuf::SetCellToEolAt(int row, int col, unsigned cell) {
    int room = 0;
    unsigned* p = RunStart(row, col, &room);
    if (!p) return;
    for (int i = 0; i < room; ++i) p[i] = cell;
    PutMark(row, Cols, 0);
}
void CZtTScrBuf::SetCellToEol(unsigned cell) {
    SetCellToEolAt(CursorRow, CursorCol, cell);
}

// --- Runs over the unprotected cells, repainted from the first changed
// column to the row end ------------------------------------------------------

// Every unprotected cell from (row, col) to the row end becomes change(cell);
// the row is repainted from the first changed column.
template <class Change>
void CZtTScrBuf::ChangeUnprotected(int row, int col, Change change) {
    int room = 0;
    unsigned* p = RunStart(row, col, &room);
    if (!p) return;
    int first = -1;
    for (int i = 0; i < room; ++i)
        if (!(p[i] & Cell::Protected)) {
            p[i] = change(p[i]);
            if (first < 0) first = i;
        }
    if (first >= 0) InvalidateScreenRows(row, col + first, row + 1, Cols);
}

void CZtTScrBuf::SetAttrUnprotectedAt(int row, int col, unsigned attr) {
    ChangeUnprotected(row, col, [attr](unsigned c) { return WithAttr(c, attr); });
}

void CZtTScrBuf::SetCharUnprotectedAt(int row, int col, unsigned ch) {
    ChangeUnprotected(row, col, [ch](unsigned c) { return WithChar(c, ch); });
}
void CZtTScrBuf::SetCharUnprotected(unsigned ch) {
    SetCharUnprotectedAt(CursorRow, CursorCol, ch);
}

void CZtTScrBuf::SetCellUnprotectedAt(int row, int col, unsigned cell) {
    ChangeUnprotected(row, col, [cell](unsigned) { return cell; });
}
void CZtTScrBuf::SetCellUnprotected(unsigned cell) {
    SetCellUnprotectedAt(CursorRow, CursorCol, cell);
}

// The characters of count cells from (row, col) become text[0..count-1],
// attributes kept; the written cells are repainted (one request for the run).
void CZtTScrBuf::WriteTextAt(int row, int col, int count, const char* text) {
    int room = 0;
    unsigned* p = RunStart(row, col, &room);
    if (!p || !text) return;
    count = ClampCount(count, room);
    for (int i = 0; i < count; ++i) p[i] = WithChar(p[i], static_cast<unsigned char>(text[i]));
    if (count > 0) InvalidateScreenRows(row, col, row + 1, col + count);
}

// The status text holds 133 characters, so its first 80 are always there.
void CZtTScrBuf::ShowStatusLine() {
    WriteTextAt(LastRow, 0, Cols, StatusText);
}

// --- Whole screen: rows 0..24, the spare row and the history untouched -----

void CZtTScrBuf::SetAttrScreen(unsigned attr) {
    for (int r = 0; r <= LastRow; ++r) {
        unsigned* line = Cells(r);
        for (int c = 0; c < Cols; ++c) line[c] = WithAttr(line[c], attr);
    }
    Window->InvalidateAll();
}

void CZtTScrBuf::SetCharScreen(unsigned ch) {
    for (int r = 0; r <= LastRow; ++r) {
        unsigned* line = Cells(r);
        for (int c = 0; c < Cols; ++c) line[c] = WithChar(line[c], ch);
    }
    Window->InvalidateAll();
}

void CZtTScrBuf::FillScreen(unsigned cell) {
    for (int r = 0; r <= LastRow; ++r) {
        unsigned* line = Cells(r);
        for (int c = 0; c < Cols; ++c) line[c] = cell;
    }
    Window->InvalidateAll();
}

void CZtTScrBuf::ClearScreen() {
    for (int r = 0; r <= LastRow; ++r) BlankLine(RowLine(r));
    CursorHome();
    Window->InvalidateAll();
}

void CZtTScrBuf::ReverseScreenOn() {
    for (int r = 0; r <= LastRow; ++r) {
        unsigned* line = Cells(r);
        for (int c = 0; c < Cols; ++c) line[c] |= Cell::Reverse;
    }
    Window->InvalidateAll();
}

void CZtTScrBuf::ReverseScreenOff() {
    for (int r = 0; r <= LastRow; ++r) {
        unsigned* line = Cells(r);
        for (int c = 0; c < Cols; ++c) line[c] &= ~Cell::Reverse;
    }
    Window->InvalidateAll();
}

// --- Deleting and inserting cells ----------------------------------------

// count is raised to 1 and lowered to endCol - cursor column; endCol is
// limited to 80; nothing happens when endCol is not right of the cursor.
// The shown row's pixels move left; since they move to column 80
// while the cells move only to endCol, the cells from endCol - count to 80
// are asked for again.
void CZtTScrBuf::DeleteCharsInRange(int endCol, int count) {
    if (endCol > Cols) endCol = Cols;
    const int col = CursorCol;
    if (endCol <= col) return;  // before the subtraction: endCol may be anything
    const int span = endCol - col;
    if (count < 1) count = 1;
    if (count > span) count = span;
    unsigned* line = Cells(CursorRow);
    std::memmove(line + col, line + col + count, static_cast<size_t>(span - count) * sizeof(unsigned));
    std::memcpy(line + endCol - count, BlankRow + endCol - count,
                static_cast<size_t>(count) * sizeof(unsigned));
    if (IsRowShown(CursorRow) && !WindowMinimised) {
        Window->ShiftCells(CursorRow + ScrollDepth, col, -count);
        InvalidateScreenRows(CursorRow, endCol - count, CursorRow + 1, Cols);
    }
}

void CZtTScrBuf::DeleteChars(int count) {
    DeleteCharsInRange(Cols, count);
}

// endCol is limited to 80; nothing happens when endCol is not right of the
// cursor (the cursor cell protected, or the cursor at 80).
void CZtTScrBuf::InsertCellInRange(int endCol, unsigned ch) {
    if (endCol > Cols) endCol = Cols;
    const int col = CursorCol;
    if (endCol <= col) return;
    const int span = endCol - col;
    unsigned* line = Cells(CursorRow);
    std::memmove(line + col + 1, line + col, static_cast<size_t>(span - 1) * sizeof(unsigned));
    line[col] = WithChar(line[col], ch);
    RepaintCursorRow();
}

void CZtTScrBuf::InsertCell(unsigned ch) {
    InsertCellInRange(Cols, ch);
}
