// The screen buffer never reads or writes outside its line store, whatever
// rows, columns and counts it is given: an operation naming a cell outside
// rows 0..25 / columns 0..79 does nothing (a run may start at column 80, the
// position after the last), queries answer 0, counts are limited to the row,
// and the cursor stays within rows 0..25 and columns 0..80. Run under
// AddressSanitizer and UndefinedBehaviorSanitizer (-DDAVOREDE_SANITIZE=ON).
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "screen_buffer_fixture.h"

namespace {

// Calls the screen buffer with values at and beyond its limits, and checks that stray calls change
// nothing, that queries answer 0 and that the cursor and caret stay in range. These values lie on
// both sides of the limits 0, 25, 80 and 136, and at the ends of int, where sums such as column
// plus count would overflow. Snapshot compares the stored state around one call, and
// ExpectInvariants checks the positions after it. The tests go from single positioned calls
// through counts and searches to mixed operations that build on each other's state.
const int kHostile[] = {INT_MIN, INT_MIN + 1, -1000, -81, -1,  0,   1,    24,          25,
                        26,      79,          80,    81,  135, 136, 1000, INT_MAX - 1, INT_MAX};

// A text longer than any row, so that a count beyond the row cannot read past it.
const std::string kText(200, 't');

// Holds all 98 stored lines of 80 cells, which are the 26 rows of the screen and 72 of
// scroll-back, and the marks of 26 rows by 136 columns. Marks reach further right than cells, so
// they need their own loop. The cursor is not part of it; ExpectInvariants looks after that.
struct Snapshot {
    std::vector<unsigned> cells;
    std::vector<int> marks;
    explicit Snapshot(CZtTScrBuf& b) {
        for (int e = 0; e < 98; ++e) cells.insert(cells.end(), b.LineAt(e), b.LineAt(e) + 80);
        for (int r = 0; r < 26; ++r)
            for (int c = 0; c < 136; ++c) marks.push_back(b.IsAttrMarkAt(r, c));
    }
    bool operator==(const Snapshot& o) const { return cells == o.cells && marks == o.marks; }
};

// Column 80 is valid for the cursor although no cell is there: it is where the cursor stands after
// the last column has been written. The depth limit of 72 is the 98 stored lines less the 26 on
// the screen. The text in what names the failing call.
void ExpectInvariants(CZtTScrBuf& b, const std::string& what) {
    EXPECT_GE(b.GetCursorRow(), 0) << what;
    EXPECT_LE(b.GetCursorRow(), 25) << what;
    EXPECT_GE(b.GetCursorCol(), 0) << what;
    EXPECT_LE(b.GetCursorCol(), 80) << what;
    EXPECT_GE(b.GetScrollDepth(), 0) << what;
    EXPECT_LE(b.GetScrollDepth(), 72) << what;
    // The caret is kept in window rows 0..25 and columns 0..80.
    EXPECT_GE(b.GetCaretRow(), 0) << what;
    EXPECT_LE(b.GetCaretRow(), 25) << what;
    EXPECT_GE(b.GetCaretCol(), 0) << what;
    EXPECT_LE(b.GetCaretCol(), 80) << what;
}

bool CellInside(int row, int col) {
    return row >= 0 && row <= 25 && col >= 0 && col <= 79;
}
// Differs from CellInside only at column 80, where a run is allowed but has no cells left to
// cover.
bool RunInside(int row, int col) {
    return row >= 0 && row <= 25 && col >= 0 && col <= 80;
}

// Operations on (row, col [, value]): outside, nothing changes.
struct PositionalOp {
    const char* name;
    bool run;  // a run from (row, col) to the row end: column 80 is inside
    std::function<void(CZtTScrBuf&, int, int)> call;
};

// The operations that write a single character each use a different one, so a stray write is less
// likely to match what an earlier operation left and go unseen.
const std::vector<PositionalOp>& PositionalOps() {
    static const std::vector<PositionalOp> ops = {
        {"SetAttrUnprotectedAt", true,
         [](CZtTScrBuf& b, int r, int c) { b.SetAttrUnprotectedAt(r, c, 0x100); }},
        {"SetCharUnprotectedAt", true,
         [](CZtTScrBuf& b, int r, int c) { b.SetCharUnprotectedAt(r, c, 'u'); }},
        {"SetCellUnprotectedAt", true,
         [](CZtTScrBuf& b, int r, int c) { b.SetCellUnprotectedAt(r, c, 'v'); }},
        {"SetCellToEolAt", true, [](CZtTScrBuf& b, int r, int c) { b.SetCellToEolAt(r, c, 'e'); }},
        {"SetAttrAt", false, [](CZtTScrBuf& b, int r, int c) { b.SetAttrAt(r, c, 0x200); }},
        {"SetCharAt", false, [](CZtTScrBuf& b, int r, int c) { b.SetCharAt(r, c, 'c'); }},
        {"SetCellAt", false, [](CZtTScrBuf& b, int r, int c) { b.SetCellAt(r, c, 'd'); }},
        {"PutCellAt", false,
         [](CZtTScrBuf& b, int r, int c) {
             const unsigned cell = 'p';
             b.PutCellAt(r, c, &cell);
         }},
        {"ReplaceAttrAt", false, [](CZtTScrBuf& b, int r, int c) { b.ReplaceAttrAt(r, c, 0x100, ~0u); }},
        {"SetReverseAt", false, [](CZtTScrBuf& b, int r, int c) { b.SetReverseAt(r, c); }},
        {"WriteTextAt", true, [](CZtTScrBuf& b, int r, int c) { b.WriteTextAt(r, c, 5, "abcde"); }},
        {"SetAttrRunAt", true, [](CZtTScrBuf& b, int r, int c) { b.SetAttrRunAt(r, c, 5, 0x400); }},
    };
    return ops;
}

TEST_F(ScreenBufferTest, PositionalOperationsOutsideTheBufferChangeNothing) {
    for (const PositionalOp& op : PositionalOps()) {
        for (int v : kHostile) {
            // The pairs put the bad value in the row, in the column and in both, then in the
            // column of the last row. With rows of 80 cells laid end to end, (0, 81) would land on
            // row 1, column 1. That is still inside the store, so only the snapshot can show it,
            // not a memory checker.
            for (auto [row, col] : {std::pair{v, 0}, std::pair{0, v}, std::pair{v, v}, std::pair{25, v}}) {
                const std::string what =
                    std::string(op.name) + "(" + std::to_string(row) + ", " + std::to_string(col) + ")";
                // Taken anew for each call, because the calls with valid positions do change the
                // buffer.
                Snapshot before(Buf);
                // Empties the record of drawing, so that Lines holds only what the next call
                // draws.
                Win.Clear();
                op.call(Buf, row, col);
                // At (0, 80) WriteTextAt counts as inside and only the invariants are checked,
                // while SetCharAt counts as outside and must leave the snapshot equal.
                const bool inside = op.run ? RunInside(row, col) : CellInside(row, col);
                if (!inside) {
                    EXPECT_TRUE(Snapshot(Buf) == before) << what;
                    EXPECT_TRUE(Win.Lines.empty()) << what << "\n" << Win.Text();
                }
                ExpectInvariants(Buf, what);
            }
        }
    }
}

TEST_F(ScreenBufferTest, QueriesOutsideTheBufferAnswerZero) {
    // Every bit of the screen's cells is set, so a 0 from the queries below cannot be the content
    // of a blank cell read by mistake.
    Buf.FillScreen(0xFFFFFFFFu);
    for (int v : kHostile) {
        for (auto [row, col] : {std::pair{v, 0}, std::pair{0, v}, std::pair{v, v}}) {
            const std::string what = std::to_string(row) + ", " + std::to_string(col);
            if (!CellInside(row, col)) {
                EXPECT_EQ(Buf.GetCellAt(row, col), 0u) << what;
                EXPECT_EQ(Buf.GetCharAt(row, col), 0u) << what;
                EXPECT_EQ(Buf.GetAttrAt(row, col), 0u) << what;
            }
            // Marks have 136 columns, so column 135 is outside for the cell queries above but
            // still valid here; 136 is outside for both.
            if (row < 0 || row > 25 || col < 0 || col > 135) {
                EXPECT_EQ(Buf.IsAttrMarkAt(row, col), 0) << what;
                // Returns nothing to compare; it is called for the memory it might touch.
                Buf.ClearAttrMarkAt(row, col);
            }
        }
        if (v < 0 || v > 135) {
            EXPECT_EQ(Buf.IsTabStop(v), 0) << v;
        }
        if (v < 0 || v > 97) {
            // Line numbers run over the whole store, 0 to 97, and the answer outside is a null
            // pointer that callers must expect.
            EXPECT_EQ(Buf.LineAt(v), nullptr) << v;
        }
    }
}

TEST_F(ScreenBufferTest, CountsAreLimitedToTheRow) {
    for (int v : kHostile) {
        // From column 40 a count of 81 has to shrink to the 40 cells left, at 79 to one cell and
        // at 80 to none.
        for (int col : {0, 40, 79, 80}) {
            const std::string what = "count " + std::to_string(v) + " at " + std::to_string(col);
            Buf.SetCursorRow(25);  // the last row of the store: any overrun would leave it
            Buf.SetCursorCol(col);
            Buf.SetAttrRun(0x100, v);
            Buf.SetAttrRunCount(v, 0x200);
            Buf.SetAttrRunAt(25, col, v, 0x400);
            Buf.WriteTextAt(25, col, v, kText.c_str());
            Buf.DeleteChars(v);
            Buf.DeleteCharsInRange(v, v);
            Buf.DeleteCharsInRange(80, v);
            Buf.DeleteCharsInRange(v, 1);
            Buf.InsertCellInRange(v, 'i');
            // Sets the cursor again, so that WriteText starts at the chosen column whatever the
            // calls above did to it.
            Buf.SetCursorRow(25);
            Buf.SetCursorCol(col);
            Buf.WriteText(kText.c_str(), v);
            ExpectInvariants(Buf, what);
        }
    }
}

TEST_F(ScreenBufferTest, CursorAddressingIsBounded) {
    for (int r : kHostile)
        for (int c : kHostile) {
            const std::string what = std::to_string(r) + ", " + std::to_string(c);
            Buf.SetCursorPos(r, c);
            ExpectInvariants(Buf, "SetCursorPos " + what);
            // SetCursorPos stops one row earlier than SetCursorRow, which may reach row 25.
            EXPECT_LE(Buf.GetCursorRow(), 24) << what;
            Buf.SetCursorRow(r);
            Buf.SetCursorCol(c);
            ExpectInvariants(Buf, "SetCursorRow/Col " + what);
            // The caret is placed in the window, so a new scroll depth can move it even though the
            // cursor stays; the caret limits are checked again for that reason.
            Buf.SetScrollDepth(r);
            ExpectInvariants(Buf, "SetScrollDepth " + what);
        }
}

TEST_F(ScreenBufferTest, MarkSearchesAreBounded) {
    for (int r : kHostile)
        for (int c : kHostile) {
            // The searches write their result through the pointers, so each one gets fresh copies
            // of r and c.
            int row = r, col = c;
            Buf.NextAttrMark(&row, &col);
            EXPECT_EQ(row, r);
            // For a row outside the buffer the resulting column is not checked, only that the call
            // returns and, for NextAttrMark, that the row is unchanged.
            if (r >= 0 && r <= 25) {
                EXPECT_GE(col, 0);
                // The forward search may end at 80, just past the last cell, but the backward
                // search must name a real column, 79 at most.
                EXPECT_LE(col, 80);
            }
            row = r, col = c;
            Buf.PrevAttrMark(&row, &col);
            if (r >= 0 && r <= 25) {
                EXPECT_GE(col, 0);
                EXPECT_LE(col, 79);
            }
            // The arguments are mixed so that ranges come out reversed, equal and far outside.
            // Nothing is compared; the calls must simply stay within memory.
            Buf.RepaintCells(r, c, c, r);
            Buf.RepaintCells(r, r, c, c);
            const int p = Buf.PrevTabStop(c);
            EXPECT_GE(p, 0);
            // Tab stops cover 136 columns, so the answer may lie beyond the 80 visible ones.
            EXPECT_LT(p, 136);
        }
    // Both searches must also accept null pointers.
    Buf.NextAttrMark(nullptr, nullptr);
    Buf.PrevAttrMark(nullptr, nullptr);
}

// Every cursor operation with the cursor at the corners of what it can be,
// with a pending wrap, insert and protect mode and a deep scroll-back.
TEST_F(ScreenBufferTest, CursorOperationsAtTheExtremes) {
    const std::vector<std::pair<const char*, std::function<void(CZtTScrBuf&)>>> ops = {
        {"WriteText", [](CZtTScrBuf& b) { b.WriteText(kText.c_str(), 200); }},
        {"DeleteChars", [](CZtTScrBuf& b) { b.DeleteChars(5); }},
        {"InsertCell", [](CZtTScrBuf& b) { b.InsertCell('i'); }},
        {"Backspace", [](CZtTScrBuf& b) { b.Backspace(); }},
        {"TabForward", [](CZtTScrBuf& b) { b.TabForward(); }},
        {"LineFeed", [](CZtTScrBuf& b) { b.LineFeed(); }},
        {"CursorUp", [](CZtTScrBuf& b) { b.CursorUp(); }},
        {"CursorRight", [](CZtTScrBuf& b) { b.CursorRight(); }},
        {"CursorLeft", [](CZtTScrBuf& b) { b.CursorLeft(); }},
        {"CarriageReturn", [](CZtTScrBuf& b) { b.CarriageReturn(); }},
        {"SetTabStop", [](CZtTScrBuf& b) { b.SetTabStop(); }},
        {"ClearTabStop", [](CZtTScrBuf& b) { b.ClearTabStop(); }},
        {"FillCharToProtected", [](CZtTScrBuf& b) { b.FillCharToProtected('f'); }},
        {"SetCharUnprotected", [](CZtTScrBuf& b) { b.SetCharUnprotected('s'); }},
        {"SetCellUnprotected", [](CZtTScrBuf& b) { b.SetCellUnprotected('s'); }},
        {"SetCellToEol", [](CZtTScrBuf& b) { b.SetCellToEol('e'); }},
        {"TabToUnprotected", [](CZtTScrBuf& b) { b.TabToUnprotected(); }},
        {"GetFieldAttr", [](CZtTScrBuf& b) { b.GetFieldAttr(); }},
        {"SetFieldAttr", [](CZtTScrBuf& b) { b.SetFieldAttr(0x100); }},
        {"SetAttrRun", [](CZtTScrBuf& b) { b.SetAttrRun(0x100, 100); }},
        {"SetAttr", [](CZtTScrBuf& b) { b.SetAttr(0x100); }},
        {"SetChar", [](CZtTScrBuf& b) { b.SetChar('c'); }},
        {"SetCell", [](CZtTScrBuf& b) { b.SetCell('c'); }},
        {"GetChar", [](CZtTScrBuf& b) { b.GetChar(); }},
        {"GetCell", [](CZtTScrBuf& b) { b.GetCell(); }},
        {"PutCell",
         [](CZtTScrBuf& b) {
             const unsigned c = 'p';
             b.PutCell(&c);
         }},
        {"UpdateCursor", [](CZtTScrBuf& b) { b.UpdateCursor(); }},
        {"SetAttrMark", [](CZtTScrBuf& b) { b.SetAttrMark(); }},
        {"IsAttrMark", [](CZtTScrBuf& b) { b.IsAttrMark(); }},
        {"ClearAttrMark", [](CZtTScrBuf& b) { b.ClearAttrMark(); }},
        {"InsertAttrMarkColumn", [](CZtTScrBuf& b) { b.InsertAttrMarkColumn(); }},
        {"DeleteAttrMarkColumn", [](CZtTScrBuf& b) { b.DeleteAttrMarkColumn(); }},
        {"NextProtectedCol", [](CZtTScrBuf& b) { b.NextProtectedCol(); }},
        {"ApplyProtectAttr", [](CZtTScrBuf& b) { b.ApplyProtectAttr(); }},
        {"ApplyProtectAttrDown", [](CZtTScrBuf& b) { b.ApplyProtectAttrDown(); }},
        {"RepaintCursorRow", [](CZtTScrBuf& b) { b.RepaintCursorRow(); }},
        {"InsertLine", [](CZtTScrBuf& b) { b.InsertLine(); }},
        {"DeleteLine", [](CZtTScrBuf& b) { b.DeleteLine(); }},
        {"SendUnmarkedPage", [](CZtTScrBuf& b) { b.SendUnmarkedPage(); }},
        {"SendUnmarkedLine", [](CZtTScrBuf& b) { b.SendUnmarkedLine(); }},
        {"SendPage", [](CZtTScrBuf& b) { b.SendPage(); }},
        {"SendLine", [](CZtTScrBuf& b) { b.SendLine(); }},
        {"ReportCursor", [](CZtTScrBuf& b) { b.ReportCursor(); }},
        {"ReportCursorDecimal", [](CZtTScrBuf& b) { b.ReportCursorDecimal(); }},
        {"BlockCursor", [](CZtTScrBuf& b) { b.BlockCursor(); }},
        {"LineCursor", [](CZtTScrBuf& b) { b.LineCursor(); }},
    };
    // Stops the window from storing what is drawn over thousands of calls. Win.Calls still counts
    // with recording off, which the last check of the random test needs.
    Win.Record = false;
    // The sending and reporting operations in the list then find no connection, so their replies
    // do not pile up in the channel.
    Channel->Connected = 0;
    // Row 23, the last ordinary row 24 and row 25 are tried at column 80, since a wrap or line
    // feed there has to choose between moving down and scrolling.
    const std::pair<int, int> corners[] = {{0, 0}, {0, 80}, {23, 80}, {24, 80}, {25, 0}, {25, 79}, {25, 80}};
    for (const auto& [name, op] : ops)
        for (auto [row, col] : corners)
            for (int depth : {0, 1, 24, 25, 72})
                for (int modes = 0; modes < 8; ++modes) {
                    // Text, marks and tab stops carry over from one round to the next, so depth,
                    // cursor and modes are all set again. Each operation runs 280 times: 7
                    // corners, 5 depths and 8 mode sets.
                    Buf.SetScrollDepth(depth);
                    Buf.SetCursorRow(row);
                    Buf.SetCursorCol(col);
                    // Bit 0 is insert mode, bit 1 protect mode and bit 2 fast scroll. A value of 5
                    // turns on insert and fast scroll and leaves protect off.
                    if (modes & 1)
                        Buf.InsertModeOn();
                    else
                        Buf.InsertModeOff();
                    if (modes & 2)
                        Buf.ProtectModeOn();
                    else
                        Buf.ProtectModeOff();
                    Buf.SetFastScroll(modes & 4);
                    if (col == 80 && row != 25) {  // a pending wrap: write a full row first
                        // SetCursorCol alone only places the cursor at 80, whereas 80 characters
                        // written from column 0 bring it there as output does. The modes are
                        // already set, so the row is written under them.
                        Buf.SetCursorCol(0);
                        Buf.WriteText(kText.c_str(), 80);
                    }
                    op(Buf);
                    // The number after "k" in the message is the scroll depth; the mode bits are
                    // not shown.
                    ExpectInvariants(Buf, std::string(name) + " at " + std::to_string(row) + "," +
                                              std::to_string(col) + " k " + std::to_string(depth));
                }
}

// A long deterministic run of random operations with random arguments.
TEST_F(ScreenBufferTest, RandomOperationsKeepEverythingInBounds) {
    Win.Record = false;
    Channel->Connected = 0;  // replies beep instead of piling up
    // A fixed seed makes each run do the same steps, so a failure comes back at the same step
    // number.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        // Unsigned arithmetic wraps at 2 to the 32nd, which is the modulus this generator relies
        // on.
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after very few steps: the lowest two have a
        // period of 4 at most. Dropping eight bits keeps the small remainders taken below from
        // falling into that cycle.
        return seed >> 8;
    };
    // One call in four picks a hostile value. The others give -5 to 134, near enough to the real
    // limits that many calls do real work and fill the buffer. Both ways draw two numbers.
    auto arg = [&] {
        const std::uint32_t pick = next() % 4;
        if (pick == 0) return kHostile[next() % (sizeof kHostile / sizeof kHostile[0])];
        return static_cast<int>(next() % 140) - 5;
    };
    for (int i = 0; i < 200000; ++i) {
        // Three arguments are drawn in this order even if the chosen operation uses fewer, so each
        // step takes seven numbers from the generator and changing one case does not shift the
        // sequence for later steps.
        const int a = arg(), b = arg(), c = arg();
        switch (next() % 24) {
            case 0:
                Buf.WriteText(kText.c_str(), a);
                break;
            case 1:
                Buf.SetCursorPos(a, b);
                break;
            case 2:
                Buf.SetCursorRow(a);
                break;
            case 3:
                Buf.SetCursorCol(a);
                break;
            case 4:
                Buf.LineFeed();
                break;
            case 5:
                Buf.DeleteCharsInRange(a, b);
                break;
            case 6:
                Buf.InsertCellInRange(a, 'x');
                break;
            case 7:
                Buf.SetScrollDepth(a);
                break;
            case 8:
                Buf.WriteTextAt(a, b, c, kText.c_str());
                break;
            case 9:
                Buf.SetAttrRunAt(a, b, c, 0x100);
                break;
            case 10:
                Buf.SetFastScroll(a & 1);
                break;
            case 11:
                Buf.InsertLine();
                break;
            case 12:
                Buf.DeleteLine();
                break;
            case 13:
                Buf.InsertAttrMarkColumn();
                break;
            case 14:
                Buf.DeleteAttrMarkColumn();
                break;
            case 15:
                Buf.SetAttrMark();
                break;
            case 16:
                Buf.TabToUnprotected();
                break;
            case 17:
                // Because a is also the row, odd rows get protected cells, which gives the protect
                // mode and TabToUnprotected something to meet. A negative c turns into a large
                // unsigned value and so sets high attribute bits too.
                Buf.SetCellAt(a, b, static_cast<unsigned>(c) | (a & 1 ? Cell::Protected : 0));
                break;
            case 18:
                Buf.TabForward();
                break;
            case 19:
                Buf.Backspace();
                break;
            case 20:
                Buf.SendPage();
                break;
            case 21:
                if (a & 1)
                    Buf.InsertModeOn();
                else
                    Buf.InsertModeOff();
                break;
            case 22:
                if (a & 1)
                    Buf.ProtectModeOn();
                else
                    Buf.ProtectModeOff();
                break;
            case 23:
                Buf.SetFieldAttr(0x200);
                break;
        }
        // Checks at steps 0, 1000 and so on up to 199000; the call after the loop covers the
        // remaining 999 steps.
        if (i % 1000 == 0) ExpectInvariants(Buf, "step " + std::to_string(i));
    }
    ExpectInvariants(Buf, "end");
    // Guards against a run that passes only because nothing reached the window.
    EXPECT_GT(Win.Calls, 0u);
}

}  // namespace
