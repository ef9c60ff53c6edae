// CZtTVw: the terminal view, the one interface through which the emulator, the
// controller and the main window change and query what the terminal shows.
//
// The operations are declared in their fixed slot order (slot 0 is the
// destructor); every one but the destructor is pure. GetStatusText is the one
// non-virtual operation. The members below are shared by every implementation
// and zeroed by the constructor.
//
// Slots 118..123 come after the 118 of the original interface: each does what
// a fixed sequence of the earlier operations does, in one call, so that the
// emulator's receive path makes one call where it made several (the screen
// buffer does the work with its own state, without the calls in between). The
// sequences are written out, as calls through this interface, by the
// non-virtual ...ByParts members below: an implementation with nothing faster
// to offer calls them, and the tests hold the buffer's own forms to them.
// "Does what the sequence does" means: the same cells, marks, cursor and
// wrap, and the same window at the end of the block (the same pixel moves,
// cells to repaint and caret cell); a form may ask for the repaints in fewer
// calls and place the caret once, at the cell where the sequence places it
// last (the window shows the caret only when the block has been handled).
#pragma once

#include <cstring>

#include "comms/channel_messages.h"

class ViewOwner;

// The cell word: one 32-bit value per screen position. An attribute word is a
// cell word whose character byte is 0.
namespace Cell {
constexpr unsigned CharMask = 0x000000FFu;   // character code, OEM character set
constexpr unsigned Reverse = 0x00000100u;    // reverse video
constexpr unsigned Dim = 0x00000200u;        // dim
constexpr unsigned Blink = 0x00000400u;      // blink (kept, not drawn)
constexpr unsigned Underline = 0x00000800u;  // underline (kept, not drawn)
constexpr unsigned Protected = 0x00002000u;  // protected
constexpr unsigned Bright = 0x00100000u;     // bright fore colour table
constexpr unsigned ForeMask = 0x0F000000u;   // fore colour index 0..8
constexpr unsigned BackMask = 0xF0000000u;   // back colour index 0..8
constexpr int ForeShift = 24;
constexpr int BackShift = 28;
constexpr unsigned AttrMask = ~CharMask;

// Colour indexes 1..8; 0 is the default colour.
enum Colour : unsigned { Default = 0, Black, Blue, Green, Cyan, Red, Magenta, Brown, White };

constexpr unsigned Fore(unsigned index) {
    return (index << ForeShift) & ForeMask;
}
constexpr unsigned Back(unsigned index) {
    return (index << BackShift) & BackMask;
}
constexpr unsigned ForeIndex(unsigned cell) {
    return (cell & ForeMask) >> ForeShift;
}
constexpr unsigned BackIndex(unsigned cell) {
    return (cell & BackMask) >> BackShift;
}
}  // namespace Cell

// Screen geometry shared by the view and the emulator.
namespace Screen {
constexpr int Cols = 80;  // columns 0..79; column 80 is the position after the last
constexpr int Rows = 25;  // rows 0..24 shown; row 24 is the status row
constexpr int StatusRow = 24;
constexpr int RegionBottom = 23;  // the scroll region is rows 0..23
constexpr int SpareRow = 25;      // a 26th row, never shown
constexpr int BufferRows = 26;    // rows 0..25 held in the buffer
constexpr int History = 72;       // history lines above row 0
constexpr int MarkBits = 136;     // attribute-mark and tab-stop positions per row
constexpr int StatusTextSize = 133;
constexpr int ReplySize = 4000;
}  // namespace Screen

class CZtTVw : public ChannelMessages {
public:
    explicit CZtTVw(ViewOwner* owner) : Owner(owner) {}
    CZtTVw(const CZtTVw&) = delete;
    CZtTVw& operator=(const CZtTVw&) = delete;

