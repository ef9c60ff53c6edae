// NullView: a view that does nothing. Every operation is a no-op, and every
// query answers as an empty screen would: 0 for the cursor, the cells and the
// attributes, no attribute mark (NextAttrMark gives column 80, PrevAttrMark
// column 0), no protected cell (NextProtectedCol 80), no tab stop (PrevTabStop
// 0), no file chosen (""), no product version (""), message boxes answered 0.
// A test double derives from it and overrides only what it records or needs. The operations that stand for a
// sequence of others (PrintText, CarriageReturnLineFeed, StartField, AddressCursor, PrintTextLine,
// PrintField, PrintFields, AddressFields) make that sequence through the
// view, so that a double which overrides WriteText, say, sees the text of a
// PrintText too.
#pragma once

#include "view/cztvw.h"

class NullView : public CZtTVw {
public:
    explicit NullView(ViewOwner* owner = nullptr) : CZtTVw(owner) {}

    void SetTitle(const char*) override {}
    void WriteText(const char*, int) override {}
    int ShowMessage(const char*, const char*, unsigned) override { return 0; }
    void SetHostName(const char*) override {}
    void DeleteCharsInRange(int, int) override {}
    void DeleteChars(int) override {}
    void Beep() override {}
    void Backspace() override {}
    void TabForward() override {}
    void LineFeed() override {}
    void CursorUp() override {}
    void CursorRight() override {}
    void CursorHome() override {}
    void CursorLeft() override {}
    void CarriageReturn() override {}
    void InsertModeOn() override {}
    void InsertModeOff() override {}
    void ProtectModeOn() override {}
    void ProtectModeOff() override {}
    void SetTabStop() override {}
    void ClearTabStop() override {}
    void ClearAllTabStops() override {}
    int PrevTabStop(int) override { return 0; }
    void FillCharToProtected(unsigned) override {}
    void SetAttrUnprotectedAt(int, int, unsigned) override {}
    void SetCharUnprotected(unsigned) override {}
    void SetCharUnprotectedAt(int, int, unsigned) override {}
    void SetCellUnprotected(unsigned) override {}
    void SetCellUnprotectedAt(int, int, unsigned) override {}
    void SetAttrScreen(unsigned) override {}
    void SetCharScreen(unsigned) override {}
    void ClearScreen() override {}
    void SetCellToEol(unsigned) override {}
    void SetCellToEolAt(int, int, unsigned) override {}
    unsigned GetDefaultAttr() override { return 0; }
    unsigned GetWriteAttr() override { return 0; }
    void FillScreen(unsigned) override {}
    void TabToUnprotected() override {}
    unsigned GetFieldAttr() override { return 0; }
    void SetAttrAt(int, int, unsigned) override {}
    void SetAttrRun(unsigned, int) override {}
    void SetAttr(unsigned) override {}
    void SetChar(unsigned) override {}
    void SetCharAt(int, int, unsigned) override {}
    void SetCell(unsigned) override {}
    void SetCellAt(int, int, unsigned) override {}
    void InsertCellInRange(int, unsigned) override {}
    void InsertCell(unsigned) override {}
    unsigned GetChar() override { return 0; }
    unsigned GetCharAt(int, int) override { return 0; }
    unsigned GetAttrAt(int, int) override { return 0; }
    unsigned GetCell() override { return 0; }
    unsigned GetCellAt(int, int) override { return 0; }
    void PutCell(const unsigned*) override {}
    void PutCellAt(int, int, const unsigned*) override {}
    int GetCursorRow() override { return 0; }
    int GetCursorCol() override { return 0; }
    void UpdateCursor() override {}
    void SetCursorPos(int, int) override {}
    void ReplaceAttrAt(int, int, unsigned, unsigned) override {}
    void SetReverseAt(int, int) override {}
    void SetCursorRow(int) override {}
    void SetCursorCol(int) override {}
    void SetAttrMark() override {}
    void SetFieldAttr(unsigned) override {}
    void WriteTextAt(int, int, int, const char*) override {}
    void SetAttrRunAt(int, int, int, unsigned) override {}
    void SetAttrRunCount(int, unsigned) override {}
    void NextAttrMark(int*, int* col) override {
        if (col) *col = Screen::Cols;
    }
    void PrevAttrMark(int*, int* col) override {
        if (col) *col = 0;
    }
    int IsAttrMark() override { return 0; }
    int IsAttrMarkAt(int, int) override { return 0; }
    void ClearAttrMarkAt(int, int) override {}
    void ClearAttrMark() override {}
    void InsertAttrMarkColumn() override {}
    void DeleteAttrMarkColumn() override {}
    void ScrollAttrMarksUp() override {}
    void ScrollAttrMarksDown() override {}
    int NextProtectedCol() override { return Screen::Cols; }
    void ClearAttrMarks() override {}
    void HideCursor() override {}
    void ShowCursor() override {}
    void BlockCursor() override {}
    void LineCursor() override {}
    unsigned SwapColours(unsigned) override { return 0; }
    void SetProtectAttr(unsigned) override {}
    unsigned GetProtectAttr() override { return 0; }
    void ApplyProtectAttr() override {}
    void ApplyProtectAttrDown() override {}
    void ShowStatusLine() override {}
    int IsTraceOn() override { return 0; }
    void TraceByte(int) override {}
    void RepaintCells(int, int, int, int) override {}
    void RepaintCursorRow() override {}
    void InsertLine() override {}
    void DeleteLine() override {}
    void SendUnmarkedPage() override {}
    void SendUnmarkedLine() override {}
    void SendPage() override {}
    void SendLine() override {}
    void SetFastScroll(int) override {}
    void ReportCursor() override {}
    void ReportCursorDecimal() override {}
    void ReverseScreenOn() override {}
    void ReverseScreenOff() override {}
    void SetWriteAttr(unsigned) override {}
    const char* BrowseCsvFile() override { return ""; }
    const char* BrowseXlsFile() override { return ""; }
    void OpenProgress() override {}
    void SetProgressRange(int, int) override {}
    void StepProgress() override {}
    void CloseProgress() override {}
    void OpenInputBox(int, int, int, int, const char*) override {}
    void WritePoleDisplay(const char*) override {}
    void GetProductVersion(char* out) override {
        if (out) out[0] = 0;
    }
    void SetTypingLock(int) override {}
    int GetTypingLock() override { return 0; }
    void PrintText(const char* text, int count) override { PrintTextByParts(text, count); }
    void CarriageReturnLineFeed() override { CarriageReturnLineFeedByParts(); }
    void StartField(unsigned attr) override { StartFieldByParts(attr); }
    void AddressCursor(int row, int col) override { AddressCursorByParts(row, col); }
    void PrintTextLine(const char* text, int count) override { PrintTextLineByParts(text, count); }
    void PrintField(unsigned attr, const char* text, int count) override {
        PrintFieldByParts(attr, text, count);
    }
    void PrintFields(const Field* fields, int count) override { PrintFieldsByParts(fields, count); }
    void AddressFields(int row, int col, const Field* fields, int count) override {
        AddressFieldsByParts(row, col, fields, count);
    }
};
