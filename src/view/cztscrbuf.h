// CZtTScrBuf: the screen buffer, the portable body of the view. It keeps the
// cells of every row, the cursor and its pending wrap, the tab stops, the
// attribute marks, the modes that govern writing and 72 lines of history, and
// implements every operation of CZtTVw on them. What a window
// does (repaint, move pixels, the caret, the title, message boxes, dialogs)
// goes to the CZtTVwWin it is given, in window rows (screen row + the
// scroll-back depth k), and only for the rows shown (screen row < 25 - k).
//
// Bounds: the buffer never reads or writes outside its line store, whatever
// rows, columns and counts it is given. An operation that names a cell outside
// rows 0..25 / columns 0..79 does nothing (a query answers 0); an operation on
// a run "from (row, col) to the row end" also takes column 80, as a run of no
// cells; mark and tab positions are those of the maps, 0..135. Counts are
// limited to the row. The cursor stays within rows 0..25 and columns 0..80:
// SetCursorRow clamps to 0..25, SetCursorCol to 0..80, SetCursorPos takes
// negative values as 0, then its own rules (all three cancel a pending wrap;
// a relative move does the wrap first, see cztscrbuf_cursor.cpp).
//
// The implementation is split by concern: cztscrbuf.cpp (line store,
// scrolling, wrap, LineFeed, WriteText, lines), cztscrbuf_cells.cpp,
// cztscrbuf_cursor.cpp, cztscrbuf_marks.cpp (marks, tabs, fields),
// cztscrbuf_replies.cpp, cztscrbuf_window.cpp (forwarding to the window).
//
// The constructor calls nothing of the window (it may be the object that
// derives from this one, not yet built): its creator sets the first title.
#pragma once

#include <cstdio>

#include "view/cztvw.h"
#include "view/cztvwwin.h"
#include "view/mark_columns.h"

class CZtTScrBuf : public CZtTVw {
public:
    // defaultAttr: the default attribute word (colour indexes from the colour
    // settings); it builds the blank cell and is the first write attribute.
    CZtTScrBuf(ViewOwner* owner, CZtTVwWin* window, unsigned defaultAttr = 0);
    ~CZtTScrBuf() override;

