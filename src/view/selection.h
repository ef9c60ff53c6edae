// The text selection of the terminal window, apart from the window: the cell
// under the mouse pointer, the run of cells a drag selects, the window area
// that shows it highlighted, and the text Copy hands to the clipboard.
//
// A selection is a run of cells of the line store counted across row ends:
// cell index = entry x 80 + column, entry 0..71 a history line and 72 + r
// screen row r (CZtTScrBuf::LineAt). It starts at the anchor, where the drag
// began, and runs length cells to the pointer; a negative length is a drag
// that went back before the anchor, 0 is no selection. It names positions,
// not text: when the buffer scrolls, the same entries hold other lines.
#pragma once

class CZtTScrBuf;

// The line-store cell under the pointer (x, y in client pixels, as the mouse
// messages carry them: 16-bit words, where a position left of or above the
// window, reported while the mouse is captured, is a large value) with the
// scroll bar at position scrollPos (0..72; window row w shows entry
// scrollPos + w) and cells of cw x ch pixels. Positions outside the cells are
// taken to the nearest cell of the 25 window rows, so the index always lies
// in the line store. The column is at most 79 for an anchor, and at most 80
// for the end of a drag (past the last column: the row's last cell is then
// inside the run).
int CellUnderPointer(unsigned x, unsigned y, int scrollPos, int cw, int ch, int forAnchor);

// The window cells that show a selection highlighted, rows in window
// coordinates (entry - scroll position) and kept to the 25 window rows: the
// run of cells itself, as Copy takes it. Rows FirstRow..LastRow: the first
// from FirstCol to its end, the rows between whole, the last from column 0
// up to EndCol-1 (one row: FirstCol..EndCol-1). A run that starts above the
// window starts at the top row's column 0; one that ends below it ends with
// the bottom row's last column.
struct SelectionArea {
    int Empty;
    int FirstRow, LastRow;
    int FirstCol, EndCol;
};
SelectionArea SelectionAreaFor(int anchor, int length, int scrollPos);

// An area as at most three rectangles of cells (rows Top..Bottom-1, columns
// Left..Right-1): the first row's part, the whole rows between, the last
// row's part. Returns how many.
struct CellRect {
    int Top, Left, Bottom, Right;
};
int SelectionRects(const SelectionArea& area, CellRect out[3]);

// Whether the window cells rows top..bottom-1, columns left..right-1 (window
// rows at scroll position scrollPos) hold a cell of the run: the host has
// changed what is selected.
int SelectionMeetsCells(int anchor, int length, int scrollPos, int top, int left, int bottom, int right);

// The line-store entries that a region scroll moves (the history and rows
// 0..23: the ring of references) hold a cell of the run.
int SelectionInScrolledLines(int anchor, int length);

// The selection the mouse makes: a press anchors it, a drag moves its end, a
// release ends the drag and keeps it, the next press replaces it.
class TextSelection {
public:
    void Begin(int cell) {
        Anchor = cell;
        Length = 0;
        Selecting = 1;
    }
    // While the button is held: the run now ends at cell. 1 when the length
    // changed (the highlight must follow), 0 otherwise and when not dragging.
    int DragTo(int cell) {
        if (!Selecting || cell - Anchor == Length) return 0;
        Length = cell - Anchor;
        return 1;
    }
    void End() { Selecting = 0; }
    // Nothing selected (the host changed what was): a drag going on ends.
    void Clear() {
        Length = 0;
        Selecting = 0;
    }

    // A run forwards from the anchor: what Copy takes.
    int HasSelection() const { return Length > 0; }
    // Something is highlighted (a backward run too).
    int IsShown() const { return Length != 0; }
    int IsSelecting() const { return Selecting; }
    int GetAnchor() const { return Anchor; }
    int GetLength() const { return Length; }

private:
    int Anchor = 0;
    int Length = 0;
    int Selecting = 0;
};

// Bytes Copy needs for a forward selection, the closing zero byte included:
// length + 2 x row span + 80. 0 when there is nothing to copy.
int SelectionTextSize(int anchor, int length);

// Copy's text of a forward selection into out (size bytes): the length cells'
// characters from the anchor, CR LF where a row ends (exactly the cells the
// highlight shows); no line end after the last row, trailing blanks kept. The characters are
// the cells' bytes (the OEM character set), except that a zero byte is a
// blank, so that the text does not end early. Always ends with a zero byte;
// returns the text's length without it.
int SelectionText(const CZtTScrBuf& buf, int anchor, int length, char* out, int size);
