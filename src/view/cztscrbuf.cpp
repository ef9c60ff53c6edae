// CZtTScrBuf: construction, the line store, region scrolling, the
// wrap, LineFeed and WriteText (the hot path), line insertion and deletion,
// the repaint requests and the pixel moves asked of the window.
//
// The other parts: cztscrbuf_cells.cpp (cell operations), cztscrbuf_cursor.cpp
// (cursor movement and the caret's following), cztscrbuf_marks.cpp (tab stops,
// attribute marks, fields), cztscrbuf_replies.cpp (replies to the host),
// cztscrbuf_window.cpp (what is only forwarded to the window).
#include "view/cztscrbuf.h"

#include <cstring>

#include "view/cell_runs.h"
#include "view/cztnullwin.h"
#include "view/mark_columns.h"

namespace {
// The window used when the creator gives none: asks nothing, shows nothing.
// It keeps the hot path free of null checks.
CZtTVwWin* TheNullWindow() {
    static CZtTNullWin window;
    return &window;
}

constexpr int Bottom = Screen::RegionBottom;               // 23
constexpr int LastRow = Screen::StatusRow;                 // 24
constexpr int RowBytes = Screen::Cols * sizeof(unsigned);  // 320

}  // namespace

// The buffer calls nothing of the window here: the window may be the object
// that derives from this one and is not built yet. The creator sets the title.
CZtTScrBuf::CZtTScrBuf(ViewOwner* owner, CZtTVwWin* window, unsigned defaultAttr)
    : CZtTVw(owner),
      Window(window ? window : TheNullWindow()),
      DefaultAttr(defaultAttr),
      WriteAttr(defaultAttr),
      TextAttr(0) {
    for (int i = 0; i < Cols; ++i) BlankRow[i] = DefaultAttr | 0x20u;
    for (int i = 0; i < RingLines; ++i) Ring[i] = Store[i];
    FixedLines[0] = Store[RingLines];
    FixedLines[1] = Store[RingLines + 1];
    for (int i = 0; i < Lines; ++i) BlankLine(Store[i]);
}

CZtTScrBuf::~CZtTScrBuf() {
    StopTrace();
}

// The blank row is 80 equal cells, so blanking a line is a fill with one
// value (vector stores; a memcpy of this constant size became "rep movsq").
// Sixteen cells a step: the compiler writes each step as straight stores.
void CZtTScrBuf::BlankLine(unsigned* line) const {
    static_assert(Cols % 16 == 0);
    const unsigned blank = BlankRow[0];
    for (int i = 0; i < Cols; i += 16)
        for (int j = 0; j < 16; ++j) line[i + j] = blank;
    line[TailFrom] = Cols;
    line[TailLazy] = 0;
}

const unsigned* CZtTScrBuf::LineAt(int entry) const {
    if (static_cast<unsigned>(entry) >= static_cast<unsigned>(Lines)) return nullptr;
    unsigned* line = Entry(entry);
    WriteOutTail(line);
    return line;
}

// The window's scroll bar sets the depth; it repaints itself.
void CZtTScrBuf::SetScrollDepth(int depth) {
    ScrollDepth = depth < 0 ? 0 : (depth > Screen::History ? Screen::History : depth);
}

// The wrap and LineFeed rules move k themselves. The window has no other way
// to learn it than a repaint (which reads GetScrollDepth), so a change asks
// for the whole window, in every branch of the wrap and of LineFeed.
void CZtTScrBuf::ChangeScrollDepth(int depth) {
    if (depth < 0) depth = 0;
    if (depth > Screen::History) depth = Screen::History;
    if (depth == ScrollDepth) return;
    ScrollDepth = depth;
    Window->InvalidateAll();
}

void CZtTScrBuf::SetDefaultAttr(unsigned attr) {
    if (WriteAttr == DefaultAttr) WriteAttr = attr;
    DefaultAttr = attr;
    constexpr unsigned colours = Cell::ForeMask | Cell::BackMask;
    SetDefaultColour(colours, attr & colours);
}

void CZtTScrBuf::SetDefaultColour(unsigned mask, unsigned bits) {
    bits &= mask;
    if (mask) {
        for (int r = 0; r <= LastRow; ++r) {
            unsigned* line = Cells(r);
            for (int c = 0; c < Cols; ++c) line[c] = (line[c] & ~mask) | bits;
        }
    }
    const unsigned attr = (DefaultAttr & ~mask) | bits;
    if (WriteAttr == DefaultAttr) WriteAttr = attr;
    DefaultAttr = attr;
    TextAttr = WriteAttr == DefaultAttr ? 0 : WriteAttr;
    for (int i = 0; i < Cols; ++i) BlankRow[i] = DefaultAttr | 0x20u;
    Window->InvalidateAll();
}

