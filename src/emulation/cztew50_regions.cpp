// CZtTEw50: the screen region operations, which treat a rectangle of the
// screen like a window of its own: ESC Z draws a framed box, ESC g scrolls a
// rectangle up or down by one line or clears it, ESC h shifts it left or right,
// ESC c gives it colours and attributes (or sets the write attribute, or the
// attribute that mode 2 blanks with).
//
// Each sequence collects its parameter bytes in ParamText and runs once the
// last has arrived. Positions and sizes are offset bytes (byte - 0x20), choices
// digit bytes (byte - 0x30); the column comes before the row everywhere.
//
// Every rectangle is clipped to the screen (rows 0..24, columns 0..79) before
// a cell is touched: of a rectangle that reaches off the screen, or that a
// byte below 0x20 gives a negative position or size, the part on the screen is
// drawn or moved and nothing else. The repaint requests pass the rectangle as
// the host gave it; the view bounds them.
#include <cstring>

#include "emulation/cztew50.h"
#include "view/cztvw.h"

namespace {

constexpr int BoxParams = 12;
constexpr int ScrollParams = 6;
constexpr int ShiftParams = 7;
constexpr int AttrParams = 7;

// Attribute modes of ESC g and ESC h.
constexpr int ModeCharsOnly = 0;  // any value but 1 and 2: attributes stay where they are
constexpr int ModeWithAttrs = 1;  // attributes move with the characters
constexpr int ModeFillAttr = 2;   // as 1, and blanked cells receive FillAttr

int NormalMode(int mode) {
    return mode == ModeWithAttrs || mode == ModeFillAttr ? mode : ModeCharsOnly;
}

// A rectangle of whole screen cells, rows top..bottom-1, columns left..right-1;
// empty when top >= bottom or left >= right.
struct Rect {
    int Top, Left, Bottom, Right;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Empty() const { return Top >= Bottom || Left >= Right; }
};

int Clamp(int v, int low, int high) {
    return v < low ? low : (v > high ? high : v);
}

// The part of the rectangle at (row, col) of width w and height h that lies on
// the screen. Sizes of up to 223 and positions down to -31 cannot overflow.
Rect OnScreen(int row, int col, int w, int h) {
    Rect r;
    r.Top = Clamp(row, 0, Screen::Rows);
    r.Left = Clamp(col, 0, Screen::Cols);
    r.Bottom = Clamp(row + (h > 0 ? h : 0), 0, Screen::Rows);
    r.Right = Clamp(col + (w > 0 ? w : 0), 0, Screen::Cols);
    return r;
}

// The character at (from) goes to (to), with its attributes in modes 1 and 2.
void MoveCell(CZtTVw* view, int toRow, int toCol, int fromRow, int fromCol, int mode) {
    view->SetCharAt(toRow, toCol, view->GetCharAt(fromRow, fromCol));
    if (mode != ModeCharsOnly) view->SetAttrAt(toRow, toCol, view->GetAttrAt(fromRow, fromCol));
}

// A space, with FillAttr as its attributes in mode 2.
void BlankCell(CZtTVw* view, int row, int col, int mode, unsigned fill) {
    view->SetCharAt(row, col, 0x20);
    if (mode == ModeFillAttr) view->SetAttrAt(row, col, fill);
}

// The frame character of the cell at column offset i, row offset j of a box w
// wide and h high. The rules are checked in order and the last that applies
// decides, which settles the boxes one cell wide or high: the top-right piece
// wins over the top-left, the left edge over the right edge, the bottom-left
// over everything else in its cell.
unsigned BoxChar(int i, int j, int w, int h, const unsigned char* frame) {
    enum { TopLeft, Top, TopRight, RightEdge, BottomRight, Bottom, BottomLeft, LeftEdge };
    const bool inRow = i > 0 && i < w - 1;
    const bool inCol = j > 0 && j < h - 1;
    unsigned ch = 0x20;
    if (i == 0 && j == 0) ch = frame[TopLeft];
    if (j == 0 && inRow) ch = frame[Top];
    if (i == w - 1 && j == 0) ch = frame[TopRight];
    if (i == w - 1 && inCol) ch = frame[RightEdge];
    if (i == w - 1 && j == h - 1) ch = frame[BottomRight];
    if (j == h - 1 && inRow) ch = frame[Bottom];
    if (i == 0 && j == h - 1) ch = frame[BottomLeft];
    if (i == 0 && inCol) ch = frame[LeftEdge];
    return ch;
}

}  // namespace

