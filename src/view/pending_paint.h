// PendingPaint: the window's repaints and pixel moves of one received block,
// combined. The screen buffer asks its window to repaint cells, to move the
// rows of a region up and to shift a row's cells; doing each at once costs a
// round trip to the display per line. This keeps them instead: the cells to
// repaint as a mask per window row, moved along with every pixel move that
// comes after them, and consecutive region scrolls of the same rows as one
// move by the number of rows. When the block has been handled the window does
// the one pending move, invalidates the masked cells and paints once: its
// pixels are then exactly what line-by-line painting would have left.
//
// A pixel move that cannot join the pending one (another region, a cell
// shift) makes the pending one happen first, through PixelMoves; pixels of
// cells still to be repainted may move with it, as they are repainted anyway.
#pragma once

#include <bitset>

// What the window does with its pixels when a move can no longer wait.
class PixelMoves {
public:
    virtual ~PixelMoves() = default;
    // The pixels of window rows top+count..bottom-1 move up count rows.
    virtual void MoveRowsUp(int top, int bottom, int count) = 0;
    // The pixels of the row from col to column 80 move count cells (right
    // when positive), clipped to col..79.
    virtual void MoveCells(int row, int col, int count) = 0;
};

class PendingPaint {
public:
    static constexpr int Rows = 25;  // window rows shown: 0..24
    static constexpr int Cols = 80;
    using RowMask = std::bitset<Cols>;  // bit c: column c is to be repainted

    // Rows top..bottom-1, columns left..right-1, clipped to the window.
    void Invalidate(int top, int left, int bottom, int right);
    void InvalidateAll();
    // Window rows top+1..bottom-1 move up one row; row bottom-1 is freed and
    // will be repainted.
    void ScrollRowsUp(int top, int bottom, PixelMoves& moves);
    // The row's cells from col move count cells (right when positive); the
    // freed cells will be repainted.
    void ShiftCells(int row, int col, int count, PixelMoves& moves);

    // The pending region scroll, if any, done now through moves. A move whose
    // every row is to be repainted anyway is left out.
    void MovePending(PixelMoves& moves);
    // The cells to repaint as rectangles (rows with the same columns taken
    // together), handed to add(top, left, bottom, right); then none are left.
    // The pending move must have been done first.
    template <typename Add>
    void TakeRectangles(Add add);

    int IsEmpty() const { return !Count && !Dirty; }
    int IsToRepaint(int row, int col) const;
    int PendingScrollRows() const { return Count; }

private:
    static RowMask Span(int from, int to);  // columns from..to-1

    RowMask Mask[Rows];
    int Dirty = 0;  // some mask may have a bit set
    // The pending region scroll: rows Top..Bottom-1 up by Count rows.
    int Top = 0;
    int Bottom = 0;
    int Count = 0;
};

template <typename Add>
void PendingPaint::TakeRectangles(Add add) {
    if (!Dirty) return;
    int first = -1, left = 0, right = 0;
    for (int r = 0; r <= Rows; ++r) {
        int l = 0, e = 0;
        if (r < Rows && Mask[r].any()) {
            while (!Mask[r][l]) ++l;
            e = Cols;
            while (!Mask[r][e - 1]) --e;
        }
        if (first >= 0 && (l != left || e != right)) {
            add(first, left, r, right);
            first = -1;
        }
        if (e > l && first < 0) {
            first = r;
            left = l;
            right = e;
        }
        if (r < Rows) Mask[r].reset();
    }
    Dirty = 0;
}