    /*  0 */ virtual ~CZtTVw() = default;
    /*  1 */ virtual void SetTitle(const char* text) = 0;
    /*  2 */ virtual void WriteText(const char* text, int count) = 0;
    // Also the channel's way to tell the user (ChannelMessages).
    /*  3 */ int ShowMessage(const char* text, const char* caption, unsigned type) override = 0;
    /*  4 */ virtual void SetHostName(const char* host) = 0;
    /*  5 */ virtual void DeleteCharsInRange(int endCol, int count) = 0;
    /*  6 */ virtual void DeleteChars(int count) = 0;
    /*  7 */ virtual void Beep() = 0;
    /*  8 */ virtual void Backspace() = 0;
    /*  9 */ virtual void TabForward() = 0;
    /* 10 */ virtual void LineFeed() = 0;
    /* 11 */ virtual void CursorUp() = 0;
    /* 12 */ virtual void CursorRight() = 0;
    /* 13 */ virtual void CursorHome() = 0;
    /* 14 */ virtual void CursorLeft() = 0;
    /* 15 */ virtual void CarriageReturn() = 0;
    /* 16 */ virtual void InsertModeOn() = 0;
    /* 17 */ virtual void InsertModeOff() = 0;
    /* 18 */ virtual void ProtectModeOn() = 0;
    /* 19 */ virtual void ProtectModeOff() = 0;
    /* 20 */ virtual void SetTabStop() = 0;
    /* 21 */ virtual void ClearTabStop() = 0;
    /* 22 */ virtual void ClearAllTabStops() = 0;
    /* 23 */ virtual int PrevTabStop(int col) = 0;
    /* 24 */ virtual void FillCharToProtected(unsigned ch) = 0;
    /* 25 */ virtual void SetAttrUnprotectedAt(int row, int col, unsigned attr) = 0;
    /* 26 */ virtual void SetCharUnprotected(unsigned ch) = 0;
    /* 27 */ virtual void SetCharUnprotectedAt(int row, int col, unsigned ch) = 0;
    /* 28 */ virtual void SetCellUnprotected(unsigned cell) = 0;
    /* 29 */ virtual void SetCellUnprotectedAt(int row, int col, unsigned cell) = 0;
    /* 30 */ virtual void SetAttrScreen(unsigned attr) = 0;
    /* 31 */ virtual void SetCharScreen(unsigned ch) = 0;
    /* 32 */ virtual void ClearScreen() = 0;
    /* 33 */ virtual void SetCellToEol(unsigned cell) = 0;
    /* 34 */ virtual void SetCellToEolAt(int row, int col, unsigned cell) = 0;
    /* 35 */ virtual unsigned GetDefaultAttr() = 0;
    /* 36 */ virtual unsigned GetWriteAttr() = 0;
    /* 37 */ virtual void FillScreen(unsigned cell) = 0;
    /* 38 */ virtual void TabToUnprotected() = 0;
    /* 39 */ virtual unsigned GetFieldAttr() = 0;
    /* 40 */ virtual void SetAttrAt(int row, int col, unsigned attr) = 0;
    /* 41 */ virtual void SetAttrRun(unsigned attr, int count) = 0;
    /* 42 */ virtual void SetAttr(unsigned attr) = 0;
    /* 43 */ virtual void SetChar(unsigned ch) = 0;
    /* 44 */ virtual void SetCharAt(int row, int col, unsigned ch) = 0;
    /* 45 */ virtual void SetCell(unsigned cell) = 0;
    /* 46 */ virtual void SetCellAt(int row, int col, unsigned cell) = 0;
    /* 47 */ virtual void InsertCellInRange(int endCol, unsigned ch) = 0;
    /* 48 */ virtual void InsertCell(unsigned ch) = 0;
    /* 49 */ virtual unsigned GetChar() = 0;
    /* 50 */ virtual unsigned GetCharAt(int row, int col) = 0;
    /* 51 */ virtual unsigned GetAttrAt(int row, int col) = 0;
    /* 52 */ virtual unsigned GetCell() = 0;
    /* 53 */ virtual unsigned GetCellAt(int row, int col) = 0;
    /* 54 */ virtual void PutCell(const unsigned* cell) = 0;
    /* 55 */ virtual void PutCellAt(int row, int col, const unsigned* cell) = 0;
    /* 56 */ virtual int GetCursorRow() = 0;
    /* 57 */ virtual int GetCursorCol() = 0;
    /* 58 */ virtual void UpdateCursor() = 0;
    /* 59 */ virtual void SetCursorPos(int row, int col) = 0;
    /* 60 */ virtual void ReplaceAttrAt(int row, int col, unsigned attr, unsigned mask) = 0;
    /* 61 */ virtual void SetReverseAt(int row, int col) = 0;
    /* 62 */ virtual void SetCursorRow(int row) = 0;
    /* 63 */ virtual void SetCursorCol(int col) = 0;
    /* 64 */ virtual void SetAttrMark() = 0;
    /* 65 */ virtual void SetFieldAttr(unsigned attr) = 0;
    /* 66 */ virtual void WriteTextAt(int row, int col, int count, const char* text) = 0;
    /* 67 */ virtual void SetAttrRunAt(int row, int col, int count, unsigned attr) = 0;
    /* 68 */ virtual void SetAttrRunCount(int count, unsigned attr) = 0;
    /* 69 */ virtual void NextAttrMark(int* row, int* col) = 0;
    /* 70 */ virtual void PrevAttrMark(int* row, int* col) = 0;
    /* 71 */ virtual int IsAttrMark() = 0;
    /* 72 */ virtual int IsAttrMarkAt(int row, int col) = 0;
    /* 73 */ virtual void ClearAttrMarkAt(int row, int col) = 0;
    /* 74 */ virtual void ClearAttrMark() = 0;
    /* 75 */ virtual void InsertAttrMarkColumn() = 0;
    /* 76 */ virtual void DeleteAttrMarkColumn() = 0;
    /* 77 */ virtual void ScrollAttrMarksUp() = 0;
    /* 78 */ virtual void ScrollAttrMarksDown() = 0;
    /* 79 */ virtual int NextProtectedCol() = 0;
    /* 80 */ virtual void ClearAttrMarks() = 0;
    /* 81 */ virtual void HideCursor() = 0;
    /* 82 */ virtual void ShowCursor() = 0;
    /* 83 */ virtual void BlockCursor() = 0;
    /* 84 */ virtual void LineCursor() = 0;
    /* 85 */ virtual unsigned SwapColours(unsigned attr) = 0;
    /* 86 */ virtual void SetProtectAttr(unsigned attr) = 0;
    /* 87 */ virtual unsigned GetProtectAttr() = 0;
    /* 88 */ virtual void ApplyProtectAttr() = 0;
    /* 89 */ virtual void ApplyProtectAttrDown() = 0;
    /* 90 */ virtual void ShowStatusLine() = 0;
    /* 91 */ virtual int IsTraceOn() = 0;
    /* 92 */ virtual void TraceByte(int ch) = 0;
    /* 93 */ virtual void RepaintCells(int top, int left, int bottom, int right) = 0;
    /* 94 */ virtual void RepaintCursorRow() = 0;
    /* 95 */ virtual void InsertLine() = 0;
    /* 96 */ virtual void DeleteLine() = 0;
    /* 97 */ virtual void SendUnmarkedPage() = 0;
    /* 98 */ virtual void SendUnmarkedLine() = 0;
    /* 99 */ virtual void SendPage() = 0;
    /*100 */ virtual void SendLine() = 0;
    /*101 */ virtual void SetFastScroll(int on) = 0;
    /*102 */ virtual void ReportCursor() = 0;
    /*103 */ virtual void ReportCursorDecimal() = 0;
    /*104 */ virtual void ReverseScreenOn() = 0;
    /*105 */ virtual void ReverseScreenOff() = 0;
    /*106 */ virtual void SetWriteAttr(unsigned attr) = 0;
    /*107 */ virtual const char* BrowseCsvFile() = 0;
    /*108 */ virtual const char* BrowseXlsFile() = 0;
    /*109 */ virtual void OpenProgress() = 0;
    /*110 */ virtual void SetProgressRange(int low, int high) = 0;
    /*111 */ virtual void StepProgress() = 0;
    /*112 */ virtual void CloseProgress() = 0;
    /*113 */ virtual void OpenInputBox(int row, int col, int width, int height, const char* text) = 0;
    /*114 */ virtual void WritePoleDisplay(const char* text) = 0;
    /*115 */ virtual void GetProductVersion(char* out) = 0;
    /*116 */ virtual void SetTypingLock(int lock) = 0;
    /*117 */ virtual int GetTypingLock() = 0;
    // What the ground state does with count printable bytes (0x20..0xFF, no
    // control byte among them) outside protect and graphics mode, with no
    // text pending before them and all of it written after them: the text is
    // written in runs that end at the right margin and before each cell that
    // starts an attribute field; every byte tests the mark of the cursor cell
    // it lands on, and a marked cell loses its mark and joins the field to its
    // left (ClearAttrMark, SetFieldAttr(GetFieldAttr())). See PrintTextByParts.
    /*118 */ virtual void PrintText(const char* text, int count) = 0;
    // CarriageReturn, then LineFeed.
    /*119 */ virtual void CarriageReturnLineFeed() = 0;
    // ESC G outside protect mode: SetFieldAttr(attr), SetAttrMark,
    // RepaintCursorRow, UpdateCursor.
    /*120 */ virtual void StartField(unsigned attr) = 0;
    // ESC = r c outside protect mode: SetCursorRow(row), SetCursorCol(col),
    // UpdateCursor.
    /*121 */ virtual void AddressCursor(int row, int col) = 0;
    // A line of text and its CR LF: PrintText(text, count), then
    // CarriageReturnLineFeed.
    /*122 */ virtual void PrintTextLine(const char* text, int count) = 0;
    // A field and the text written at its start: StartField(attr), then
    // PrintText(text, count).
    /*123 */ virtual void PrintField(unsigned attr, const char* text, int count) = 0;
    // Fields one after the other, each ESC G a and the text at its start (a
    // form's row, or a field and the one that begins where it ends): for each,
    // PrintField(Attr, Text, Count), or StartField(Attr) when it has no text.
    struct Field {
        unsigned Attr;
        const char* Text;
        int Count;
    };
    /*124 */ virtual void PrintFields(const Field* fields, int count) = 0;
    // ESC = r c and the fields written there at once (a form's update):
    // AddressCursor(row, col), then PrintFields(fields, count).
    /*125 */ virtual void AddressFields(int row, int col, const Field* fields, int count) = 0;