    void SetTitle(const char* text) override;
    void WriteText(const char* text, int count) override;
    int ShowMessage(const char* text, const char* caption, unsigned type) override;
    void SetHostName(const char* host) override;
    void DeleteCharsInRange(int endCol, int count) override;
    void DeleteChars(int count) override;
    void Beep() override;
    void Backspace() override;
    void TabForward() override;
    void LineFeed() override;
    void CursorUp() override;
    void CursorRight() override;
    void CursorHome() override;
    void CursorLeft() override;
    void CarriageReturn() override;
    void InsertModeOn() override;
    void InsertModeOff() override;
    void ProtectModeOn() override;
    void ProtectModeOff() override;
    void SetTabStop() override;
    void ClearTabStop() override;
    void ClearAllTabStops() override;
    int PrevTabStop(int col) override;
    void FillCharToProtected(unsigned ch) override;
    void SetAttrUnprotectedAt(int row, int col, unsigned attr) override;
    void SetCharUnprotected(unsigned ch) override;
    void SetCharUnprotectedAt(int row, int col, unsigned ch) override;
    void SetCellUnprotected(unsigned cell) override;
    void SetCellUnprotectedAt(int row, int col, unsigned cell) override;
    void SetAttrScreen(unsigned attr) override;
    void SetCharScreen(unsigned ch) override;
    void ClearScreen() override;
    void SetCellToEol(unsigned cell) override;
    void SetCellToEolAt(int row, int col, unsigned cell) override;
    unsigned GetDefaultAttr() override;
    unsigned GetWriteAttr() override;
    void FillScreen(unsigned cell) override;
    void TabToUnprotected() override;
    unsigned GetFieldAttr() override;
    void SetAttrAt(int row, int col, unsigned attr) override;
    void SetAttrRun(unsigned attr, int count) override;
    void SetAttr(unsigned attr) override;
    void SetChar(unsigned ch) override;
    void SetCharAt(int row, int col, unsigned ch) override;
    void SetCell(unsigned cell) override;
    void SetCellAt(int row, int col, unsigned cell) override;
    void InsertCellInRange(int endCol, unsigned ch) override;
    void InsertCell(unsigned ch) override;
    unsigned GetChar() override;
    unsigned GetCharAt(int row, int col) override;
    unsigned GetAttrAt(int row, int col) override;
    unsigned GetCell() override;
    unsigned GetCellAt(int row, int col) override;
    void PutCell(const unsigned* cell) override;
    void PutCellAt(int row, int col, const unsigned* cell) override;
    int GetCursorRow() override;
    int GetCursorCol() override;
    void UpdateCursor() override;
    void SetCursorPos(int row, int col) override;
    void ReplaceAttrAt(int row, int col, unsigned attr, unsigned mask) override;
    void SetReverseAt(int row, int col) override;
    void SetCursorRow(int row) override;
    void SetCursorCol(int col) override;
    void SetAttrMark() override;
    void SetFieldAttr(unsigned attr) override;
    void WriteTextAt(int row, int col, int count, const char* text) override;
    void SetAttrRunAt(int row, int col, int count, unsigned attr) override;
    void SetAttrRunCount(int count, unsigned attr) override;
    void NextAttrMark(int* row, int* col) override;
    void PrevAttrMark(int* row, int* col) override;
    int IsAttrMark() override;
    int IsAttrMarkAt(int row, int col) override;
    void ClearAttrMarkAt(int row, int col) override;
    void ClearAttrMark() override;
    void InsertAttrMarkColumn() override;
    void DeleteAttrMarkColumn() override;
    void ScrollAttrMarksUp() override;
    void ScrollAttrMarksDown() override;
    int NextProtectedCol() override;
    void ClearAttrMarks() override;
    void HideCursor() override;
    void ShowCursor() override;
    void BlockCursor() override;
    void LineCursor() override;
    unsigned SwapColours(unsigned attr) override;
    void SetProtectAttr(unsigned attr) override;
    unsigned GetProtectAttr() override;
    void ApplyProtectAttr() override;
    void ApplyProtectAttrDown() override;
    void ShowStatusLine() override;
    int IsTraceOn() override;
    void TraceByte(int ch) override;
    void RepaintCells(int top, int left, int bottom, int right) override;
    void RepaintCursorRow() override;
    void InsertLine() override;
    void DeleteLine() override;
    void SendUnmarkedPage() override;
    void SendUnmarkedLine() override;
    void SendPage() override;
    void SendLine() override;
    void SetFastScroll(int on) override;
    void ReportCursor() override;
    void ReportCursorDecimal() override;
    void ReverseScreenOn() override;
    void ReverseScreenOff() override;
    void SetWriteAttr(unsigned attr) override;
    const char* BrowseCsvFile() override;
    const char* BrowseXlsFile() override;
    void OpenProgress() override;
    void SetProgressRange(int low, int high) override;
    void StepProgress() override;
    void CloseProgress() override;
    void OpenInputBox(int row, int col, int width, int height, const char* text) override;
    void WritePoleDisplay(const char* text) override;
    void GetProductVersion(char* out) override;
    void SetTypingLock(int lock) override;
    int GetTypingLock() override;
    void PrintText(const char* text, int count) override;
    void CarriageReturnLineFeed() override;
    void StartField(unsigned attr) override;
    void AddressCursor(int row, int col) override;
    void PrintTextLine(const char* text, int count) override;
    void PrintField(unsigned attr, const char* text, int count) override;
    void PrintFields(const Field* fields, int count) override;
    void AddressFields(int row, int col, const Field* fields, int count) override;

    // --- Outside the interface: for the window, the menu and the tests. ---

