#include "support/recording_view.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
// Text as it appears in the record: printable ASCII as is, every other byte
// as \xHH.
std::string Escaped(const char* text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        // The cast keeps a high byte positive. As a signed char, 0x80 would be negative, pass for
        // a control character and print as FFFFFF80.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            // An escape takes four characters and the terminating NUL, as in \x1B.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

// A null pointer gives an empty string, so callers can pass the result straight to a %s format.
std::string Text(const char* text) {
    return text ? Escaped(text, static_cast<int>(std::strlen(text))) : "";
}
}  // namespace

RecordingView::RecordingView(ViewOwner* owner) : NullView(owner) {}

// The swap hands over the lines without copying them and leaves Calls empty, so a test can check
// one step at a time.
std::vector<std::string> RecordingView::Take() {
    std::vector<std::string> calls;
    calls.swap(Calls);
    return calls;
}

void RecordingView::Log(const char* format, ...) {
    if (Quiet) return;
    // vsnprintf cuts a line at 511 characters. A text of 200 high bytes needs 800 for its escapes
    // alone, so two long texts that differ only near the end can give equal lines.
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    Calls.emplace_back(line);
}

void RecordingView::LogQuery(const char* format, ...) {
    // Quiet wins over LogQueries. Queries are left out by default so that a test of the actions
    // does not depend on how often the caller reads state.
    if (Quiet || !LogQueries) return;
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    Calls.emplace_back(line);
}

// Gives null outside the cell array. Column 80 is a valid cursor position but has no cell, so it
// is refused here.
unsigned* RecordingView::CellPtr(int row, int col) {
    if (row < 0 || row >= Screen::BufferRows || col < 0 || col >= Screen::Cols) return nullptr;
    return &Cells[row][col];
}

bool* RecordingView::MarkPtr(int row, int col) {
    // Marks has one column more than Cells, hence > and not >= for the column: a mark can be set
    // while the cursor stands at column 80.
    if (row < 0 || row >= Screen::BufferRows || col < 0 || col > Screen::Cols) return nullptr;
    return &Marks[row][col];
}

void RecordingView::SetMarkAt(int row, int col, bool on) {
    if (bool* m = MarkPtr(row, col)) *m = on;
}

// Outside the array the answer is 0, so GetChar and GetCell with the cursor at column 80 read an
// empty cell.
unsigned RecordingView::CellAt(int row, int col) const {
    if (row < 0 || row >= Screen::BufferRows || col < 0 || col >= Screen::Cols) return 0;
    return Cells[row][col];
}

// The result has 80 characters whatever the row; a row outside the array comes out as spaces.
std::string RecordingView::RowText(int row) const {
    std::string out;
    for (int col = 0; col < Screen::Cols; ++col) {
        const unsigned c = CellAt(row, col) & Cell::CharMask;
        out += c ? static_cast<char>(c) : ' ';
    }
    return out;
}

// --- Text and cursor ---

void RecordingView::SetTitle(const char* text) {
    Log("SetTitle %s", Text(text).c_str());
}

void RecordingView::WriteText(const char* text, int count) {
    // Quiet is tested here as well as in Log, because the arguments would otherwise be escaped
    // before Log could refuse them.
    if (!Quiet) Log("WriteText %d %s", count, text && count > 0 ? Escaped(text, count).c_str() : "");
    if (!text || count <= 0) return;
    // The wrap waits for the next write: after filling a row the cursor stays at column 80. From
    // row 4, column 80, writing AB puts it in row 5, columns 0 and 1. In the bottom row of the
    // region the row stays the same and its start is overwritten, since the model does not scroll.
    if (Col >= Screen::Cols) {
        Col = 0;
        if (Row < Screen::RegionBottom) ++Row;
    }
    // Text past the last column is dropped, not wrapped. ABCD written at column 78 stores A and B
    // and leaves Col at 80.
    for (int i = 0; i < count && Col < Screen::Cols; ++i, ++Col) {
        // Only the character bits are replaced, so the cell keeps its attribute. The cast stops a
        // high character from spreading sign bits into that attribute.
        if (unsigned* cell = CellPtr(Row, Col)) {
            *cell = (*cell & Cell::AttrMask) | static_cast<unsigned char>(text[i]);
        }
    }
    // Col is a public field, so a test can make it negative; a short write from there would leave
    // it below 0.
    if (Col < 0) Col = 0;
}

// Answers 1 at once, so the caller goes on without waiting for a user.
int RecordingView::ShowMessage(const char* text, const char* caption, unsigned type) {
    Log("ShowMessage \"%s\" \"%s\" 0x%X", Text(text).c_str(), Text(caption).c_str(), type);
    return 1;
}