// Appends a parameter byte to ParamText (a NUL is not collected: it would end
// the text); non-zero once count bytes are in. count is far below ParamSize.
int CZtTEw50::CollectParam(unsigned char b, int count) {
    size_t len = std::strlen(ParamText);
    if (b != 0 && len < static_cast<size_t>(count)) {
        ParamText[len++] = static_cast<char>(b);
        ParamText[len] = 0;
    }
    return len >= static_cast<size_t>(count);
}

void CZtTEw50::EndRegion(int top, int left, int bottom, int right) {
    ParamText[0] = 0;
    View->RepaintCells(top, left, bottom, right);
    ReturnToGround();
}

// --- ESC Z c r w h, then top-left, top, top-right, right, bottom-right,
// bottom, bottom-left, left: a framed box with a blank interior; the
// attributes of its cells stay. The frame is worked out on the box as given,
// so a box partly off the screen shows the edges that are on it. ---

void CZtTEw50::BoxCommand() {
    ParamText[0] = 0;
    CurrentState = &CZtTEw50::BoxParam;
}

void CZtTEw50::BoxParam(unsigned char b) {
    if (!CollectParam(b, BoxParams)) return;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(ParamText);
    const int c0 = p[0] - 0x20, r0 = p[1] - 0x20, w = p[2] - 0x20, h = p[3] - 0x20;
    const Rect r = OnScreen(r0, c0, w, h);
    for (int row = r.Top; row < r.Bottom; ++row) {
        for (int col = r.Left; col < r.Right; ++col)
            View->SetCharAt(row, col, BoxChar(col - c0, row - r0, w, h, p + 4));
    }
    EndRegion(r0, c0, r0 + h, c0 + w);
}

// --- ESC g c r w h a m: a = 0 scrolls the rectangle up one line, a = 2
// clears it, any other a scrolls it down one line; m is the attribute mode.
// The line that comes free is blanked. ---

void CZtTEw50::ScrollRegion() {
    ParamText[0] = 0;
    CurrentState = &CZtTEw50::ScrollRegionParam;
}

void CZtTEw50::ScrollRegionParam(unsigned char b) {
    if (!CollectParam(b, ScrollParams)) return;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(ParamText);
    const int c0 = p[0] - 0x20, r0 = p[1] - 0x20, w = p[2] - 0x20, h = p[3] - 0x20;
    const int action = p[4] - 0x30, mode = NormalMode(p[5] - 0x30);
    const Rect r = OnScreen(r0, c0, w, h);
    if (!r.Empty()) {
        if (action == 0) {
            for (int row = r.Top; row < r.Bottom - 1; ++row) {
                for (int col = r.Left; col < r.Right; ++col) MoveCell(View, row, col, row + 1, col, mode);
            }
            for (int col = r.Left; col < r.Right; ++col) BlankCell(View, r.Bottom - 1, col, mode, FillAttr);
        } else if (action == 2) {
            for (int row = r.Top; row < r.Bottom; ++row) {
                for (int col = r.Left; col < r.Right; ++col) BlankCell(View, row, col, mode, FillAttr);
            }
        } else {
            for (int col = r.Right - 1; col >= r.Left; --col) {
                for (int row = r.Bottom - 1; row > r.Top; --row) MoveCell(View, row, col, row - 1, col, mode);
            }
            for (int col = r.Left; col < r.Right; ++col) BlankCell(View, r.Top, col, mode, FillAttr);
        }
    }
    EndRegion(r0, c0, r0 + h, c0 + w);
}

// --- ESC h c r w h d n m: d = 0 shifts the rectangle left by n columns, any
// other d right; m is the attribute mode. ---
//
// The shift by n is done at once, with the same cells as n shifts by one: the
// cells n columns away move, the n columns that come free are blanked, and in
// mode 1 (where a blanked cell keeps its attributes and the next step moves
// them on) those columns all end with the attributes of the column at the
// edge they came free from. A count of the width or more blanks the whole
// rectangle, a count of 0 (or a byte below 0x20) moves nothing: the work is
// never more than one pass over the rectangle, whatever the count.