    // The line shown at a line-store entry: 0..71 history (0 the oldest),
    // 72 + r screen row r (r = 0..25). Null outside 0..97.
    const unsigned* LineAt(int entry) const;
    // The scroll-back depth k, 0..72: how many history lines the window shows
    // above row 0. The window's scroll bar sets it (clamped to 0..72).
    int GetScrollDepth() const { return ScrollDepth; }
    // Region scrolls since the start: the line-store entries of the ring hold
    // other lines whenever it changed.
    unsigned long GetRingTurns() const { return RingTurns; }
    void SetScrollDepth(int depth);
    int IsWrapPending() const { return WrapPending; }
    int IsInsertMode() const { return InsertMode; }
    int IsFastScroll() const { return FastScroll; }
    int IsDeferredPaint() const { return DeferredPaint; }
    int IsCaretHidden() const { return CaretHidden; }  // HideCursor's flag
    int IsTabStop(int col) const;                      // 0 outside 0..135
    // The caret's cell in window coordinates, kept also while the window has
    // no focus (the window's caret is only touched while it has the focus), so
    // that a window gaining the focus puts its new caret there.
    int GetCaretRow() const { return CaretRow; }
    int GetCaretCol() const { return CaretCol; }
    // The window's state, which the window tells the buffer whenever it
    // changes; the buffer never asks the window for it, so that writing,
    // scrolling and every cursor move make no window call to learn it: the
    // keyboard focus (the window's caret exists only then, so it is touched
    // only then) and the minimised window (nothing is repainted or moved
    // then). A new buffer takes its window to have no focus and not to be
    // minimised, until the window says otherwise.
    void SetWindowFocus(int focus) { WindowFocus = focus ? 1 : 0; }
    void SetWindowMinimised(int minimised) { WindowMinimised = minimised ? 1 : 0; }
    int HasWindowFocus() const { return WindowFocus; }
    int IsWindowMinimised() const { return WindowMinimised; }
    // The colour settings changed: recolour rows 0..24 and rebuild the blank row.
    void SetDefaultAttr(unsigned attr);
    // One colour of the default attribute changed: the bits of mask become
    // bits in the default attribute and in every cell of rows 0..24 (history
    // and the spare row keep theirs, and so does a write attribute the host
    // set; one that was the default attribute stays the default attribute,
    // so that text goes on in the colours of the settings); the blank row is
    // rebuilt and the whole window repainted (also for mask 0).
    void SetDefaultColour(unsigned mask, unsigned bits);
    // The trace log of received bytes: every TraceByte appends one byte to the
    // file and flushes it. StartTrace returns 0 when the file cannot be opened.
    int StartTrace(const char* path);
    void StopTrace();

private:
    static constexpr int Lines = Screen::History + Screen::BufferRows;  // 98
    static constexpr int Cols = Screen::Cols;

