// PaintEffectWindow: a RecordingWindow that keeps the repaints, pixel moves
// and caret placements as the Windows view does (PendingPaint, the caret's
// last cell) and writes what the window then does as lines when the block
// ends (Flush), or before the line of any other call:
//   MoveRowsUp top bottom count      MoveCells row col count
//   Repaint top left bottom right    Caret row col
// Two sequences of calls that leave the same lines leave the same pixels and
// the same caret, however differently their repaints were asked for: what
// the tests compare where the buffer may combine calls (the caret placed
// once, a row repainted in one request).
#pragma once

#include <string>

#include "support/recording_window.h"
#include "view/pending_paint.h"

class PaintEffectWindow : public RecordingWindow, private PixelMoves {
public:
    void Invalidate(int top, int left, int bottom, int right) override {
        Pending.Invalidate(top, left, bottom, right);
    }
    void InvalidateAll() override { Pending.InvalidateAll(); }
    void ScrollRowsUp(int top, int bottom) override { Pending.ScrollRowsUp(top, bottom, *this); }
    void ShiftCells(int row, int col, int count) override { Pending.ShiftCells(row, col, count, *this); }
    void PlaceCaret(int row, int col) override {
        CaretPending = true;
        CaretRow = row;
        CaretCol = col;
    }

    // The end of a block: the pending move, the cells repainted, the caret.
    void Flush() {
        Pending.MovePending(*this);
        Pending.TakeRectangles([this](int top, int left, int bottom, int right) {
            Lines.push_back("Repaint " + Nums({top, left, bottom, right}));
        });
        if (CaretPending) Lines.push_back("Caret " + Nums({CaretRow, CaretCol}));
        CaretPending = false;
    }

protected:
    void BeforeLine() override { Flush(); }

private:
    void MoveRowsUp(int top, int bottom, int count) override {
        Lines.push_back("MoveRowsUp " + Nums({top, bottom, count}));
    }
    void MoveCells(int row, int col, int count) override {
        Lines.push_back("MoveCells " + Nums({row, col, count}));
    }

    PendingPaint Pending;
    bool CaretPending = false;
    int CaretRow = 0;
    int CaretCol = 0;
};
