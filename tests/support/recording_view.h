// A view that records every call as one line of text ("WriteText 3 ABC",
// "CarriageReturn", "SetCursorRow 4", "SetFieldAttr 0x100"), for tests where
// the order of view calls is the behaviour.
//
// It also keeps a small model, enough for the emulator's own logic:
//   - a cursor: WriteText advances the column (up to 80; a write that starts at
//     column 80 first wraps to column 0 of the next row), SetCursorPos / Row /
//     Col set it, CarriageReturn, LineFeed, the cursor moves and CursorHome /
//     ClearScreen move it plainly (rows 0..23 for LineFeed and CursorUp);
//   - the cells of rows 0..25: WriteText puts characters, SetCellAt / PutCellAt
//     whole cells, GetCellAt / GetCharAt / GetAttrAt read them;
//   - attribute marks (SetAttrMark, ClearAttrMark, ClearAttrMarks, IsAttrMark,
//     IsAttrMarkAt, SetMarkAt for the test's own set-up);
//   - settable answers: TraceOn, DefaultAttr, WriteAttr, FieldAttr.
// Everything else is only recorded. Queries (Get*, Is*, PrevTabStop, ...) are
// recorded only when LogQueries is set; Quiet records nothing (benchmarks).
// The operations that stand for a sequence of others (PrintText,
// CarriageReturnLineFeed, StartField, AddressCursor, PrintTextLine,
// PrintField, PrintFields, AddressFields) are NullView's: they make that
// sequence, so they are recorded as the calls they stand for.
#pragma once

#include <string>
#include <vector>

#include "support/null_view.h"

class RecordingView : public NullView {
public:
    explicit RecordingView(ViewOwner* owner = nullptr);

    // --- The record ---
    std::vector<std::string> Calls;
    bool LogQueries = false;
    bool Quiet = false;
    std::vector<std::string> Take();  // the calls so far; the record starts again empty

    // --- The model ---
    int Row = 0;
    int Col = 0;
    int TraceOn = 0;
    unsigned DefaultAttr = 0;
    unsigned WriteAttr = 0;
    unsigned FieldAttr = 0;
    unsigned ProtectAttr = Cell::Protected;
    int TypingLock = 0;
    std::string ChosenFile;  // what BrowseCsvFile and BrowseXlsFile return ("": cancelled)
    unsigned Cells[Screen::BufferRows][Screen::Cols] = {};
    bool Marks[Screen::BufferRows][Screen::Cols + 1] = {};

    void SetMarkAt(int row, int col, bool on = true);
    unsigned CellAt(int row, int col) const;
    std::string RowText(int row) const;  // the characters of a row, NUL shown as space

    // --- CZtTVw: every operation but the sequences ---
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

private:
    void Log(const char* format, ...);
    void LogQuery(const char* format, ...);
    unsigned* CellPtr(int row, int col);
    bool* MarkPtr(int row, int col);
};