    // Line store and geometry (cztscrbuf.cpp).
    // Line store: entries 0..95 (the history and rows 0..23, the lines that
    // scroll) form a ring of references that a region scroll turns by one;
    // rows 24 and 25 never scroll and keep their own lines.
    static constexpr int RingLines = Screen::History + Screen::RegionBottom + 1;  // 96
    unsigned* Entry(int entry) const {                                            // entry 0..97
        if (entry >= RingLines) return FixedLines[entry - RingLines];
        int i = RingHead + entry;
        if (i >= RingLines) i -= RingLines;
        return Ring[i];
    }
    unsigned* RowLine(int row) const {  // screen row 0..25, or null
        return static_cast<unsigned>(row) < static_cast<unsigned>(Screen::BufferRows)
                   ? Entry(Screen::History + row)
                   : nullptr;
    }
    // The cells of screen row 0..25, or null. Every line carries after its
    // cells a field span: columns line[TailFrom] up to line[TailTo] (0 <=
    // from < to <= 80) in which every cell of the line has the attribute
    // bits line[TailAttr] (TailFrom Cols: no such span known). A field only
    // moves the span: while line[TailLazy] is set, the cells in it may still
    // hold their old attribute bits (their characters are always theirs),
    // and the span's attribute is written into them when someone reads or
    // changes them, or when the span moves off them. So a field costs no more
    // than its search and the cells the span leaves, however often the host
    // sets the rest of a row, or of a field up to the next mark, to another
    // attribute (every ESC G, and every character written over a mark, sets
    // a field to the next mark).
    //
    // Cells gives the cells to a caller that may change any of them: the
    // span is written out and dropped. ReadCells (and LineAt) writes it out
    // and keeps it. Only SetFieldAttr, GetFieldAttr and WriteText work on the
    // lazy span itself (FieldCells), keeping it true.
    unsigned* Cells(int row) {
        unsigned* line = RowLine(row);
        if (line) {
            WriteOutTail(line);
            line[TailFrom] = Cols;
        }
        return line;
    }
    // Writing out the span changes no cell's meaning, so a reader may do it.
    const unsigned* ReadCells(int row) const {
        unsigned* line = RowLine(row);
        if (line) WriteOutTail(line);
        return line;
    }
    unsigned* FieldCells(int row) { return RowLine(row); }
    static void WriteOutTail(unsigned* line) {
        if (line[TailLazy]) WriteTailCells(line);
    }
    static void WriteTailCells(unsigned* line);
    // The cell at (row, col) with row 0..25 and col 0..79, or null.
    unsigned* CellPtr(int row, int col) {
        unsigned* line = Cells(row);
        return line && static_cast<unsigned>(col) < static_cast<unsigned>(Cols) ? line + col : nullptr;
    }
    const unsigned* ReadCellPtr(int row, int col) const {
        const unsigned* line = ReadCells(row);
        return line && static_cast<unsigned>(col) < static_cast<unsigned>(Cols) ? line + col : nullptr;
    }
    // Also drops the line's field span, so a line about to be blanked is
    // taken with RowLine: there is no span to write out first.
    void BlankLine(unsigned* line) const;
    // WriteText's part in keeping the field span of the line it writes
    // count cells of, from col, true (nothing to do for a line without one).
    void WriteOverTail(unsigned* line, int col, int count) {
        if (line[TailFrom] < static_cast<unsigned>(Cols)) TextOverTail(line, col, count);
    }
    void TextOverTail(unsigned* line, int col, int count);
    // WriteText's work for count >= 1 bytes of text (cztscrbuf.cpp), inlined
    // into WriteText and PrintText.
    [[gnu::always_inline]] inline void WriteRun(const unsigned char* text, int count);
    void WriteFormed(unsigned* line, const unsigned char* text, int col, int count);
    // Whether text is written on line in WriteRun's plain case: no insert or
    // protect mode, no write attribute but the default one (TextAttr 0), no
    // protected field span (a span whose attribute is not protected stays
    // true under plain text, see TextOverTail: the written cells keep the
    // span's attribute).
    int WritesPlainly(const unsigned* line) const {
        return !(InsertMode | TextAttr | ProtectMode) &&
               !(line[TailFrom] < static_cast<unsigned>(Cols) && (line[TailAttr] & Cell::Protected));
    }
    // Whether screen row 0..25 has no attribute mark on its columns.
    int RowUnmarked(int row) const {
        return (MarkMap::LowColumns(AttrMarks[row]) | MarkMap::HighColumns(AttrMarks[row])) == 0;
    }
    // The attribute bits of cell col (0..79) of line as the screen shows
    // them: a cell in the line's field span has the span's, written out or not.
    static unsigned ShownAttr(const unsigned* line, int col) {
        return col >= static_cast<int>(line[TailFrom]) && col < static_cast<int>(line[TailTo])
                   ? line[TailAttr]
                   : line[col] & Cell::AttrMask;
    }
    void PrintSegments(const unsigned char* text, int count);  // PrintText's general case
    void PrintTextLineByCalls(const char* text, int count);    // PrintTextLine's general case
    // The cursor cell's mark cleared and the field to its left extended over
    // it (the ground state's test of a marked cell, after the test).
    void JoinFieldToLeft();
    // The one-pass forms of PrintField and StartField (cztscrbuf_marks.cpp),
    // and their row repaint and caret placement: the cursor row repainted,
    // and the caret placed unless in fast scroll's deferred phase (a field's
    // UpdateCursor, a field's text).
    [[gnu::always_inline]] inline int PrintFieldOnePass(unsigned attr, const char* text, int count,
                                                        unsigned* line);
    [[gnu::always_inline]] inline int StartFieldOnePass(unsigned attr, unsigned* line);
    void FinishFields() {
        const int row = CursorRow;  // always 0..25: shown when above 25 - k
        if (row < Screen::Rows - ScrollDepth)
            Window->Invalidate(row + ScrollDepth, 0, row + ScrollDepth + 1, Cols);
        if (!DeferredPaint) FollowCaret();
    }
    [[gnu::always_inline]] inline void FieldRun(const Field* fields, int count);  // PrintFields' work
    // SetFieldAttr without the repaint: the field's end (the next marked
    // column or 80; the cursor column at 80).
    int SetField(unsigned attr);
    // The cells of line from col up to end (0 <= col < end <= 80) become its
    // field span, of attribute attr (SetFieldAttr's step): cells that leave
    // the old span get its attribute first. Nothing changes when the span
    // already covers them with attr.
    static void BecomeSpan(unsigned* line, int col, int end, unsigned attr) {
        const int from = static_cast<int>(line[TailFrom]);
        const int to = static_cast<int>(line[TailTo]);
        if (from <= col && end <= to && line[TailAttr] == attr) return;
        if (from < Cols && line[TailLazy]) LeaveSpan(line, col, end);
        line[TailFrom] = static_cast<unsigned>(col);
        line[TailTo] = static_cast<unsigned>(end);
        line[TailAttr] = attr;
        line[TailLazy] = 1;
    }
    // The cells of the lazy span outside col..end-1 get its attribute.
    static void LeaveSpan(unsigned* line, int col, int end);
    // SetField's work for the field col..end-1 (0 <= col < end <= 80) of
    // line, attr its attribute bits: a field inside the span with the span's
    // attribute changes nothing; one with the span's attribute that meets or
    // overlaps it joins it; any other becomes the span.
    [[gnu::always_inline]] static void SpanField(unsigned* line, int col, int end, unsigned attr) {
        const int from = static_cast<int>(line[TailFrom]);
        const int to = static_cast<int>(line[TailTo]);
        if (line[TailAttr] == attr && from <= end && col <= to && from < Cols) {
            if (from <= col && end <= to) return;  // the span has the field already
            line[TailFrom] = static_cast<unsigned>(from < col ? from : col);
            line[TailTo] = static_cast<unsigned>(to > end ? to : end);
            line[TailLazy] = 1;
            return;
        }
        BecomeSpan(line, col, end, attr);
    }
    // Columns col..right-1 (0 <= col < right <= 80) of the cursor row asked
    // of the window: of InvalidateScreenRows's clipping only the test of the
    // rows shown is left (SetFieldAttr's repaint, for every field).
    void RepaintField(int col, int right) {
        if (IsRowShown(CursorRow))
            Window->Invalidate(CursorRow + ScrollDepth, col, CursorRow + ScrollDepth + 1, right);
    }
    void Wrap();
    // The relative moves' first step: a pending wrap is done (see Backspace).
    void WrapIfPending() {
        if (WrapPending) {
            Wrap();
            WrapPending = 0;
        }
    }
    void ScrollRegionUp(int windowScrollsNow);
    // Its parts: the ring turned by one with the freed line (row 23) blank,
    // and the window's pixels moved (without the minimised test).
    [[gnu::always_inline]] inline void TurnRing();
    [[gnu::always_inline]] inline void MoveRegionPixels();
    void ChangeScrollDepth(int depth);  // the buffer moves k itself: clamp, repaint when it changed
    int IsRowShown(int row) const { return row >= 0 && row < Screen::Rows - ScrollDepth; }
    // Screen rows top..bottom-1, columns left..right-1, clipped to the rows shown, as window rows.
    void InvalidateScreenRows(int top, int left, int bottom, int right);

