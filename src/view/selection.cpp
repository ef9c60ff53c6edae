// The selection's arithmetic: pointer to cell, the highlighted area and
// Copy's text.
#include "view/selection.h"

#include "view/cztscrbuf.h"
#include "view/cztvw.h"

namespace {
constexpr int Cols = Screen::Cols;

// A mouse message's coordinate: a signed 16-bit word (left of or above the
// window is negative, and arrives as a large unsigned value).
int SignedWord(unsigned v) {
    const int w = static_cast<int>(v & 0xFFFF);
    return w >= 0x8000 ? w - 0x10000 : w;
}

int Clamp(int v, int low, int high) {
    return v < low ? low : (v > high ? high : v);
}
}  // namespace

int CellUnderPointer(unsigned x, unsigned y, int scrollPos, int cw, int ch, int forAnchor) {
    if (cw <= 0) cw = 1;
    if (ch <= 0) ch = 1;
    const int px = SignedWord(x), py = SignedWord(y);
    const int col = Clamp(px < 0 ? 0 : px / cw, 0, forAnchor ? Cols - 1 : Cols);
    const int row = Clamp(py < 0 ? 0 : py / ch, 0, Screen::Rows - 1);
    const int entry = Clamp(scrollPos, 0, Screen::History) + row;
    return entry * Cols + col;
}

// The cells covered are lo..hi-1 whichever way the drag went (a backward drag
// covers the pointer's cell up to the one left of the anchor).
SelectionArea SelectionAreaFor(int anchor, int length, int scrollPos) {
    SelectionArea area{1, 0, -1, 0, 0};
    if (length == 0) return area;
    const int lo = length > 0 ? anchor : anchor + length;
    const int hi = length > 0 ? anchor + length : anchor;
    if (lo < 0 || hi <= lo) return area;
    const int firstEntry = lo / Cols, lastEntry = (hi - 1) / Cols;
    const int firstRow = firstEntry - scrollPos, lastRow = lastEntry - scrollPos;
    // All of it above or below the rows the window shows.
    if (lastRow < 0 || firstRow > Screen::Rows - 1) return area;
    area.Empty = 0;
    area.FirstRow = firstRow < 0 ? 0 : firstRow;
    area.FirstCol = firstRow < 0 ? 0 : lo % Cols;
    area.LastRow = lastRow > Screen::Rows - 1 ? Screen::Rows - 1 : lastRow;
    area.EndCol = lastRow > Screen::Rows - 1 ? Cols : (hi - 1) % Cols + 1;
    return area;
}

int SelectionRects(const SelectionArea& area, CellRect out[3]) {
    if (area.Empty || area.LastRow < area.FirstRow) return 0;
    if (area.FirstRow == area.LastRow) {
        if (area.EndCol <= area.FirstCol) return 0;
        out[0] = {area.FirstRow, area.FirstCol, area.FirstRow + 1, area.EndCol};
        return 1;
    }
    int n = 0;
    out[n++] = {area.FirstRow, area.FirstCol, area.FirstRow + 1, Cols};
    if (area.LastRow > area.FirstRow + 1) out[n++] = {area.FirstRow + 1, 0, area.LastRow, Cols};
    out[n++] = {area.LastRow, 0, area.LastRow + 1, area.EndCol};
    return n;
}

int SelectionMeetsCells(int anchor, int length, int scrollPos, int top, int left, int bottom, int right) {
    if (length == 0) return 0;
    const long long lo = length > 0 ? anchor : static_cast<long long>(anchor) + length;
    const long long hi = length > 0 ? static_cast<long long>(anchor) + length : anchor;
    left = Clamp(left, 0, Cols);
    right = Clamp(right, 0, Cols);
    top = Clamp(top, 0, Screen::Rows);
    bottom = Clamp(bottom, 0, Screen::Rows);
    if (left >= right) return 0;
    for (int w = top; w < bottom; ++w) {
        const long long first = static_cast<long long>(scrollPos + w) * Cols;
        if (first + left < hi && lo < first + right) return 1;
    }
    return 0;
}

int SelectionInScrolledLines(int anchor, int length) {
    if (length == 0) return 0;
    const int lo = length > 0 ? anchor : anchor + length;
    return lo < (Screen::History + Screen::RegionBottom + 1) * Cols;
}

int SelectionTextSize(int anchor, int length) {
    if (length <= 0 || anchor < 0) return 0;
    const int span = (anchor + length - 1) / Cols - anchor / Cols;
    return length + 2 * span + Cols;
}

int SelectionText(const CZtTScrBuf& buf, int anchor, int length, char* out, int size) {
    if (!out || size <= 0) return 0;
    out[0] = 0;
    const int needed = SelectionTextSize(anchor, length);
    if (needed == 0) return 0;
    const int last = size - 1;  // room for the zero byte
    int n = 0;
    auto put = [&](unsigned c) {
        if (n < last) out[n++] = static_cast<char>(c ? c : ' ');
    };
    int entry = anchor / Cols, col = anchor % Cols;
    const unsigned* line = buf.LineAt(entry);
    for (int i = 0; i < length; ++i) {
        if (col == Cols) {
            put('\r');
            put('\n');
            col = 0;
            line = buf.LineAt(++entry);
        }
        put(line ? line[col] & Cell::CharMask : ' ');
        ++col;
    }
    out[n] = 0;
    return n;
}