void CZtTScrBuf::InvalidateScreenRows(int top, int left, int bottom, int right) {
    // Clip before any arithmetic: the arguments may be anything.
    if (top < 0) top = 0;
    if (left < 0) left = 0;
    if (right > Cols) right = Cols;
    const int shown = Screen::Rows - ScrollDepth;  // screen rows 0..shown-1 are on the window
    if (bottom > shown) bottom = shown;
    if (top >= bottom || left >= right) return;
    Window->Invalidate(top + ScrollDepth, left, bottom + ScrollDepth, right);
}

void CZtTScrBuf::RepaintCells(int top, int left, int bottom, int right) {
    InvalidateScreenRows(top, left, bottom, right);
}

void CZtTScrBuf::RepaintCursorRow() {
    InvalidateScreenRows(CursorRow, 0, CursorRow + 1, Cols);
}

// Scrolling the region (rows 0..23) up by one line: the ring of references
// turns by one, the cells stay where they are. The oldest history line
// becomes the blank row 23; screen row 0 becomes the newest history line
// (entry 71).
void CZtTScrBuf::ScrollRegionUp(int windowScrollsNow) {
    TurnRing();
    if (!windowScrollsNow) return;
    if (!WindowMinimised) MoveRegionPixels();
    // SetCursorPos(cursor row, cursor column): the cursor is on row 23 (the
    // only row that scrolls the region) and within columns 0..80, so of its
    // rules only the caret's following is left.
    if (!DeferredPaint) FollowCaret();
}

void CZtTScrBuf::TurnRing() {
    unsigned* oldest = Ring[RingHead];
    if (++RingHead == RingLines) RingHead = 0;
    ++RingTurns;
    BlankLine(oldest);  // now entry 95, row 23
}

// Every window row from the top down to the region's last shown row now
// shows the line that was one below it: the history rows shown above row 0
// move with the region (moving the region's rows only would leave a
// scrolled-back history stale).
void CZtTScrBuf::MoveRegionPixels() {
    const int bottom = Bottom + 1 + ScrollDepth;  // window row after row 23
    Window->ScrollRowsUp(0, bottom < Screen::Rows ? bottom : Screen::Rows);
}

// Step 1 of WriteText when a wrap is pending.
void CZtTScrBuf::Wrap() {
    const int k = ScrollDepth;
    if (CursorRow != Bottom) {
        if (IsRowShown(CursorRow) && k < Screen::History) {
            if (CursorRow == LastRow)
                ChangeScrollDepth(k + 1);
            else
                ++CursorRow;
            MoveCursor(CursorRow, 0);
        } else {
            if (CursorRow < LastRow) ++CursorRow;
            ChangeScrollDepth(k - 1);
            MoveCursor(CursorRow, 0);
            Window->InvalidateAll();
        }
        return;
    }
    ScrollRegionUp(!FastScroll);
    if (FastScroll) {
        if (++FastScrollCount >= 2) {
            Window->InvalidateAll();
            FastScrollCount = 0;
            DeferredPaint = 0;
        } else {
            DeferredPaint = 1;
        }
    }
    if (FastScrollCount == 0)
        MoveCursor(Bottom, 0);
    else
        CursorCol = 0;
}

// A relative move: a pending wrap is done first (see cztscrbuf_cursor.cpp),
// so the line feed starts from the next row's column 0.
void CZtTScrBuf::LineFeed() {
    WrapIfPending();
    const int k = ScrollDepth;
    if (CursorRow == Bottom) {
        ScrollRegionUp(1);
        if (FastScroll && ++FastScrollCount >= 2) {
            Window->InvalidateAll();
            FastScrollCount = 0;
        }
    } else if (IsRowShown(CursorRow)) {
        if (!DeferredPaint)
            MoveCursor(CursorRow + 1 < LastRow ? CursorRow + 1 : LastRow, CursorCol);
        else if (CursorRow < LastRow)
            ++CursorRow;
        else
            ChangeScrollDepth(k + 1);
    } else {
        if (CursorRow < LastRow) ++CursorRow;
        ChangeScrollDepth(k - 1);
    }
}

void CZtTScrBuf::SetFastScroll(int on) {
    FastScroll = on ? 1 : 0;
}