    // Cursor (cztscrbuf_cursor.cpp).
    // The caret goes to the cursor's cell in window coordinates (row + k) when
    // that window row is within 0..25. The members CaretRow / CaretCol keep
    // that cell even while the window has no focus, so that a window gaining
    // the focus can put its new caret there; the window's caret is only
    // touched while the window has the focus (the caret exists only then).
    void FollowCaret() {
        if (MoveCaretToCursorCell() && WindowFocus) Window->PlaceCaret(CaretRow, CaretCol);
    }
    // CaretRow / CaretCol become the cursor's cell when it is on the window;
    // 0 when it is not (the caret keeps its cell).
    int MoveCaretToCursorCell() {
        const int windowRow = CursorRow + ScrollDepth;
        if (windowRow > Screen::BufferRows - 1) return 0;
        CaretRow = windowRow;
        CaretCol = CursorCol;
        return 1;
    }
    // SetCursorPos's rules, here so that the buffer's own moves (the cursor
    // movements, LineFeed, the wrap, the region scroll) are inlined instead of
    // going through the virtual call once more.
    void MoveCursor(int row, int col) {
        if (row < 0) row = 0;
        if (col < 0) col = 0;
        if (col > Cols) col = Cols;
        if (row > Screen::StatusRow) row = OverflowRow();
        CursorRow = row;
        CursorCol = col;
        if (!DeferredPaint) FollowCaret();
    }
    int OverflowRow();  // for a row past 24: the overflow message; answers row 23

