// The window's combined repaints and pixel moves: after every received block
// the pixels a window built on PendingPaint shows are what a fresh paint of
// the screen buffer gives, whatever the host sent (scrolls, inserted and
// deleted lines and cells, region scrolls, fast scroll, the user scrolled
// back); and a block of line feeds moves the pixels once.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "emulation/cztew50.h"
#include "support/quiet_window.h"
#include "support/random_stream.h"
#include "support/scratch_dir.h"
#include "view/cell_colours.h"
#include "view/cztscrbuf.h"
#include "view/pending_paint.h"

namespace {

// A window whose "pixels" are the cell words it last painted in each cell.
// Repaints and moves go through PendingPaint as in the Windows view; Flush is
// the end of a block: the pending move, then the masked cells painted from
// the buffer.
class PixelWindow : public QuietWindow, private PixelMoves {
public:
    static constexpr int Rows = PendingPaint::Rows, Cols = PendingPaint::Cols;

    void Attach(CZtTScrBuf* buffer) {
        Buffer = buffer;
        PaintAll();
    }
    void Invalidate(int top, int left, int bottom, int right) override {
        Pending.Invalidate(top, left, bottom, right);
    }
    void InvalidateAll() override { Pending.InvalidateAll(); }
    void ScrollRowsUp(int top, int bottom) override { Pending.ScrollRowsUp(top, bottom, *this); }
    void ShiftCells(int row, int col, int count) override { Pending.ShiftCells(row, col, count, *this); }

    void Flush() {
        if (Buffer->IsDeferredPaint()) Pending.InvalidateAll();
        Pending.MovePending(*this);
        Pending.TakeRectangles([this](int top, int left, int bottom, int right) {
            for (int r = top; r < bottom; ++r)
                for (int c = left; c < right; ++c) Pixels[r][c] = Shown(r, c);
        });
    }
    // What the user's own scrolling does: a new depth and the whole window painted.
    void ScrollBack(int depth) {
        Buffer->SetScrollDepth(depth);
        PaintAll();
    }
    // What painting draws of a cell: its character in its text colour on its
    // background colour (blink, underline and the mark bits are not drawn).
    std::uint64_t Shown(int row, int col) const {
        const unsigned cell = Buffer->LineAt(Screen::History - Buffer->GetScrollDepth() + row)[col];
        const CellColours colours = ColoursForAttr(cell);
        return (static_cast<std::uint64_t>(colours.Text) << 32) | (colours.Background << 8) | (cell & 0xFFu);
    }
    // The first cell that differs from a fresh paint, "" when none does.
    std::string Difference() const {
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                if (Pixels[r][c] != Shown(r, c))
                    return "window cell " + std::to_string(r) + "," + std::to_string(c) + " shows " +
                           std::to_string(Pixels[r][c]) + ", not " + std::to_string(Shown(r, c));
        return "";
    }

    int RowMoves = 0;
    int CellMoves = 0;

private:
    void MoveRowsUp(int top, int bottom, int count) override {
        ++RowMoves;
        for (int r = top; r + count < bottom; ++r)
            std::memcpy(Pixels[r], Pixels[r + count], sizeof Pixels[r]);
    }
    void MoveCells(int row, int col, int count) override {
        ++CellMoves;
        std::uint64_t old[Cols];
        std::memcpy(old, Pixels[row], sizeof old);
        for (int c = col; c < Cols; ++c) {
            const int from = c - count;
            if (from >= col && from < Cols) Pixels[row][c] = old[from];
        }
    }
    void PaintAll() {
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) Pixels[r][c] = Shown(r, c);
    }

    CZtTScrBuf* Buffer = nullptr;
    PendingPaint Pending;
    std::uint64_t Pixels[Rows][Cols] = {};
};

struct Terminal {
    ScratchDir Dir;
    PixelWindow Window;
    CZtTScrBuf Buffer{nullptr, &Window, 0x07000000};
    int Error = -1;
    CZtTEw50 Emu{&Error, nullptr, &Buffer, nullptr, nullptr};

    Terminal() { Window.Attach(&Buffer); }
    void Receive(const std::string& block) {
        Emu.OnReceive(block.data(), static_cast<int>(block.size()));
        Window.Flush();
    }
};

// Host streams rich in what moves pixels: line feeds on the bottom row, long
// wrapping lines, inserted and deleted lines and cells, insert mode, region
// scrolls, the scroll mode switched; between them the random streams of the
// batching tests.
std::string MovingStream(std::mt19937& random, int tokens) {
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::string s;
    for (int t = 0; t < tokens; ++t) {
        switch (pick(10)) {
            case 0:
                s += "\x1b=7 ";  // row 23
                s.append(static_cast<size_t>(1 + pick(30)), '\n');
                break;
            case 1:
                for (int i = 0, n = 1 + pick(200); i < n; ++i) s += static_cast<char>('a' + pick(26));
                s += "\r\n";
                break;
            case 2:
                s += "\x1b=";
                s += static_cast<char>(0x20 + pick(24));
                s += static_cast<char>(0x20 + pick(80));
                s += "\x1b"[0];
                s += "ERQW"[pick(4)];
                break;
            case 3:
                s += "\x1bq";
                for (int i = 0, n = 1 + pick(10); i < n; ++i) s += static_cast<char>('A' + pick(26));
                s += "\x1br";
                break;
            case 4: {
                // ESC g column row width height action mode
                s += "\x1bg";
                const int col = pick(80), row = pick(24);
                s += static_cast<char>(0x20 + col);
                s += static_cast<char>(0x20 + row);
                s += static_cast<char>(0x20 + 1 + pick(80 - col));
                s += static_cast<char>(0x20 + 1 + pick(24 - row));
                s += "012"[pick(3)];
                s += "012"[pick(3)];
                break;
            }
            case 5:
                s += pick(2) ? "\x1b`c@" : "\x1b`c<";
                break;
            default:
                s += RandomStream(random, 1 + pick(6));
                break;
        }
    }
    return s;
}