// WriteText: one run on the cursor row. Bounds: count <= 0 (or no text) does
// nothing at all; the run is cut at column 79. A cursor at column 80 without
// a pending wrap (after TabForward, CursorRight, a large SetCursorPos column,
// or Backspace right after a full row) wraps first, as if the wrap were
// pending: what a user expects of a terminal whose cursor sits past the last
// column, and the row has no cell at 80 to write to.
void CZtTScrBuf::WriteText(const char* text, int count) {
    if (!text || count <= 0) return;
    WriteRun(reinterpret_cast<const unsigned char*>(text), count);
}

// The plain case (no insert or protect mode, no write attribute but the
// default attribute, TextAttr 0: the written cells keep their attributes but
// the protect bit; no field span on the row, or one that such text leaves
// true) is written here; every other goes to WriteFormed.
void CZtTScrBuf::WriteRun(const unsigned char* in, int count) {
    if (WrapPending || CursorCol >= Cols) {
        Wrap();
        WrapPending = 0;
    }
    const int row = CursorRow;
    const int col = CursorCol;
    const int room = Cols - col;
    if (room <= 0) return;  // not reachable: every wrap ends at column 0
    if (count > room) count = room;
    unsigned* line = Entry(Screen::History + row);  // the cursor row is always 0..25
    if (WritesPlainly(line))
        CellRuns::WritePlain(line + col, in, count);
    else
        WriteFormed(line, in, col, count);
    // The cells written are within the row (0..25) and columns 0..79: of
    // InvalidateScreenRows's clipping only the test of the rows shown is left.
    const int paint = !(DeferredPaint | WindowMinimised);
    if (paint && IsRowShown(row))
        Window->Invalidate(row + ScrollDepth, col, row + ScrollDepth + 1, col + count);
    CursorCol = col + count;
    if (CursorCol >= Cols) {
        CursorCol = Cols;
        WrapPending = 1;
    }
    if (paint) FollowCaret();
}

// WriteRun's cells for a row with a field span, in insert or protect mode or
// with a write attribute: the span kept true, the cells right of the run
// moved in insert mode, the written cells formed by the mode.
void CZtTScrBuf::WriteFormed(unsigned* line, const unsigned char* in, int col, int count) {
    WriteOverTail(line, col, count);
    unsigned* cell = line + col;
    if (InsertMode) {
        const int row = CursorRow;
        std::memmove(cell + count, cell, static_cast<size_t>(Cols - col - count) * sizeof(unsigned));
        std::memcpy(cell, BlankRow + col, static_cast<size_t>(count) * sizeof(unsigned));
        if (IsRowShown(row) && !WindowMinimised) Window->ShiftCells(row + ScrollDepth, col, count);
    }
    constexpr unsigned keep = Cell::AttrMask & ~Cell::Protected;  // old attributes without the protect bit
    if (ProtectMode) {
        const unsigned add = ProtectAttr;
        CellRuns::WriteCells(cell, in, count,
                             [add](unsigned old, unsigned ch) { return (old & keep) | add | ch; });
    } else if (TextAttr) {
        const unsigned attr = TextAttr;
        CellRuns::WriteCells(cell, in, count, [attr](unsigned, unsigned ch) { return attr | ch; });
    } else {
        CellRuns::WritePlain(cell, in, count);
    }
}

// PrintText: the calls of CZtTVw::PrintTextByParts (see there why they are
// the ground state's), made on the buffer's own state: the cursor and the
// mark map are read directly and the writes and mark tests are the buffer's
// own functions, called without the interface. The cursor row is always
// 0..25 and the cursor column 0..80, so the mark positions are in the map.
void CZtTScrBuf::PrintText(const char* text, int count) {
    const unsigned char* in = reinterpret_cast<const unsigned char*>(text);
    // The commonest case, a run that ends before the margin on a row without
    // marks, is one segment with no mark test: the loop's first round,
    // written out. (Tested before the other cases, so that the compiler
    // keeps the function whole instead of calling a split-off part.)
    if (count > 0 && count < Cols - CursorCol && text && RowUnmarked(CursorRow)) {
        WriteRun(in, count);
        return;
    }
    if (!text || count <= 0) return;
    PrintSegments(in, count);
}