void RecordingView::SetHostName(const char* host) {
    Log("SetHostName %s", Text(host).c_str());
}
void RecordingView::DeleteCharsInRange(int endCol, int count) {
    Log("DeleteCharsInRange %d %d", endCol, count);
}
void RecordingView::DeleteChars(int count) {
    Log("DeleteChars %d", count);
}
void RecordingView::Beep() {
    Log("Beep");
}

// Stops at column 0, unlike CursorLeft, which goes round to the last column of the same row.
void RecordingView::Backspace() {
    Log("Backspace");
    if (Col > 0) --Col;
}

void RecordingView::TabForward() {
    Log("TabForward");
    // Stops are fixed at multiples of 8: column 5 goes to 8, and 8 goes to 16. From 72 on there is
    // no further stop, so the cursor goes to column 79.
    Col = Col < 72 ? (Col / 8 + 1) * 8 : Screen::Cols - 1;
}

void RecordingView::LineFeed() {
    Log("LineFeed");
    // At the bottom of the region, or below it, the row does not change and no cells scroll.
    if (Row < Screen::RegionBottom) ++Row;
}

void RecordingView::CursorUp() {
    Log("CursorUp");
    // From row 0 the cursor goes round to the bottom of the region, not to the status row.
    Row = Row > 0 ? Row - 1 : Screen::RegionBottom;
}

void RecordingView::CursorRight() {
    Log("CursorRight");
    // Can reach column 80, where the next WriteText wraps first.
    if (Col < Screen::Cols) ++Col;
}

void RecordingView::CursorHome() {
    Log("CursorHome");
    Row = Col = 0;
}

void RecordingView::CursorLeft() {
    Log("CursorLeft");
    Col = Col > 0 ? Col - 1 : Screen::Cols - 1;
}

void RecordingView::CarriageReturn() {
    Log("CarriageReturn");
    Col = 0;
}

void RecordingView::InsertModeOn() {
    Log("InsertModeOn");
}
void RecordingView::InsertModeOff() {
    Log("InsertModeOff");
}
void RecordingView::ProtectModeOn() {
    Log("ProtectModeOn");
}
void RecordingView::ProtectModeOff() {
    Log("ProtectModeOff");
}
void RecordingView::SetTabStop() {
    Log("SetTabStop");
}
void RecordingView::ClearTabStop() {
    Log("ClearTabStop");
}
void RecordingView::ClearAllTabStops() {
    Log("ClearAllTabStops");
}

int RecordingView::PrevTabStop(int col) {
    LogQuery("PrevTabStop %d", col);
    // Uses the same fixed stops as TabForward, whatever SetTabStop and ClearTabStop were told.
    // Column 17 gives 16, 16 gives 8, and 8 or less gives 0.
    return col > 8 ? (col - 1) / 8 * 8 : 0;
}

// --- Cells ---

void RecordingView::FillCharToProtected(unsigned ch) {
    Log("FillCharToProtected 0x%X", ch);
}
void RecordingView::SetAttrUnprotectedAt(int row, int col, unsigned attr) {
    Log("SetAttrUnprotectedAt %d %d 0x%X", row, col, attr);
}
void RecordingView::SetCharUnprotected(unsigned ch) {
    Log("SetCharUnprotected 0x%X", ch);
}
void RecordingView::SetCharUnprotectedAt(int row, int col, unsigned ch) {
    Log("SetCharUnprotectedAt %d %d 0x%X", row, col, ch);
}
void RecordingView::SetCellUnprotected(unsigned cell) {
    Log("SetCellUnprotected 0x%X", cell);
}
void RecordingView::SetCellUnprotectedAt(int row, int col, unsigned cell) {
    Log("SetCellUnprotectedAt %d %d 0x%X", row, col, cell);
}
void RecordingView::SetAttrScreen(unsigned attr) {
    Log("SetAttrScreen 0x%X", attr);
}
void RecordingView::SetCharScreen(unsigned ch) {
    Log("SetCharScreen 0x%X", ch);
}

void RecordingView::ClearScreen() {
    Log("ClearScreen");
    // Only the cursor is reset. Cells and Marks keep their contents, so a later read still finds
    // the old text.
    Row = Col = 0;
}

void RecordingView::SetCellToEol(unsigned cell) {
    Log("SetCellToEol 0x%X", cell);
}
void RecordingView::SetCellToEolAt(int row, int col, unsigned cell) {
    Log("SetCellToEolAt %d %d 0x%X", row, col, cell);
}

