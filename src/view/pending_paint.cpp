// PendingPaint: the masks of cells to repaint and the pending region scroll.
#include "view/pending_paint.h"

PendingPaint::RowMask PendingPaint::Span(int from, int to) {
    RowMask m;
    if (from < 0) from = 0;
    if (to > Cols) to = Cols;
    if (from >= to) return m;
    m.set();
    m >>= Cols - (to - from);  // to - from bits at the bottom
    m <<= from;
    return m;
}

void PendingPaint::Invalidate(int top, int left, int bottom, int right) {
    if (top < 0) top = 0;
    if (bottom > Rows) bottom = Rows;
    if (left < 0) left = 0;
    if (right > Cols) right = Cols;
    if (top >= bottom || left >= right) return;
    const RowMask span = Span(left, right);
    for (int r = top; r < bottom; ++r) Mask[r] |= span;
    Dirty = 1;
}

void PendingPaint::InvalidateAll() {
    for (RowMask& m : Mask) m.set();
    Dirty = 1;
}

void PendingPaint::ScrollRowsUp(int top, int bottom, PixelMoves& moves) {
    if (top < 0) top = 0;
    if (bottom > Rows) bottom = Rows;
    if (bottom - top < 1) return;
    if (Count && (top != Top || bottom != Bottom)) MovePending(moves);
    if (!Count) {
        Top = top;
        Bottom = bottom;
    }
    // A move by the region's height or more leaves no pixel of it in place:
    // the count stops there, every row being freed.
    if (Count < bottom - top) ++Count;
    for (int r = top; r < bottom - 1; ++r) Mask[r] = Mask[r + 1];
    Mask[bottom - 1].set();
    Dirty = 1;
}

void PendingPaint::ShiftCells(int row, int col, int count, PixelMoves& moves) {
    if (row < 0 || row >= Rows || count == 0) return;
    if (col < 0) col = 0;
    if (col >= Cols) return;
    MovePending(moves);
    const int width = Cols - col;
    RowMask& mask = Mask[row];
    Dirty = 1;
    if (count >= width || -count >= width) {  // every cell from col is freed
        mask |= Span(col, Cols);
        return;
    }
    moves.MoveCells(row, col, count);
    const RowMask shifted = Span(col, Cols);
    const RowMask segment = mask & shifted;
    mask &= ~shifted;
    if (count > 0) {
        mask |= (segment << count) & shifted;
        mask |= Span(col, col + count);
    } else {
        mask |= (segment >> -count) & shifted;
        mask |= Span(Cols + count, Cols);
    }
}

void PendingPaint::MovePending(PixelMoves& moves) {
    if (!Count) return;
    const int count = Count;
    Count = 0;
    if (count >= Bottom - Top) return;  // nothing of the region stays on the window
    // The rows that receive moved pixels: when every one of them is to be
    // repainted, the move would change nothing that stays.
    for (int r = Top; r < Bottom - count; ++r) {
        if (!Mask[r].all()) {
            moves.MoveRowsUp(Top, Bottom, count);
            return;
        }
    }
}

int PendingPaint::IsToRepaint(int row, int col) const {
    if (row < 0 || row >= Rows || col < 0 || col >= Cols) return 0;
    return Mask[row][static_cast<size_t>(col)] ? 1 : 0;
}