    // The status text (133 characters) that the emulator fills in place with
    // the labels the host sends; ShowStatusLine puts its first 80 on row 24.
    char* GetStatusText() { return StatusText; }

    // Slots 118..125 as the calls they stand for, made through this interface.
    void PrintTextByParts(const char* text, int count);
    void CarriageReturnLineFeedByParts() {
        CarriageReturn();
        LineFeed();
    }
    void StartFieldByParts(unsigned attr) {
        SetFieldAttr(attr);
        SetAttrMark();
        RepaintCursorRow();
        UpdateCursor();
    }
    void AddressCursorByParts(int row, int col) {
        SetCursorRow(row);
        SetCursorCol(col);
        UpdateCursor();
    }
    void PrintTextLineByParts(const char* text, int count) {
        PrintText(text, count);
        CarriageReturnLineFeed();
    }
    void PrintFieldByParts(unsigned attr, const char* text, int count) {
        StartField(attr);
        PrintText(text, count);
    }
    void AddressFieldsByParts(int row, int col, const Field* fields, int count) {
        AddressCursor(row, col);
        PrintFields(fields, count);
    }
    void PrintFieldsByParts(const Field* fields, int count) {
        for (int i = 0; i < count; ++i) {
            if (fields[i].Count > 0)
                PrintField(fields[i].Attr, fields[i].Text, fields[i].Count);
            else
                StartField(fields[i].Attr);
        }
    }

protected:
    ViewOwner* Owner = nullptr;  // carries every byte the view sends to the host
    int CaretCol = 0;            // caret cell in window coordinates
    int CaretRow = 0;
    char StatusText[Screen::StatusTextSize] = {};
    unsigned char AttrMarks[Screen::BufferRows][Screen::MarkBits / 8] = {};
    unsigned char TabStops[Screen::MarkBits / 8] = {};
    char ReplyBuffer[Screen::ReplySize] = {};
    int ReplyCount = 0;
};