unsigned RecordingView::GetDefaultAttr() {
    LogQuery("GetDefaultAttr");
    return DefaultAttr;
}

unsigned RecordingView::GetWriteAttr() {
    LogQuery("GetWriteAttr");
    return WriteAttr;
}

void RecordingView::FillScreen(unsigned cell) {
    Log("FillScreen 0x%X", cell);
}
void RecordingView::TabToUnprotected() {
    Log("TabToUnprotected");
}

unsigned RecordingView::GetFieldAttr() {
    LogQuery("GetFieldAttr");
    // The answer is what the test put in FieldAttr; SetFieldAttr is recorded but does not change
    // it.
    return FieldAttr;
}

void RecordingView::SetAttrAt(int row, int col, unsigned attr) {
    Log("SetAttrAt %d %d 0x%X", row, col, attr);
}
void RecordingView::SetAttrRun(unsigned attr, int count) {
    Log("SetAttrRun 0x%X %d", attr, count);
}
void RecordingView::SetAttr(unsigned attr) {
    Log("SetAttr 0x%X", attr);
}
void RecordingView::SetChar(unsigned ch) {
    Log("SetChar 0x%X", ch);
}
void RecordingView::SetCharAt(int row, int col, unsigned ch) {
    Log("SetCharAt %d %d 0x%X", row, col, ch);
}
void RecordingView::SetCell(unsigned cell) {
    Log("SetCell 0x%X", cell);
}

void RecordingView::SetCellAt(int row, int col, unsigned cell) {
    Log("SetCellAt %d %d 0x%X", row, col, cell);
    // Replaces character and attribute together, unlike WriteText. The call is recorded even when
    // the position has no cell.
    if (unsigned* c = CellPtr(row, col)) *c = cell;
}

void RecordingView::InsertCellInRange(int endCol, unsigned ch) {
    Log("InsertCellInRange %d 0x%X", endCol, ch);
}
void RecordingView::InsertCell(unsigned ch) {
    Log("InsertCell 0x%X", ch);
}

unsigned RecordingView::GetChar() {
    LogQuery("GetChar");
    return CellAt(Row, Col) & Cell::CharMask;
}

unsigned RecordingView::GetCharAt(int row, int col) {
    LogQuery("GetCharAt %d %d", row, col);
    return CellAt(row, col) & Cell::CharMask;
}

unsigned RecordingView::GetAttrAt(int row, int col) {
    LogQuery("GetAttrAt %d %d", row, col);
    return CellAt(row, col) & Cell::AttrMask;
}

unsigned RecordingView::GetCell() {
    LogQuery("GetCell");
    return CellAt(Row, Col);
}

unsigned RecordingView::GetCellAt(int row, int col) {
    LogQuery("GetCellAt %d %d", row, col);
    return CellAt(row, col);
}

void RecordingView::PutCell(const unsigned* cell) {
    // A null pointer is recorded as 0. The model is left alone here, while PutCellAt does store
    // the cell.
    Log("PutCell 0x%X", cell ? *cell : 0u);
}

void RecordingView::PutCellAt(int row, int col, const unsigned* cell) {
    Log("PutCellAt %d %d 0x%X", row, col, cell ? *cell : 0u);
    if (unsigned* c = CellPtr(row, col); c && cell) *c = *cell;
}

int RecordingView::GetCursorRow() {
    LogQuery("GetCursorRow");
    return Row;
}

int RecordingView::GetCursorCol() {
    LogQuery("GetCursorCol");
    return Col;
}

void RecordingView::UpdateCursor() {
    Log("UpdateCursor");
}

// The cursor model keeps the bounds of the real view: rows 0..25, columns
// 0..80, and SetCursorPos takes a row past 24 as row 23.
void RecordingView::SetCursorPos(int row, int col) {
    Log("SetCursorPos %d %d", row, col);
    // Row 24 is accepted, but 25 becomes 23. SetCursorRow clamps at the spare row instead, so
    // through it the cursor can stand on row 25.
    Row = row < 0 ? 0 : (row > Screen::StatusRow ? Screen::RegionBottom : row);
    Col = col < 0 ? 0 : (col > Screen::Cols ? Screen::Cols : col);
}

void RecordingView::ReplaceAttrAt(int row, int col, unsigned attr, unsigned mask) {
    Log("ReplaceAttrAt %d %d 0x%X 0x%X", row, col, attr, mask);
}
void RecordingView::SetReverseAt(int row, int col) {
    Log("SetReverseAt %d %d", row, col);
}

