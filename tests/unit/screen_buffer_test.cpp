// The screen buffer: construction, WriteText, the wrap, LineFeed, region
// scrolling and the history, fast scroll, lines, the default attribute.
#include <cstring>
#include <string>

#include "screen_buffer_fixture.h"

namespace {

// LineAt counts entries from the oldest history line: 0 to 71 are history, 72 to 97 are screen
// rows 0 to 25, so 98 and -1 lie just outside and give null. Row 24 is the status row and row 25
// the spare row, which is never shown.
TEST_F(ScreenBufferTest, StartsBlankHomedWithTheSpecifiedModes) {
    ExpectCursor(0, 0);
    for (int e = 0; e < 98; ++e) {
        const unsigned* line = Buf.LineAt(e);
        ASSERT_NE(line, nullptr);
        for (int c = 0; c < 80; ++c) ASSERT_EQ(line[c], kBlank) << e << "," << c;
    }
    EXPECT_EQ(Buf.LineAt(98), nullptr);
    EXPECT_EQ(Buf.LineAt(-1), nullptr);
    EXPECT_EQ(Buf.GetProtectAttr(), 0x00002000u);
    EXPECT_EQ(Buf.GetWriteAttr(), 0u);
    EXPECT_EQ(Buf.GetDefaultAttr(), 0u);
    EXPECT_EQ(Buf.GetTypingLock(), 0);
    EXPECT_EQ(Buf.IsWrapPending(), 0);
    EXPECT_EQ(Buf.GetScrollDepth(), 0);
    for (int c = 0; c < 136; ++c) EXPECT_EQ(Buf.IsTabStop(c), 0);
    EXPECT_TRUE(Win.Lines.empty()) << Win.Text();  // the constructor asks nothing of the window
}

TEST(ScreenBufferDefaults, DefaultAttributeBuildsTheBlankCellAndTheWriteAttribute) {
    const unsigned attr = Cell::Fore(Cell::Red) | Cell::Back(Cell::Blue);
    CZtTScrBuf buf(nullptr, nullptr, attr);
    EXPECT_EQ(buf.GetCellAt(0, 0), attr | 0x20);
    EXPECT_EQ(buf.GetCellAt(25, 79), attr | 0x20);
    EXPECT_EQ(buf.LineAt(0)[0], attr | 0x20);
    EXPECT_EQ(buf.GetWriteAttr(), attr);
    EXPECT_EQ(buf.GetDefaultAttr(), attr);
}

// The recorded repaint range is top, left, bottom, right with exclusive ends: five characters from
// (4, 5) give "4 5 5 10". The caret call follows the repaint and uses the advanced column 10.
TEST_F(ScreenBufferTest, WriteTextStoresTheRunAdvancesAndRepaintsTheCells) {
    Buf.SetWriteAttr(0x05000000);
    Buf.SetCursorPos(4, 5);
    Win.Clear();
    Write("hello");
    EXPECT_EQ(RowTrim(4), "     hello");
    EXPECT_EQ(Buf.GetCellAt(4, 5), 0x05000000u | 'h');
    ExpectCursor(4, 10);
    EXPECT_EQ(Win.Text(), "Invalidate 4 5 5 10\nPlaceCaret 4 10\n");
}

// Column 80 is a resting place past the last cell. The wrap is put off until more text arrives, so
// a row filled exactly to its end does not yet move the cursor down or scroll.
TEST_F(ScreenBufferTest, EightyCharactersLeaveAPendingWrapAndThe81stStartsTheNextRow) {
    Buf.SetCursorPos(3, 0);
    Write(std::string(80, 'a'));
    ExpectCursor(3, 80);
    EXPECT_EQ(Buf.IsWrapPending(), 1);
    Write("b");
    EXPECT_EQ(Row(3), std::string(80, 'a'));
    EXPECT_EQ(RowTrim(4), "b");
    ExpectCursor(4, 1);
    EXPECT_EQ(Buf.IsWrapPending(), 0);
}

// The pending wrap is a flag of its own, not something derived from the column. It survives the
// return to column 0, so "y" goes to row 8 and does not overwrite the first x of row 7.
TEST_F(ScreenBufferTest, CarriageReturnAfterAFullRowKeepsTheWrapPending) {
    Buf.SetCursorPos(7, 0);
    Write(std::string(80, 'x'));
    Buf.CarriageReturn();
    ExpectCursor(7, 0);
    EXPECT_EQ(Buf.IsWrapPending(), 1);
    Write("y");
    EXPECT_EQ(Row(7), std::string(80, 'x'));
    EXPECT_EQ(RowTrim(8), "y");
}

// The scroll region is rows 0 to 23, hence the exclusive end 24 in the window call. The wrap
// scrolls first and the text is stored afterwards, so "next" lands on the fresh row 23 while the
// full row of z moves to 22.
TEST_F(ScreenBufferTest, WrapOnRow23ScrollsTheRegionAndRow0GoesIntoTheHistory) {
    Put(0, 0, "top");
    Put(24, 0, "status");
    Buf.SetCursorPos(23, 0);
    Write(std::string(80, 'z'));
    Win.Clear();
    Write("next");
    EXPECT_EQ(History(71), "top");
    EXPECT_EQ(Row(22), std::string(80, 'z'));
    EXPECT_EQ(RowTrim(23), "next");
    EXPECT_EQ(RowTrim(24), "status");  // the status row does not move
    ExpectCursor(23, 4);
    EXPECT_EQ(Win.With("ScrollRowsUp"), std::vector<std::string>{"ScrollRowsUp 0 24"});
}

// Either condition makes WriteText wrap: the pending flag, or a cursor column of 80. Without the
// second check a cursor placed at 80 would lead to a store past the row's last cell.
TEST_F(ScreenBufferTest, ColumnEightyWithoutPendingWrapWrapsFirst) {
    Buf.SetCursorPos(2, 80);  // no wrap pending: SetCursorPos does not set it
    EXPECT_EQ(Buf.IsWrapPending(), 0);
    Write("q");
    EXPECT_EQ(RowTrim(3), "q");
    ExpectCursor(3, 1);
}

// One call writes to one row at most. From column 70 only 10 of the 100 characters are stored and
// the other 90 are dropped, not carried to row 6, so a caller with longer text has to split it at
// the row end.
TEST_F(ScreenBufferTest, TheRunIsCutAtTheRowEnd) {
    Buf.SetCursorPos(5, 70);
    Write(std::string(100, 'k'));
    EXPECT_EQ(Row(5), std::string(70, ' ') + std::string(10, 'k'));
    EXPECT_EQ(RowTrim(6), "");
    ExpectCursor(5, 80);
    EXPECT_EQ(Buf.IsWrapPending(), 1);
}

// The cursor stands at column 80 on purpose: a real write would wrap from there, so this also
// proves that the empty, negative and null cases are turned away before the wrap is carried out.
TEST_F(ScreenBufferTest, NothingToWriteChangesNothing) {
    Buf.SetCursorPos(5, 80);
    Buf.WriteText("abc", 0);
    Buf.WriteText("abc", -3);
    Buf.WriteText(nullptr, 3);
    ExpectCursor(5, 80);
    EXPECT_EQ(RowTrim(6), "");
}

// Write attribute 0 means "keep what the cell has", not "plain": 0x100 survives from the old cell,
// while the protect bit 0x2000 is cleared and the character replaced.
TEST_F(ScreenBufferTest, WriteAttributeZeroKeepsTheCellsAttributesButNotTheProtectBit) {
    Buf.SetCellAt(1, 0, 0x00000100u | 0x00002000u | 'o');
    Buf.SetWriteAttr(0);
    WriteAt(1, 0, "n");
    EXPECT_EQ(Buf.GetCellAt(1, 0), 0x00000100u | 'n');
}

// Protect mode ORs the protect attribute onto the old cell's attributes, so 0x200 stays in the
// first cell. The second cell was blank and gets the protect attribute alone. Once the mode is
// off, the write attribute applies again.
TEST_F(ScreenBufferTest, ProtectModeWritesWithTheProtectAttribute) {
    Buf.SetCellAt(1, 0, 0x00000200u | 0x00002000u | 'o');
    Buf.SetWriteAttr(0x07000000);  // not used in protect mode
    Buf.SetProtectAttr(0x08002800);
    Buf.ProtectModeOn();
    WriteAt(1, 0, "pq");
    EXPECT_EQ(Buf.GetCellAt(1, 0), 0x00000200u | 0x08002800u | 'p');
    EXPECT_EQ(Buf.GetCellAt(1, 1), 0x08002800u | 'q');
    Buf.ProtectModeOff();
    Write("r");
    EXPECT_EQ(Buf.GetCellAt(1, 2), 0x07000000u | 'r');
}

// Runs of every length that fits from column 3 (1..77: short runs are
// written in blocks of four, longer ones in blocks of sixteen, the last block
// overlapping the one before), in each of the three ways WriteText builds a
// cell: each cell of the run gets its own character and the attributes of
// its way, and no cell outside the run changes.
TEST_F(ScreenBufferTest, EveryRunLengthWritesExactlyItsCells) {
    // One way of building a cell: the settings that select it and the result expected from the old
    // cell and the new character.
    struct Way {
        unsigned writeAttr;
        bool protect;
        unsigned (*cell)(unsigned old, unsigned ch);
    };
    // The mask 0xFFFFDF00 clears the character byte and the protect bit 0x2000. Column 5 starts as
    // 0x2135 and receives '#' (0x23): the first way gives 0x0123, the second 0x07000423, the third
    // 0x08002923.
    const Way ways[] = {
        {0, false, [](unsigned old, unsigned ch) { return (old & 0xFFFFDF00u) | ch; }},
        {0x07000400u, false, [](unsigned, unsigned ch) { return 0x07000400u | ch; }},
        {0, true, [](unsigned old, unsigned ch) { return (old & 0xFFFFDF00u) | 0x08002800u | ch; }},
    };
    for (const Way& way : ways) {
        // 77 is the longest run that fits from column 3, since 80 - 3 = 77. It ends exactly at the
        // row end.
        for (int count = 1; count <= 77; ++count) {
            unsigned before[80];
            for (int c = 0; c < 80; ++c) {
                // The attribute repeats every 4 columns, the protect bit every 5 and the digit
                // every 10, so neighbouring cells differ and a block that reads its old attributes
                // from the wrong column shows up.
                before[c] =
                    (static_cast<unsigned>(c % 4) << 8) | (c % 5 == 0 ? 0x2000u : 0u) | ('0' + c % 10);
                Buf.SetCellAt(2, c, before[c]);
            }
            Buf.SetWriteAttr(way.writeAttr);
            Buf.SetProtectAttr(0x08002800u);
            if (way.protect) Buf.ProtectModeOn();
            std::string text;
            // The characters run from '!' up to 'm' for 77 cells without a repeat, so a block
            // stored one cell off, or an overlap written with the wrong characters, fails the
            // comparison.
            for (int i = 0; i < count; ++i) text += static_cast<char>('!' + i);
            WriteAt(2, 3, text);
            // The same buffer serves the next pass, so the mode must be off again before its
            // settings are made.
            Buf.ProtectModeOff();
            for (int c = 0; c < 80; ++c) {
                const bool inRun = c >= 3 && c < 3 + count;
                const unsigned expected = inRun ? way.cell(before[c], '!' + (c - 3)) : before[c];
                ASSERT_EQ(Buf.GetCellAt(2, c), expected) << "count " << count << " column " << c;
            }
            ExpectCursor(2, 3 + count);
        }
    }
}

// The digits at columns 73 to 79 move two to the right: 1 to 5 end at 75 to 79, and 6 and 7 have
// no cell left. The window is asked to shift the cells from column 2 by 2, and only the two new
// cells are repainted.
TEST_F(ScreenBufferTest, InsertModeOpensBlankCellsAndLosesTheRowEnd) {
    Put(0, 0, "ABCDEFG");
    Put(0, 73, "1234567");
    Buf.InsertModeOn();
    Buf.SetCursorPos(0, 2);
    Win.Clear();
    Write("xy");
    EXPECT_EQ(Row(0).substr(0, 9), "ABxyCDEFG");
    EXPECT_EQ(Row(0).substr(75), "12345");  // 6 and 7 pushed off the row
    ExpectCursor(0, 4);
    EXPECT_TRUE(Win.Has("ShiftCells 0 2 2")) << Win.Text();
    EXPECT_TRUE(Win.Has("Invalidate 0 2 1 4")) << Win.Text();
    Buf.InsertModeOff();
    Buf.SetCursorPos(0, 0);
    Write("Z");
    EXPECT_EQ(Row(0).substr(0, 9), "ZBxyCDEFG");
}

// Minimising stops only the calls to the window. The cells are still stored, so the text is there
// when the window is shown again.
TEST_F(ScreenBufferTest, MinimisedWindowGetsNoRepaintOrCaret) {
    Buf.SetWindowMinimised(1);
    Buf.SetCursorPos(1, 1);
    Win.Clear();
    Write("abc");
    EXPECT_EQ(RowTrim(1), " abc");
    EXPECT_TRUE(Win.Lines.empty()) << Win.Text();
}

// --- LineFeed ---------------------------------------------------------------

TEST_F(ScreenBufferTest, LineFeedMovesDownAndKeepsTheColumn) {
    // Column 80 alone does not make LineFeed wrap, unlike WriteText: the cursor goes to (6, 80).
    // Only the pending flag left by a full row does, and then the cursor moves two rows, from 5 to
    // 6 by the wrap and to 7 by the feed.
    Buf.SetCursorPos(5, 80);
    Buf.LineFeed();
    ExpectCursor(6, 80);
    Buf.SetCursorPos(5, 0);
    Write(std::string(80, 'a'));
    Buf.LineFeed();  // the wrap first: from row 6, column 0
    ExpectCursor(7, 0);
    EXPECT_EQ(Buf.IsWrapPending(), 0);
}

// The status row lies below the scroll region, so a feed there neither scrolls nor moves the
// cursor. The depth stays 0 too, whereas a text wrap on this row raises it to 1.
TEST_F(ScreenBufferTest, LineFeedOnTheStatusRowStaysThere) {
    Buf.SetCursorPos(24, 7);
    Buf.LineFeed();
    ExpectCursor(24, 7);
    EXPECT_EQ(Buf.GetScrollDepth(), 0);
}

// Row 23 is the region's last row, so the content moves instead of the cursor. The window scrolls
// before the caret is placed.
TEST_F(ScreenBufferTest, LineFeedOnRow23ScrollsAndKeepsTheColumn) {
    Put(0, 0, "first");
    Put(23, 0, "last");
    Buf.SetCursorPos(23, 9);
    Win.Clear();
    Buf.LineFeed();
    ExpectCursor(23, 9);
    EXPECT_EQ(History(71), "first");
    EXPECT_EQ(RowTrim(22), "last");
    EXPECT_EQ(RowTrim(23), "");
    EXPECT_EQ(Win.Text(), "ScrollRowsUp 0 24\nPlaceCaret 23 9\n");
}

TEST_F(ScreenBufferTest, HistoryKeepsThe72LinesMostRecentlyOffRow0NewestLast) {
    Buf.SetCursorPos(23, 0);
    for (int i = 0; i < 100; ++i) {
        std::string label = "line " + std::to_string(i);
        Buf.WriteTextAt(0, 0, static_cast<int>(label.size()), label.c_str());
        Buf.LineFeed();
    }
    for (int e = 0; e < 72; ++e) EXPECT_EQ(History(e), "line " + std::to_string(100 - 72 + e)) << e;
    // History lines never come back: the rows below are what scrolled up.
    EXPECT_EQ(RowTrim(0), "");
    EXPECT_EQ(RowTrim(23), "");
}

// A pointer from LineAt names a line, not a screen row. After one scroll the old row 0 is entry 71
// and the recycled oldest line is entry 95 (72 + 23), so a pointer kept across a scroll shows a
// different row.
TEST_F(ScreenBufferTest, ScrollingRotatesLineReferencesAndNeverCopiesCells) {
    const unsigned* oldest = Buf.LineAt(0);
    const unsigned* row0 = Buf.LineAt(72);
    const unsigned* row24 = Buf.LineAt(96);
    const unsigned* row25 = Buf.LineAt(97);
    Buf.SetCursorPos(23, 0);
    Buf.LineFeed();
    EXPECT_EQ(Buf.LineAt(71), row0);
    EXPECT_EQ(Buf.LineAt(95), oldest);  // the oldest line, blanked, is the new row 23
    EXPECT_EQ(Buf.LineAt(96), row24);
    EXPECT_EQ(Buf.LineAt(97), row25);
}

// Marks belong to screen positions, not to the text: the mark stays at (0, 4) although the line
// that was there has moved into the history.
TEST_F(ScreenBufferTest, ScrollingLeavesTheMarksAndTheSpareRow) {
    Buf.SetCursorPos(0, 4);
    Buf.SetAttrMark();
    Put(25, 0, "spare");
    Buf.SetCursorPos(23, 0);
    Buf.LineFeed();
    EXPECT_EQ(Buf.IsAttrMarkAt(0, 4), 1);
    EXPECT_EQ(RowTrim(25), "spare");
}

// --- Scroll-back depth --------------------------------------------------------

struct DepthCase {
    // The name becomes part of the test's name, so it must be unique and made of letters and
    // digits only.
    const char* name;
    int depth, row;          // before
    int wantRow, wantDepth;  // after
};

// At scroll-back depth k, screen row r appears at window row r + k, and the window has rows 0 to
// 24. A row is therefore hidden once r + k exceeds 24: row 10 at depth 3 is shown at 13, but row
// 22 at depth 3 would be at 25.
class WrapDepthTest : public ScreenBufferTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(WrapDepthTest, WrapFollowsTheDepthRules) {
    const DepthCase& c = GetParam();
    Buf.SetScrollDepth(c.depth);
    Buf.SetCursorRow(c.row);
    Buf.SetCursorCol(79);
    // Only the 'a' fits; the 'b' is cut at the row end. So each case makes exactly one wrap, at
    // the write of "c".
    Write("ab");  // fills column 79; the next write wraps
    Write("c");
    EXPECT_EQ(Buf.GetCursorRow(), c.wantRow);
    EXPECT_EQ(Buf.GetCursorCol(), 1);
    EXPECT_EQ(Buf.GetScrollDepth(), c.wantDepth);
}

// A hidden row shrinks the depth by one, and the cursor also moves down unless it is on row 24. On
// a shown row the cursor moves and the depth stays, except on the status row, where the depth
// grows instead. Row 23 is decided first: it scrolls and keeps depth 5, though 23 + 5 is beyond
// the window.
INSTANTIATE_TEST_SUITE_P(Cases, WrapDepthTest,
                         ::testing::Values(DepthCase{"ShownRowGrows", 3, 10, 11, 3},
                                           DepthCase{"StatusRowGrowsTheDepth", 0, 24, 24, 1},
                                           DepthCase{"HiddenRowGrowsAndDepthShrinks", 3, 22, 23, 2},
                                           DepthCase{"HiddenStatusRowOnlyShrinksTheDepth", 2, 24, 24, 1},
                                           DepthCase{"DepthAtMostShowsNothing", 72, 5, 6, 71},
                                           DepthCase{"Row23ScrollsWhateverTheDepth", 5, 23, 23, 5}),
                         [](const ::testing::TestParamInfo<DepthCase>& info) {
                             return std::string(info.param.name);
                         });

// The depth drops from 3 to 2 here, which moves every shown line by one window row, so repainting
// just the written cells would leave the others stale.
TEST_F(ScreenBufferTest, WrapOnAHiddenRowRepaintsTheWholeWindow) {
    Buf.SetScrollDepth(3);
    Buf.SetCursorRow(22);
    Buf.SetCursorCol(79);
    Write("ab");
    Win.Clear();
    Write("c");
    EXPECT_GE(Win.Count("InvalidateAll"), 1);
}

// LineFeed follows the same rule as the wrap for hidden rows. Row 25 counts as hidden even at
// depth 0, because 25 + 0 is past window row 24, which is the case that tests the lower limit of
// the depth.
TEST_F(ScreenBufferTest, LineFeedOnAHiddenRowMovesDownAndShrinksTheDepth) {
    Buf.SetScrollDepth(3);
    Buf.SetCursorRow(22);
    Buf.LineFeed();
    ExpectCursor(22 + 1, 0);
    EXPECT_EQ(Buf.GetScrollDepth(), 2);
    Buf.SetScrollDepth(0);
    Buf.SetCursorRow(25);  // the spare row is never shown
    Buf.LineFeed();
    ExpectCursor(25, 0);
    EXPECT_EQ(Buf.GetScrollDepth(), 0);  // k never goes below 0
}

// Row 23 is shown at window row 23 + k, so the moving part ends at 24 + k, limited to the window's
// 25 rows: depth 1 gives 25 and depth 3 gives 27, cut to 25. The status row is then below the
// window and cannot be moved along by mistake.
TEST_F(ScreenBufferTest, ScrollWithScrollBackMovesTheShownHistoryToo) {
    Buf.SetScrollDepth(3);
    Buf.SetCursorPos(23, 0);
    Win.Clear();
    Buf.LineFeed();
    EXPECT_EQ(Win.With("ScrollRowsUp"), std::vector<std::string>{"ScrollRowsUp 0 25"});
    Buf.SetScrollDepth(1);
    Win.Clear();
    Buf.LineFeed();
    EXPECT_EQ(Win.With("ScrollRowsUp"), std::vector<std::string>{"ScrollRowsUp 0 25"});
}

// --- Fast scroll -------------------------------------------------------------

TEST_F(ScreenBufferTest, FastScrollWrapDefersPaintingUntilEverySecondScroll) {
    // The cells are kept up to date throughout; only the window calls wait. That is why the rows
    // can be checked in the middle of the phase.
    Buf.SetFastScroll(1);
    EXPECT_EQ(Buf.IsFastScroll(), 1);
    Buf.SetCursorPos(23, 0);
    Write(std::string(80, 'a'));
    Win.Clear();
    Write("b");  // first wrap scroll: cells only, the phase begins
    EXPECT_EQ(Win.CountPrefix("ScrollRowsUp"), 0) << Win.Text();
    EXPECT_EQ(Win.CountPrefix("Invalidate"), 0) << Win.Text();
    EXPECT_EQ(Win.CountPrefix("PlaceCaret"), 0) << Win.Text();
    EXPECT_EQ(Buf.IsDeferredPaint(), 1);
    ExpectCursor(23, 1);
    EXPECT_EQ(RowTrim(23), "b");
    EXPECT_EQ(Row(22), std::string(80, 'a'));

    // 79 characters from column 1 end at column 80 and leave a wrap pending, which makes the next
    // write the second scroll.
    Write(std::string(79, 'c'));  // in the phase: no repaint, the caret stays
    EXPECT_TRUE(Win.Lines.empty()) << Win.Text();

    Write("d");  // second wrap scroll: the whole window, the phase ends
    EXPECT_EQ(Win.Count("InvalidateAll"), 1) << Win.Text();
    EXPECT_EQ(Win.CountPrefix("ScrollRowsUp"), 0) << Win.Text();
    EXPECT_EQ(Buf.IsDeferredPaint(), 0);
    ExpectCursor(23, 1);
    EXPECT_EQ(RowTrim(23), "d");
    EXPECT_TRUE(Win.Has("Invalidate 23 0 24 1")) << Win.Text();
}

// Unlike a wrap, a line feed moves the window's content at each scroll, and the full repaint comes
// on top at every second one.
TEST_F(ScreenBufferTest, FastScrollLineFeedScrollsTheWindowAndRepaintsEverySecond) {
    Buf.SetFastScroll(1);
    Buf.SetCursorPos(23, 3);
    Win.Clear();
    Buf.LineFeed();
    EXPECT_EQ(Win.CountPrefix("ScrollRowsUp"), 1);
    EXPECT_EQ(Win.Count("InvalidateAll"), 0);
    Buf.LineFeed();
    EXPECT_EQ(Win.CountPrefix("ScrollRowsUp"), 2);
    EXPECT_EQ(Win.Count("InvalidateAll"), 1);
    EXPECT_EQ(Buf.IsDeferredPaint(), 0);  // LineFeed never starts the phase
    ExpectCursor(23, 3);
}

// Wraps and line feeds share one scroll count, so a feed can complete the pair a wrap began.
// "Leaves" means that the feed does not touch the phase: it is still on after the full repaint.
TEST_F(ScreenBufferTest, LineFeedScrollLeavesTheDeferredPhase) {
    Buf.SetFastScroll(1);
    Buf.SetCursorPos(23, 0);
    Write(std::string(80, 'a'));
    Write("b");  // count 1, phase on
    ASSERT_EQ(Buf.IsDeferredPaint(), 1);
    Buf.LineFeed();  // count 2: whole window, count 0, phase unchanged
    EXPECT_EQ(Buf.IsDeferredPaint(), 1);
    ExpectCursor(23, 1);
}

// During the phase even a plain move from row 10 to 11 sends nothing to the window, not even a
// caret call. The column is 1 because of the "b" written before.
TEST_F(ScreenBufferTest, InTheDeferredPhaseLineFeedMovesTheRowItself) {
    Buf.SetFastScroll(1);
    Buf.SetCursorPos(23, 0);
    Write(std::string(80, 'a'));
    Write("b");
    ASSERT_EQ(Buf.IsDeferredPaint(), 1);
    Buf.SetCursorRow(10);
    Win.Clear();
    Buf.LineFeed();
    ExpectCursor(11, 1);
    EXPECT_TRUE(Win.Lines.empty()) << Win.Text();
    Buf.SetCursorRow(24);
    Buf.LineFeed();  // on the status row the depth grows instead
    ExpectCursor(24, 1);
    EXPECT_EQ(Buf.GetScrollDepth(), 1);
}

// Switching fast scroll off does not end a phase already begun, so IsFastScroll and
// IsDeferredPaint can disagree and must be read separately.
TEST_F(ScreenBufferTest, SetFastScrollOffKeepsCountAndPhase) {
    Buf.SetFastScroll(1);
    Buf.SetCursorPos(23, 0);
    Write(std::string(80, 'a'));
    Write("b");
    Buf.SetFastScroll(0);
    EXPECT_EQ(Buf.IsFastScroll(), 0);
    EXPECT_EQ(Buf.IsDeferredPaint(), 1);
}

// --- Lines ----------------------------------------------------------------------

// Rows A..Y on rows 0..24 (Y the status row) and "s" on the spare row.
TEST_F(ScreenBufferTest, InsertLineMovesDataRowsDownAndLeavesTheStatusRow) {
    // The letters show where each row went: row 10 starts as K and row 23 as X. Inserting at row
    // 10 moves rows 10 to 22 down by one, and the repaint ends before row 24 to match.
    for (int r = 0; r < 25; ++r) Buf.WriteTextAt(r, 0, 1, std::string(1, static_cast<char>('A' + r)).c_str());
    Put(25, 0, "s");
    Buf.SetCursorPos(10, 4);
    Win.Clear();
    Buf.InsertLine();
    EXPECT_EQ(RowTrim(9), "J");
    EXPECT_EQ(RowTrim(10), "");
    EXPECT_EQ(RowTrim(11), "K");
    EXPECT_EQ(RowTrim(23), "W");  // the old row 23 is lost
    EXPECT_EQ(RowTrim(24), "Y");
    EXPECT_EQ(RowTrim(25), "s");
    EXPECT_EQ(Win.Text(), "Invalidate 10 0 24 80\n");
}

// The mirror of the insert: L from row 11 arrives on row 10, X from row 23 on row 22, and the
// blank row opens at 23, not at the status row.
TEST_F(ScreenBufferTest, DeleteLineMovesDataRowsUpAndLeavesTheStatusRow) {
    for (int r = 0; r < 25; ++r) Buf.WriteTextAt(r, 0, 1, std::string(1, static_cast<char>('A' + r)).c_str());
    Buf.SetCursorPos(10, 4);
    Win.Clear();
    Buf.DeleteLine();
    EXPECT_EQ(RowTrim(10), "L");
    EXPECT_EQ(RowTrim(22), "X");
    EXPECT_EQ(RowTrim(23), "");
    EXPECT_EQ(RowTrim(24), "Y");
    EXPECT_EQ(Win.Text(), "Invalidate 10 0 24 80\n");
    ExpectCursor(10, 4);
}

TEST_F(ScreenBufferTest, InsertAndDeleteLineOnTheStatusRowBlankOnlyIt) {
    for (int r = 0; r < 25; ++r) Buf.WriteTextAt(r, 0, 1, std::string(1, static_cast<char>('A' + r)).c_str());
    Buf.SetCursorPos(24, 0);
    Buf.InsertLine();
    EXPECT_EQ(RowTrim(23), "X");
    EXPECT_EQ(RowTrim(24), "");
    // The status row gets its letter back first; otherwise the delete would find it blank already
    // and the check below would prove nothing.
    Buf.WriteTextAt(24, 0, 1, "Y");
    Buf.DeleteLine();
    EXPECT_EQ(RowTrim(23), "X");
    EXPECT_EQ(RowTrim(24), "");
}

// Only region scrolling rotates the line references. Inserting and deleting copy cells between
// lines that stay in place, so a LineAt pointer keeps naming the same screen row.
TEST_F(ScreenBufferTest, InsertAndDeleteLineMoveCellsNotReferences) {
    const unsigned* row5 = Buf.LineAt(72 + 5);
    Buf.SetCursorPos(5, 0);
    Buf.InsertLine();
    Buf.DeleteLine();
    EXPECT_EQ(Buf.LineAt(72 + 5), row5);
}

// --- Default attribute ----------------------------------------------------------

TEST_F(ScreenBufferTest, SetDefaultAttrRecoloursRows0To24AndRebuildsTheBlankRow) {
    // The new default replaces the colours of a cell but keeps its character and the reverse flag.
    // The spare row and the current write attribute are left alone, so text written afterwards is
    // still cyan.
    Buf.SetCellAt(3, 3, Cell::Fore(Cell::Green) | Cell::Reverse | 'g');
    Buf.SetCellAt(25, 0, Cell::Fore(Cell::Green) | 'h');
    Buf.SetWriteAttr(Cell::Fore(Cell::Cyan));
    const unsigned attr = Cell::Fore(Cell::Red) | Cell::Back(Cell::White);
    Win.Clear();
    Buf.SetDefaultAttr(attr);
    EXPECT_EQ(Buf.GetCellAt(3, 3), attr | Cell::Reverse | 'g');
    EXPECT_EQ(Buf.GetCellAt(25, 0), Cell::Fore(Cell::Green) | 'h');  // the spare row keeps its colours
    EXPECT_EQ(Buf.GetWriteAttr(), Cell::Fore(Cell::Cyan));
    EXPECT_EQ(Buf.GetDefaultAttr(), attr);
    EXPECT_EQ(Win.Text(), "InvalidateAll\n");
    // Clearing fills with the stored blank, so this shows that the blank was rebuilt with the new
    // default and not only the existing cells recoloured.
    Buf.ClearScreen();
    EXPECT_EQ(Buf.GetCellAt(0, 0), attr | 0x20);
}

}  // namespace