    // Cells (cztscrbuf_cells.cpp): a run of a row from col to the row end, for the
    // operations "from (row, col) to column 79". Null for a row outside 0..25 or
    // a column outside 0..80 (80 is a run of no cells).
    unsigned* RunStart(int row, int col, int* length);
    template <class Change>
    void ChangeUnprotected(int row, int col, Change change);
    // Cells col..col+n-1 of line (a row of Store, col 0..80, n at most 80 - col)
    // get the attribute bits attr, characters kept.
    static void AttributeCells(unsigned* line, int col, int n, unsigned attr);

    // Marks (cztscrbuf_marks.cpp).
    int MarkAt(int row, int pos) const;  // 0 outside rows 0..25 / positions 0..135
    int CursorMark() const {             // the cursor cell's mark: the cursor is always within the map
        return (AttrMarks[CursorRow][CursorCol >> 3] >> (CursorCol & 7)) & 1;
    }
    void PutMark(int row, int pos, int on);

    // Replies (cztscrbuf_replies.cpp).
    char* ReplyTarget() { return ReplyBusy ? NestedReply : ReplyBuffer; }
    void SendReply(const char* bytes, int count);  // to the owner's SendToHost, in one call
    int PutRowChars(char* out, int row, int lastCol, int unmarkedOnly) const;

    CZtTVwWin* Window;
    unsigned* Ring[RingLines] = {};  // the scrolling lines; entry 0 (the oldest history line) at RingHead
    unsigned* FixedLines[2] = {};    // rows 24 and 25
    int RingHead = 0;
    unsigned BlankRow[Cols] = {};
    static constexpr int TailFrom = Cols;  // see Cells
    static constexpr int TailAttr = Cols + 1;
    static constexpr int TailLazy = Cols + 2;
    static constexpr int TailTo = Cols + 3;
    static constexpr int LineSize = Cols + 4;          // the cells and the field span, a 16-byte multiple
    alignas(16) unsigned Store[Lines][LineSize] = {};  // the 98 lines, one block, allocated with the buffer

    int CursorRow = 0;  // always 0..25
    int CursorCol = 0;  // always 0..80
    int WrapPending = 0;
    int InsertMode = 0;
    unsigned ProtectMode = 0;  // 0 or Cell::Protected
    unsigned ProtectAttr = Cell::Protected;
    unsigned DefaultAttr = 0;
    unsigned WriteAttr = 0;  // as set (GetWriteAttr)
    // The write attribute as the written cells take it: 0 (the cells keep
    // their attributes) while it is the default attribute. The default
    // attribute stands for the plain text of the settings' colours, whose
    // cells already carry those colours; writing it over them would wipe the
    // attribute of the field they lie in (reverse, dim, blink, underline,
    // blank), as the default colours, whose attribute is 0, never do.
    unsigned TextAttr = 0;
    int FastScroll = 0;
    unsigned short FastScrollCount = 0;
    int DeferredPaint = 0;
    int ScrollDepth = 0;  // always 0..72
    unsigned long RingTurns = 0;
    int CaretHidden = 0;
    int WindowFocus = 0;      // told by the window: SetWindowFocus
    int WindowMinimised = 0;  // told by the window: SetWindowMinimised
    int TypingLock = 0;
    int ReplyBusy = 0;  // a reply is being handed to the owner
    std::FILE* TraceFile = nullptr;
    char BrowsePath[260] = {};
    char NestedReply[Screen::ReplySize] = {};
};