void RecordingView::SetCursorRow(int row) {
    Log("SetCursorRow %d", row);
    Row = row < 0 ? 0 : (row > Screen::SpareRow ? Screen::SpareRow : row);
}

void RecordingView::SetCursorCol(int col) {
    Log("SetCursorCol %d", col);
    Col = col < 0 ? 0 : (col > Screen::Cols ? Screen::Cols : col);
}

// --- Attribute marks ---

void RecordingView::SetAttrMark() {
    Log("SetAttrMark");
    // Marks the cursor's own position, which may be column 80.
    SetMarkAt(Row, Col, true);
}

void RecordingView::SetFieldAttr(unsigned attr) {
    Log("SetFieldAttr 0x%X", attr);
}

void RecordingView::WriteTextAt(int row, int col, int count, const char* text) {
    // Recorded only: neither Cells nor the cursor changes, so a later GetCharAt does not see this
    // text.
    Log("WriteTextAt %d %d %d %s", row, col, count, text && count > 0 ? Escaped(text, count).c_str() : "");
}

void RecordingView::SetAttrRunAt(int row, int col, int count, unsigned attr) {
    Log("SetAttrRunAt %d %d %d 0x%X", row, col, count, attr);
}
void RecordingView::SetAttrRunCount(int count, unsigned attr) {
    Log("SetAttrRunCount %d 0x%X", count, attr);
}

void RecordingView::NextAttrMark(int* row, int* col) {
    LogQuery("NextAttrMark %d %d", row ? *row : 0, col ? *col : 0);
    if (!row || !col) return;
    // The search starts one column on, so a mark under the given position is not found again. With
    // marks at 10 and 20, column 10 gives 20 and column 20 gives 80, which means no further mark.
    // The row is never changed.
    int c = *col + 1;
    while (c < Screen::Cols && !(MarkPtr(*row, c) && *MarkPtr(*row, c))) ++c;
    *col = c < Screen::Cols ? c : Screen::Cols;
}

void RecordingView::PrevAttrMark(int* row, int* col) {
    LogQuery("PrevAttrMark %d %d", row ? *row : 0, col ? *col : 0);
    if (!row || !col) return;
    // With marks at 10 and 20, column 20 gives 10 and column 10 gives 0. The result 0 does not
    // tell a mark there from no mark at all; IsAttrMarkAt does.
    int c = *col > 0 ? *col - 1 : 0;
    while (c > 0 && !(MarkPtr(*row, c) && *MarkPtr(*row, c))) --c;
    *col = c;
}

int RecordingView::IsAttrMark() {
    LogQuery("IsAttrMark");
    const bool* m = MarkPtr(Row, Col);
    // A cursor position outside the mark array counts as unmarked.
    return m && *m ? 1 : 0;
}

int RecordingView::IsAttrMarkAt(int row, int col) {
    LogQuery("IsAttrMarkAt %d %d", row, col);
    const bool* m = MarkPtr(row, col);
    return m && *m ? 1 : 0;
}

void RecordingView::ClearAttrMarkAt(int row, int col) {
    Log("ClearAttrMarkAt %d %d", row, col);
    SetMarkAt(row, col, false);
}

void RecordingView::ClearAttrMark() {
    Log("ClearAttrMark");
    SetMarkAt(Row, Col, false);
}

// Recorded only, like the three calls after it: marks in the model stay where they are, so a test
// that needs them moved sets them with SetMarkAt.
void RecordingView::InsertAttrMarkColumn() {
    Log("InsertAttrMarkColumn");
}
void RecordingView::DeleteAttrMarkColumn() {
    Log("DeleteAttrMarkColumn");
}
void RecordingView::ScrollAttrMarksUp() {
    Log("ScrollAttrMarksUp");
}
void RecordingView::ScrollAttrMarksDown() {
    Log("ScrollAttrMarksDown");
}

int RecordingView::NextProtectedCol() {
    LogQuery("NextProtectedCol");
    // The model does not track protection, so the answer is the column past the last one.
    return Screen::Cols;
}

void RecordingView::ClearAttrMarks() {
    Log("ClearAttrMarks");
    // Clears the extra column 80 too.
    std::memset(Marks, 0, sizeof Marks);
}

// --- Caret, protect attribute, status line, trace ---

void RecordingView::HideCursor() {
    Log("HideCursor");
}
void RecordingView::ShowCursor() {
    Log("ShowCursor");
}
void RecordingView::BlockCursor() {
    Log("BlockCursor");
}
void RecordingView::LineCursor() {
    Log("LineCursor");
}