void CZtTEw50::ShiftRegion() {
    ParamText[0] = 0;
    CurrentState = &CZtTEw50::ShiftRegionParam;
}

void CZtTEw50::ShiftRegionParam(unsigned char b) {
    if (!CollectParam(b, ShiftParams)) return;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(ParamText);
    const int c0 = p[0] - 0x20, r0 = p[1] - 0x20, w = p[2] - 0x20, h = p[3] - 0x20;
    const int direction = p[4] - 0x30, mode = NormalMode(p[6] - 0x30);
    const Rect r = OnScreen(r0, c0, w, h);
    const int n = Clamp(p[5] - 0x20, 0, r.Width() > 0 ? r.Width() : 0);
    if (!r.Empty() && n > 0) {
        const bool left = direction == 0;
        const int edge = left ? r.Right - 1 : r.Left;  // the column the blanks come in at
        for (int row = r.Top; row < r.Bottom; ++row) {
            const unsigned edgeAttr = View->GetAttrAt(row, edge);
            for (int k = 0; k < r.Width(); ++k) {
                // Left: columns from the left edge rightwards; right: from the
                // right edge leftwards, so no source is overwritten before use.
                const int col = left ? r.Left + k : r.Right - 1 - k;
                if (k < r.Width() - n) {
                    MoveCell(View, row, col, row, left ? col + n : col - n, mode);
                } else {
                    BlankCell(View, row, col, mode, FillAttr);
                    if (mode == ModeWithAttrs) View->SetAttrAt(row, col, edgeAttr);
                }
            }
        }
    }
    EndRegion(r0, c0, r0 + h + 1, c0 + w);  // the rectangle and the row below it
}

// --- ESC c f b k v t w h: foreground, background, blink, intensity, action
// (digits), then width and height (offset bytes) of a rectangle at the
// cursor. ---
//
// The attribute word: k = 1 blink; v = 2 bright, v = 0 dim (the third level of
// intensity next to 1 normal and 2 bright, as a host that asks for intensity 0
// expects), any other v neither; the fore colour f in bits 24-27 and the back
// colour b in bits 28-31. A colour digit outside 0..8 (there are eight colours
// and the default) gives the default colour 0, so that a stray digit cannot
// name a colour that does not exist or spill into the other colour's bits.
// A height byte ESC makes the word the fill attribute of ESC g / ESC h mode 2;
// width 0 makes it the write attribute and changes no cell; otherwise action
// 0 gives the rectangle's cells these attributes (characters kept), action 1
// sets their reverse bit, any other action changes no cell.

void CZtTEw50::RegionAttr() {
    ParamText[0] = 0;
    CurrentState = &CZtTEw50::RegionAttrParam;
}

void CZtTEw50::RegionAttrParam(unsigned char b) {
    if (!CollectParam(b, AttrParams)) return;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(ParamText);
    auto colour = [](int digit) { return digit >= 0 && digit <= 8 ? static_cast<unsigned>(digit) : 0u; };
    const unsigned fore = colour(p[0] - 0x30), back = colour(p[1] - 0x30);
    const int blink = p[2] - 0x30, intensity = p[3] - 0x30, action = p[4] - 0x30;
    const int w = p[5] - 0x20, h = p[6] - 0x20;

    unsigned attr = 0;
    if (blink == 1) attr |= Cell::Blink;
    if (intensity == 2) attr |= Cell::Bright;
    if (intensity == 0) attr |= Cell::Dim;
    attr |= (back * 16 + fore) << Cell::ForeShift;

    if (p[6] == 0x1B) FillAttr = attr;
    const int row0 = View->GetCursorRow(), col0 = View->GetCursorCol();
    if (w == 0) {
        View->SetWriteAttr(attr);
    } else if (action == 0 || action == 1) {
        const Rect r = OnScreen(row0, col0, w, h);
        for (int row = r.Top; row < r.Bottom; ++row) {
            for (int col = r.Left; col < r.Right; ++col) {
                if (action == 0) {
                    View->SetAttrAt(row, col, attr);
                } else {
                    View->SetReverseAt(row, col);
                }
            }
        }
    }
    EndRegion(row0, col0, row0 + h, col0 + w);
}