std::string Printable(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        char hex[8];
        std::snprintf(hex, sizeof hex, c >= 0x20 && c < 0x7F ? "%c" : "\\x%02x", c);
        out += hex;
    }
    return out;
}

TEST(PendingPaint, AfterEveryBlockTheWindowShowsAFreshPaint) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(seed);
        Terminal t;
        const std::vector<std::string> blocks = RandomBlocks(random, MovingStream(random, 300));
        for (size_t b = 0; b < blocks.size(); ++b) {
            // Now and then the user scrolls back (and the host goes on writing).
            if (random() % 25 == 0) t.Window.ScrollBack(static_cast<int>(random() % 30));
            t.Receive(blocks[b]);
            const std::string diff = t.Window.Difference();
            ASSERT_EQ(diff, "") << "seed " << seed << " after block " << b << " " << Printable(blocks[b]);
        }
    }
}

TEST(PendingPaint, LineFeedsOfABlockMoveThePixelsOnce) {
    Terminal t;
    t.Receive("\x1b=7 last row");
    t.Window.RowMoves = 0;
    t.Receive("\n\n\n\n\n");
    EXPECT_EQ(t.Window.RowMoves, 1);
    EXPECT_EQ(t.Window.Difference(), "");
    // A screen's worth of lines in one block leaves nothing of the old pixels
    // to move.
    t.Window.RowMoves = 0;
    t.Receive(std::string(30, '\n'));
    EXPECT_EQ(t.Window.RowMoves, 0);
    EXPECT_EQ(t.Window.Difference(), "");
}

// The masks themselves: repaints move with the pixels, shifts carry them
// along the row, and the rectangles join rows with the same columns.
struct Moves : PixelMoves {
    std::vector<std::string> Done;
    void MoveRowsUp(int top, int bottom, int count) override {
        Done.push_back("up " + std::to_string(top) + " " + std::to_string(bottom) + " " +
                       std::to_string(count));
    }
    void MoveCells(int row, int col, int count) override {
        Done.push_back("cells " + std::to_string(row) + " " + std::to_string(col) + " " +
                       std::to_string(count));
    }
};

TEST(PendingPaint, RepaintsMoveWithThePixels) {
    Moves moves;
    PendingPaint p;
    p.Invalidate(10, 5, 11, 8);  // row 10, columns 5..7
    p.ScrollRowsUp(0, 24, moves);
    p.ScrollRowsUp(0, 24, moves);
    EXPECT_TRUE(p.IsToRepaint(8, 5) && p.IsToRepaint(8, 7));
    EXPECT_FALSE(p.IsToRepaint(10, 5) || p.IsToRepaint(8, 8) || p.IsToRepaint(8, 4));
    EXPECT_TRUE(p.IsToRepaint(22, 0) && p.IsToRepaint(23, 79));  // the two freed rows
    EXPECT_FALSE(p.IsToRepaint(24, 0));                          // the status row is outside the region
    EXPECT_EQ(p.PendingScrollRows(), 2);
    EXPECT_TRUE(moves.Done.empty()) << "scrolls of one region wait and join";

    // Another region: the pending scroll happens first; row 8's cells go up to row 7.
    p.ScrollRowsUp(0, 10, moves);
    ASSERT_EQ(moves.Done, std::vector<std::string>{"up 0 24 2"});
    // A shift right by 3 from column 6 of row 7: the region's scroll happens
    // first, column 5 stays, 6..7 go to 9..10, 6..8 are freed.
    p.ShiftCells(7, 6, 3, moves);
    const std::vector<std::string> done = {"up 0 24 2", "up 0 10 1", "cells 7 6 3"};
    EXPECT_EQ(moves.Done, done);
    std::vector<std::vector<int>> rects;
    p.TakeRectangles([&](int t, int l, int b, int r) { rects.push_back({t, l, b, r}); });
    const std::vector<std::vector<int>> want = {{7, 5, 8, 11}, {9, 0, 10, 80}, {22, 0, 24, 80}};
    EXPECT_EQ(rects, want);
    EXPECT_TRUE(p.IsEmpty());
}

TEST(PendingPaint, AShiftPastTheRowEndOnlyFreesCells) {
    Moves moves;
    PendingPaint p;
    p.ShiftCells(3, 70, 10, moves);
    p.ShiftCells(4, 70, -12, moves);
    EXPECT_TRUE(moves.Done.empty());
    for (int c = 70; c < 80; ++c) EXPECT_TRUE(p.IsToRepaint(3, c) && p.IsToRepaint(4, c)) << c;
    EXPECT_FALSE(p.IsToRepaint(3, 69) || p.IsToRepaint(4, 69));
}

TEST(PendingPaint, RectanglesJoinRowsWithTheSameColumns) {
    Moves moves;
    PendingPaint p;
    p.Invalidate(3, 0, 6, 80);
    p.Invalidate(6, 10, 7, 20);
    p.Invalidate(30, 0, 40, 80);  // below the window: nothing
    std::vector<std::vector<int>> rects;
    p.TakeRectangles([&](int t, int l, int b, int r) { rects.push_back({t, l, b, r}); });
    const std::vector<std::vector<int>> want = {{3, 0, 6, 80}, {6, 10, 7, 20}};
    EXPECT_EQ(rects, want);
}

}  // namespace