unsigned RecordingView::SwapColours(unsigned attr) {
    LogQuery("SwapColours 0x%X", attr);
    // The result is built from the two colour indexes alone; other bits of attr are not carried
    // over.
    return Cell::Fore(Cell::BackIndex(attr)) | Cell::Back(Cell::ForeIndex(attr));
}

void RecordingView::SetProtectAttr(unsigned attr) {
    Log("SetProtectAttr 0x%X", attr);
    // Kept for GetProtectAttr only; the cells do not change, not even in ApplyProtectAttr.
    ProtectAttr = attr;
}

unsigned RecordingView::GetProtectAttr() {
    LogQuery("GetProtectAttr");
    return ProtectAttr;
}

void RecordingView::ApplyProtectAttr() {
    Log("ApplyProtectAttr");
}
void RecordingView::ApplyProtectAttrDown() {
    Log("ApplyProtectAttrDown");
}
void RecordingView::ShowStatusLine() {
    Log("ShowStatusLine");
}

int RecordingView::IsTraceOn() {
    LogQuery("IsTraceOn");
    return TraceOn;
}

void RecordingView::TraceByte(int ch) {
    // The mask keeps a negative value to two digits: -1 is recorded as 0xFF.
    Log("TraceByte 0x%02X", static_cast<unsigned>(ch) & 0xFFu);
}

void RecordingView::RepaintCells(int top, int left, int bottom, int right) {
    Log("RepaintCells %d %d %d %d", top, left, bottom, right);
}
void RecordingView::RepaintCursorRow() {
    Log("RepaintCursorRow");
}
// Recorded only, as is DeleteLine: the rows in Cells do not move.
void RecordingView::InsertLine() {
    Log("InsertLine");
}
void RecordingView::DeleteLine() {
    Log("DeleteLine");
}

// --- Replies, modes, local services ---

void RecordingView::SendUnmarkedPage() {
    Log("SendUnmarkedPage");
}
void RecordingView::SendUnmarkedLine() {
    Log("SendUnmarkedLine");
}
void RecordingView::SendPage() {
    Log("SendPage");
}
void RecordingView::SendLine() {
    Log("SendLine");
}
void RecordingView::SetFastScroll(int on) {
    Log("SetFastScroll %d", on);
}
void RecordingView::ReportCursor() {
    Log("ReportCursor");
}
void RecordingView::ReportCursorDecimal() {
    Log("ReportCursorDecimal");
}
void RecordingView::ReverseScreenOn() {
    Log("ReverseScreenOn");
}
void RecordingView::ReverseScreenOff() {
    Log("ReverseScreenOff");
}

void RecordingView::SetWriteAttr(unsigned attr) {
    Log("SetWriteAttr 0x%X", attr);
    // Later GetWriteAttr calls return this value, but WriteText does not apply it to the cells it
    // fills.
    WriteAttr = attr;
}

const char* RecordingView::BrowseCsvFile() {
    Log("BrowseCsvFile");
    // The pointer refers to ChosenFile's own storage, so it holds only until the test changes that
    // string or the view is destroyed.
    return ChosenFile.c_str();
}

const char* RecordingView::BrowseXlsFile() {
    Log("BrowseXlsFile");
    return ChosenFile.c_str();
}

void RecordingView::OpenProgress() {
    Log("OpenProgress");
}
void RecordingView::SetProgressRange(int low, int high) {
    Log("SetProgressRange %d %d", low, high);
}
void RecordingView::StepProgress() {
    Log("StepProgress");
}
void RecordingView::CloseProgress() {
    Log("CloseProgress");
}

void RecordingView::OpenInputBox(int row, int col, int width, int height, const char* text) {
    Log("OpenInputBox %d %d %d %d %s", row, col, width, height, Text(text).c_str());
}

void RecordingView::WritePoleDisplay(const char* text) {
    Log("WritePoleDisplay %s", Text(text).c_str());
}

void RecordingView::GetProductVersion(char* out) {
    LogQuery("GetProductVersion");
    // The caller's buffer must have room for four bytes, the NUL included.
    if (out) std::strcpy(out, "4.0");
}

void RecordingView::SetTypingLock(int lock) {
    Log("SetTypingLock %d", lock);
    // Stored as given and handed back by GetTypingLock; the other methods here do not look at it.
    TypingLock = lock;
}

int RecordingView::GetTypingLock() {
    LogQuery("GetTypingLock");
    return TypingLock;
}