void CZtTScrBuf::PrintSegments(const unsigned char* in, int count) {
    int at = 0;
    while (at < count) {
        const int col = CursorCol;
        int threshold = 1;
        int room = 1;
        int marked = -1;
        if (col < Cols) {
            threshold = Cols - col;
            if (RowUnmarked(CursorRow)) {
                // No marked cell on the row (most rows): the segment runs to
                // the margin, and no cell before it is tested in vain.
                const int n = count - at < threshold ? count - at : threshold;
                WriteRun(in + at, n);
                at += n;
                if (n >= threshold && CursorMark()) JoinFieldToLeft();
                continue;
            }
            const unsigned char* marks = AttrMarks[CursorRow];
            int mark = MarkMap::NextMarkedCol(marks, col - 1);
            marked = mark == col ? 1 : 0;
            if (marked && at + 1 < count) mark = MarkMap::NextMarkedCol(marks, mark);
            room = mark - col;  // at most threshold: mark is at most 80
            if (room < 1) room = 1;
        }
        const int n = count - at < room ? count - at : room;
        if (n < threshold || n > 1) {
            if (marked < 0) marked = CursorMark();
            if (marked) JoinFieldToLeft();
        }
        WriteRun(in + at, n);
        at += n;
        if (n >= threshold && CursorMark()) JoinFieldToLeft();
    }
}

// On the region's last row, line by line: the CR's caret placement and the
// scroll's are on the same cell, so only the last is made (the window shows
// the caret where the block leaves it). After a full row the wrap is pending:
// the CR keeps it and the LF does it first, which the calls do.
void CZtTScrBuf::CarriageReturnLineFeed() {
    if (CursorRow == Bottom && !(FastScroll | DeferredPaint | WrapPending)) {
        CursorCol = 0;
        TurnRing();
        if (!WindowMinimised) MoveRegionPixels();
        FollowCaret();
        return;
    }
    MoveCursor(CursorRow, 0);
    CZtTScrBuf::LineFeed();
}

// A listing's steady state is done in one pass: a line that ends before the
// margin, on the region's last row without marks, plain text (no insert or
// protect mode, no write attribute, no protected field span), line by line
// on a window that is not minimised. The cells, the cursor and the window's
// repaints and pixel move are those of the calls it stands for; of their
// three caret placements (after the text, after the CR, after the scroll),
// all on the same window row, only the last is made: the window shows the
// caret where the block leaves it, so the earlier ones were never seen.
// Every other case makes the calls themselves.
void CZtTScrBuf::PrintTextLine(const char* text, int count) {
    if (!text || count <= 0 || CursorRow != Bottom || WrapPending || count >= Cols - CursorCol ||
        (FastScroll | DeferredPaint | WindowMinimised) || !RowUnmarked(Bottom)) {
        return PrintTextLineByCalls(text, count);
    }
    unsigned* line = Entry(Screen::History + Bottom);
    if (!WritesPlainly(line)) return PrintTextLineByCalls(text, count);
    const int col = CursorCol;
    CellRuns::WritePlain(line + col, reinterpret_cast<const unsigned char*>(text), count);
    if (IsRowShown(Bottom))
        Window->Invalidate(Bottom + ScrollDepth, col, Bottom + ScrollDepth + 1, col + count);
    CursorCol = 0;
    // The region scroll, its caret placement made once for all three.
    TurnRing();
    MoveRegionPixels();
    FollowCaret();
}

void CZtTScrBuf::PrintTextLineByCalls(const char* text, int count) {
    CZtTScrBuf::PrintText(text, count);
    CZtTScrBuf::CarriageReturnLineFeed();
}

// InsertLine and DeleteLine move cells, not references, and leave the
// history and the scroll region alone. They work on the data rows 0..23 and
// never touch the status row: pushing row 23 into it (and pulling it back up)
// would destroy the labels the host put there and show text on it that the
// host never wrote there. With the cursor on the status row or the spare row
// each blanks only that row.
void CZtTScrBuf::InsertLine() {
    const int row = CursorRow;
    if (row > Bottom) {
        BlankLine(RowLine(row));
        InvalidateScreenRows(row, 0, row + 1, Cols);
        return;
    }
    for (int r = Bottom - 1; r >= row; --r) std::memcpy(Cells(r + 1), Cells(r), RowBytes);
    BlankLine(RowLine(row));
    InvalidateScreenRows(row, 0, Bottom + 1, Cols);
}

void CZtTScrBuf::DeleteLine() {
    const int row = CursorRow;
    if (row > Bottom) {
        BlankLine(RowLine(row));
        InvalidateScreenRows(row, 0, row + 1, Cols);
        return;
    }
    for (int r = row; r < Bottom; ++r) std::memcpy(Cells(r), Cells(r + 1), RowBytes);
    BlankLine(RowLine(Bottom));
    InvalidateScreenRows(row, 0, Bottom + 1, Cols);
}
