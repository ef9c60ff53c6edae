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
// coordinates (entry - scroll position) and kept to the 25 window rows:
// rows FirstRow..LastRow, columns FirstCol..EndCol-1 on each. A run over
// several entries highlights those rows whole; one within an entry
// highlights exactly its cells.
struct SelectionArea {
    int Empty;
    int FirstRow, LastRow;
    int FirstCol, EndCol;
};
SelectionArea SelectionAreaFor(int anchor, int length, int scrollPos);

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
// characters from the anchor, CR LF where a row ends, and, when the run spans
// several rows, the rest of its last row (the highlight shows that row whole);
// no line end after the last row, trailing blanks kept. The characters are
// the cells' bytes (the OEM character set), except that a zero byte is a
// blank, so that the text does not end early. Always ends with a zero byte;
// returns the text's length without it.
int SelectionText(const CZtTScrBuf& buf, int anchor, int length, char* out, int size);
