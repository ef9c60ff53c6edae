// The screen buffer's cell operations: single cells, runs, the unprotected
// runs, whole-screen operations, deleting and inserting cells, the protect
// attribute. Spec Parts 5.1 and 5.8.
#include <cstring>
#include <string>

#include "screen_buffer_fixture.h"

namespace {

// Checks what the buffer's cell operations store and which repaints they ask the window for. Tests
// usually set up rows with Put, place the cursor, call Win.Clear() to drop the lines recorded
// during setup, run the operation, then compare stored cells through GetCellAt or Row and the
// recorded window calls through Win.Text(). The clear has to come after SetCursorPos, because that
// call records a PlaceCaret line of its own. Rectangles in the recorded lines are first row, first
// column, end row, end column, with both ends exclusive.
TEST_F(ScreenBufferTest, InsertCellOpensACellThatKeepsItsAttributes) {
    Put(2, 0, "ABCDEFG");
    Buf.SetAttrAt(2, 5, Cell::Underline);
    Buf.SetCursorPos(2, 5);
    Win.Clear();
    Buf.InsertCell(0x20);
    // Columns 0 to 4 stay, the new space takes column 5, and F and G move from 5 and 6 to 6 and 7.
    EXPECT_EQ(RowTrim(2), "ABCDE FG");
    EXPECT_EQ(Buf.GetCellAt(2, 5), Cell::Underline | 0x20);  // the attributes that cell had
    EXPECT_EQ(Buf.GetCellAt(2, 6), Cell::Underline | 'F');   // F moved with its attributes
    EXPECT_EQ(Win.Text(), "Invalidate 2 0 3 80\n");           // the whole cursor row
    ExpectCursor(2, 5);
}

// The end column is exclusive. With the cursor at 5 and an end of 10, the cells at 5 to 8 move to
// 6 to 9, the old cell 9 drops out and column 10 is untouched. With an end of 6 there is nothing
// to move, so y simply replaces x.
TEST_F(ScreenBufferTest, InsertCellInRangeLosesTheCellBeforeEndCol) {
    Put(0, 0, "0123456789ABC");
    Buf.SetCursorPos(0, 5);
    Buf.InsertCellInRange(10, 'x');
    EXPECT_EQ(RowTrim(0), "01234x5678ABC");  // 9 is lost, A stays at 10
    Buf.InsertCellInRange(6, 'y');           // a range of one cell: only the character
    EXPECT_EQ(RowTrim(0), "01234y5678ABC");
}

TEST_F(ScreenBufferTest, InsertCellInRangeNotRightOfTheCursorDoesNothing) {
    Put(0, 0, "abc");
    Buf.SetCursorPos(0, 1);
    Win.Clear();
    // An end column equal to the cursor column gives an empty range, and a negative one is treated
    // the same way: no cell changes and no repaint is requested.
    Buf.InsertCellInRange(1, 'x');
    Buf.InsertCellInRange(-5, 'x');
    EXPECT_EQ(RowTrim(0), "abc");
    EXPECT_TRUE(Win.Lines.empty());
    Buf.InsertCellInRange(500, 'x');  // limited to 80
    EXPECT_EQ(RowTrim(0), "axbc");
}

// One deletion on row 0. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores. endCol is exclusive, and an empty tail means nothing is
// expected beyond head.
struct DeleteCase {
    const char* name;
    int col, endCol, count;
    const char* head;  // row 0 after: head from column 0, tail from tailCol
    int tailCol;
    const char* tail;
};

class DeleteCharsTest : public ScreenBufferTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteCharsTest, ClosesUpTheCellsAndBlanksTheEnd) {
    const DeleteCase& c = GetParam();
    Put(0, 0, "ABCDEFGHIJ");
    Put(0, 70, "0123456789");
    Buf.SetCursorPos(0, c.col);
    Buf.DeleteCharsInRange(c.endCol, c.count);
    // The expected row starts as 80 spaces, so the comparison also covers the gap between the two
    // texts and the cells blanked by the deletion.
    std::string want(80, ' ');
    want.replace(0, std::strlen(c.head), c.head);
    // The count replaced equals the length inserted, so the string stays 80 long. With a tail of
    // ten digits at column 69, column 79 remains a space, which is the cell blanked at the end.
    want.replace(static_cast<size_t>(c.tailCol), std::strlen(c.tail), c.tail);
    EXPECT_EQ(Row(0), want);
    ExpectCursor(0, c.col);
}

// Counts of zero or less delete one cell, and a count beyond the range is cut to it. In the case
// with cursor 1, end 5 and count 2, B and C go, D and E move to 1 and 2, columns 3 and 4 become
// blank and F stays at 5. With cursor 75 and end 500, digits 5 and 6 go, 7 to 9 move to 75 to 77,
// and 78 and 79 become blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteCharsTest,
    ::testing::Values(DeleteCase{"ZeroDeletesOne", 2, 80, 0, "ABDEFGHIJ", 69, "0123456789"},
                      DeleteCase{"NegativeDeletesOne", 0, 80, -7, "BCDEFGHIJ", 69, "0123456789"},
                      DeleteCase{"TwoHundredAt70BlanksTheRest", 70, 80, 200, "ABCDEFGHIJ", 0, ""},
                      DeleteCase{"RangeKeepsTheCellsFromEndCol", 1, 5, 2, "ADE  FGHIJ", 70, "0123456789"},
                      DeleteCase{"EndColAbove80IsLimited", 75, 500, 2, "ABCDEFGHIJ", 70, "01234789"},
                      DeleteCase{"EndColAtTheCursorDoesNothing", 3, 3, 1, "ABCDEFGHIJ", 70, "0123456789"},
                      DeleteCase{"CursorAt80DoesNothing", 80, 80, 1, "ABCDEFGHIJ", 70, "0123456789"}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

// The reversed cell at column 79 shows that the blanked cells take nothing from what stood there,
// unlike InsertCell, where the opened cell keeps its attributes.
TEST_F(ScreenBufferTest, DeleteCharsBlanksWithTheBlankCell) {
    Buf.SetCellAt(0, 79, Cell::Reverse | 'r');
    Buf.SetCursorPos(0, 70);
    Buf.DeleteChars(200);
    for (int c = 70; c < 80; ++c) EXPECT_EQ(Buf.GetCellAt(0, c), kBlank);
}

TEST_F(ScreenBufferTest, DeleteCharsMovesThePixelsOfAShownRow) {
    Buf.SetCursorPos(4, 10);
    Win.Clear();
    Buf.DeleteChars(3);
    // Three deleted cells move the pixels from column 10 left by three, which leaves columns 77 to
    // 79 to be painted.
    EXPECT_EQ(Win.Text(), "ShiftCells 4 10 -3\nInvalidate 4 77 5 80\n");
    Win.Clear();
    Buf.DeleteCharsInRange(40, 3);
    // The shift names no end column, so the repaint runs from 37, which is 40 minus 3, up to 80
    // and not just to 40. That covers the cells from column 40 on, which did not move in the
    // buffer.
    EXPECT_EQ(Win.Text(), "ShiftCells 4 10 -3\nInvalidate 4 37 5 80\n");
    Buf.SetScrollDepth(21);  // row 4 at window row 25: not shown
    Win.Clear();
    Buf.DeleteChars(1);
    EXPECT_TRUE(Win.Lines.empty()) << Win.Text();
}

// --- Single cells ---------------------------------------------------------------

TEST_F(ScreenBufferTest, CellAccessorsKeepCharacterOrAttributes) {
    // Each setter is checked against the whole cell or against both halves, since the character
    // sits in the low byte and the attributes above it, and a setter for one must leave the other
    // alone.
    Buf.SetCursorPos(3, 4);
    Buf.SetCell(Cell::Dim | 'a');
    EXPECT_EQ(Buf.GetCell(), Cell::Dim | 'a');
    Buf.SetChar('b');
    EXPECT_EQ(Buf.GetCell(), Cell::Dim | 'b');
    EXPECT_EQ(Buf.GetChar(), static_cast<unsigned>('b'));
    Buf.SetAttr(Cell::Reverse);
    EXPECT_EQ(Buf.GetCell(), Cell::Reverse | 'b');
    Buf.SetAttrAt(3, 4, Cell::Blink | 'z');  // the character byte of attr is not taken
    EXPECT_EQ(Buf.GetCellAt(3, 4), Cell::Blink | 'b');
    EXPECT_EQ(Buf.GetAttrAt(3, 4), Cell::Blink);
    // 0x1C3 is cut to 0xC3. If the 0x100 bit got through it would land among the attributes, which
    // the Blink check below would show.
    Buf.SetCharAt(3, 4, 0x1C3);  // only the character byte
    EXPECT_EQ(Buf.GetCharAt(3, 4), 0xC3u);
    EXPECT_EQ(Buf.GetAttrAt(3, 4), Cell::Blink);
    const unsigned cell = Cell::Fore(Cell::Green) | 'g';
    Buf.PutCell(&cell);
    EXPECT_EQ(Buf.GetCellAt(3, 4), cell);
    Buf.PutCellAt(25, 79, &cell);
    EXPECT_EQ(Buf.GetCellAt(25, 79), cell);
    // A null pointer is accepted and writes nothing: the cursor is still on this cell, and the g
    // put there before is still found below.
    Buf.PutCell(nullptr);
    // The mask selects the attribute bits to clear before Reverse is set, so the green foreground
    // goes. Its low byte must be ignored, or the g would be erased as well.
    Buf.ReplaceAttrAt(3, 4, Cell::Reverse, Cell::ForeMask | 0xFF);
    EXPECT_EQ(Buf.GetCellAt(3, 4), Cell::Reverse | 'g');
    Buf.SetReverseAt(3, 5);
    EXPECT_EQ(Buf.GetCellAt(3, 5), Cell::Reverse | ' ');
    // Only Invalidate lines are looked for, because the SetCursorPos at the top has recorded a
    // PlaceCaret. Code that uses these accessors has to request its own repaint.
    EXPECT_TRUE(Win.With("Invalidate").empty()) << Win.Text();  // none of these repaints
}

// Row 25 is the last row that stores cells. A write to row 26 is dropped and a read there gives 0,
// which differs from a cell holding a space.
TEST_F(ScreenBufferTest, SetAttrAtBelowTheSpareRowChangesNothing) {
    Buf.SetAttrAt(26, 0, Cell::Reverse);
    Buf.SetAttrAt(25, 0, Cell::Reverse);
    EXPECT_EQ(Buf.GetCellAt(25, 0), Cell::Reverse | ' ');
    EXPECT_EQ(Buf.GetCellAt(26, 0), 0u);
}

TEST_F(ScreenBufferTest, RunsFromTheCursor) {
    Put(1, 0, "abcdefghij");
    Buf.SetCursorPos(1, 2);
    // Three cells from column 2 are columns 2 to 4, so the neighbours at 1 and 5 are checked for
    // spill. Mind the argument order: SetAttrRun takes the attribute first, SetAttrRunCount the
    // count first.
    Buf.SetAttrRun(Cell::Dim, 3);
    EXPECT_EQ(Buf.GetAttrAt(1, 1), 0u);
    EXPECT_EQ(Buf.GetCellAt(1, 2), Cell::Dim | 'c');
    EXPECT_EQ(Buf.GetCellAt(1, 4), Cell::Dim | 'e');
    EXPECT_EQ(Buf.GetAttrAt(1, 5), 0u);
    Buf.SetAttrRunCount(1, Cell::Blink);
    EXPECT_EQ(Buf.GetCellAt(1, 2), Cell::Blink | 'c');
    Buf.SetAttrRunAt(25, 0, 80, Cell::Reverse);  // ESC A 1: the spare row
    EXPECT_EQ(Buf.GetCellAt(25, 79), Cell::Reverse | ' ');
    // A count that runs past the row is accepted, and the last cell, column 79, still gets the
    // attribute.
    Buf.SetAttrRunAt(1, 78, 500, Cell::Underline);
    EXPECT_EQ(Buf.GetAttrAt(1, 79), Cell::Underline);
}

TEST_F(ScreenBufferTest, SetCellToEolFillsTheRestAndUnmarksPosition80) {
    Put(5, 0, "keep");
    // The cursor may stand at 80, one past the last cell, and that position can carry a mark too.
    Buf.SetCursorPos(5, 80);
    Buf.SetAttrMark();
    Buf.SetCursorPos(5, 2);
    Buf.SetAttrMark();
    Win.Clear();
    Buf.SetCellToEol(Cell::Protected | 'e');
    // Columns 2 to 79 are 78 cells.
    EXPECT_EQ(Row(5), "ke" + std::string(78, 'e'));
    EXPECT_EQ(Buf.GetCellAt(5, 79), Cell::Protected | 'e');
    EXPECT_EQ(Buf.IsAttrMarkAt(5, 80), 0);
    EXPECT_EQ(Buf.IsAttrMarkAt(5, 2), 1);  // only position 80
    EXPECT_TRUE(Win.Lines.empty());
    Buf.SetCellToEolAt(6, 0, 'f');
    EXPECT_EQ(Row(6), std::string(80, 'f'));
}

// Filling from column 2 stops at the protected cell in column 6, so four cells change, and the Dim
// cell at 3 keeps its attribute.
TEST_F(ScreenBufferTest, FillCharToProtectedStopsBeforeTheFirstProtectedCell) {
    Buf.SetCellAt(0, 6, Cell::Protected | 'P');
    Buf.SetAttrAt(0, 3, Cell::Dim);
    Buf.SetCursorPos(0, 2);
    Buf.FillCharToProtected('-');
    EXPECT_EQ(RowTrim(0), "  ----P");
    EXPECT_EQ(Buf.GetCellAt(0, 3), Cell::Dim | '-');
}

TEST_F(ScreenBufferTest, UnprotectedRunsSkipProtectedCellsAndRepaintFromTheFirstChange) {
    Buf.SetCellAt(7, 10, Cell::Protected | 'P');
    Buf.SetCellAt(7, 11, Cell::Protected | 'Q');
    // The run starts on a protected cell, yet it goes on past P and Q and writes from column 12 to
    // the end of the row. The repaint therefore starts at 12 and not at the requested 10.
    Buf.SetCharUnprotectedAt(7, 10, 'u');
    EXPECT_EQ(Win.Text(), "Invalidate 7 12 8 80\n");
    EXPECT_EQ(Row(7).substr(10, 4), "PQuu");
    Win.Clear();
    Buf.SetAttrUnprotectedAt(7, 11, Cell::Dim);
    EXPECT_EQ(Buf.GetCellAt(7, 11), Cell::Protected | 'Q');
    EXPECT_EQ(Buf.GetCellAt(7, 12), Cell::Dim | 'u');
    EXPECT_EQ(Win.Text(), "Invalidate 7 12 8 80\n");
    Buf.SetCellUnprotectedAt(7, 0, Cell::Reverse | 'c');
    EXPECT_EQ(Buf.GetCellAt(7, 0), Cell::Reverse | 'c');
    EXPECT_EQ(Buf.GetCellAt(7, 10), Cell::Protected | 'P');
    Buf.SetCursorPos(7, 79);
    Buf.SetCharUnprotected('z');
    Buf.SetCellUnprotected(Cell::Blink | 'y');
    EXPECT_EQ(Buf.GetCellAt(7, 79), Cell::Blink | 'y');
    // Column 78 still holds what the run from column 0 wrote, so that run went on beyond the
    // protected pair, and the calls at the cursor touched column 79 alone.
    EXPECT_EQ(Buf.GetCellAt(7, 78), Cell::Reverse | 'c');
}

TEST_F(ScreenBufferTest, WriteTextAtKeepsAttributesAndDoesNotMoveTheCursor) {
    Buf.SetAttrAt(9, 3, Cell::Reverse);
    Buf.SetCursorPos(1, 1);
    Win.Clear();
    Buf.WriteTextAt(9, 2, 3, "xyz");
    EXPECT_EQ(RowTrim(9), "  xyz");
    EXPECT_EQ(Buf.GetCellAt(9, 3), Cell::Reverse | 'y');
    ExpectCursor(1, 1);
    // Three characters from column 2 end before column 5. The exact match also shows that no caret
    // was placed.
    EXPECT_EQ(Win.Text(), "Invalidate 9 2 10 5\n");
}

TEST_F(ScreenBufferTest, ShowStatusLineWritesTheFirst80CharactersOfTheStatusText) {
    std::string label = "F1 help   F2 save";
    // The status text is a plain character array that the caller fills in place. Only the 17
    // characters of the label are copied, without the terminating zero, and the rest up to 120 is
    // set to spaces.
    std::memcpy(Buf.GetStatusText(), label.c_str(), label.size());
    std::memset(Buf.GetStatusText() + label.size(), ' ', 120 - label.size());
    // Column 85 lies beyond the 80 characters shown, so this X must not reach row 24.
    Buf.GetStatusText()[85] = 'X';
    Buf.ShowStatusLine();
    EXPECT_EQ(RowTrim(24), label);
    EXPECT_EQ(Win.Text(), "Invalidate 24 0 25 80\n");
}

// --- Whole screen -------------------------------------------------------------------

TEST_F(ScreenBufferTest, WholeScreenOperationsActOnRows0To24Only) {
    Put(25, 0, "spare");
    // A line feed on row 23 scrolls, which pushes row 0 out into the history; the newest line is
    // then read at index 71.
    Buf.SetCursorPos(23, 0);
    Put(0, 0, "old");
    Buf.LineFeed();  // "old" into the history
    Win.Clear();

    Buf.SetAttrScreen(Cell::Dim);
    Buf.SetCharScreen('c');
    // Reverse is added to the Dim already there, and switching it off takes away only that bit.
    Buf.ReverseScreenOn();
    EXPECT_EQ(Buf.GetCellAt(0, 0), Cell::Dim | Cell::Reverse | 'c');
    EXPECT_EQ(Buf.GetCellAt(24, 79), Cell::Dim | Cell::Reverse | 'c');
    Buf.ReverseScreenOff();
    EXPECT_EQ(Buf.GetCellAt(12, 40), Cell::Dim | 'c');
    Buf.FillScreen(Cell::Blink | 'f');
    EXPECT_EQ(Buf.GetCellAt(24, 0), Cell::Blink | 'f');
    EXPECT_EQ(RowTrim(25), "spare");
    EXPECT_EQ(Buf.GetCellAt(25, 0), static_cast<unsigned>('s'));
    EXPECT_EQ(History(71), "old");
    // One full repaint for each of the five calls since Win.Clear().
    EXPECT_EQ(Win.Count("InvalidateAll"), 5);
}

TEST_F(ScreenBufferTest, ClearScreenBlanksHomesAndKeepsMarksTabsSpareHistory) {
    Put(25, 0, "spare");
    Put(3, 0, "text");
    Buf.SetCursorPos(3, 3);
    // The mark and the tab stop are both set at the cursor, so they belong to column 3 of row 3
    // and to column 3. Both must outlive the text that ClearScreen removes.
    Buf.SetAttrMark();
    Buf.SetTabStop();
    Buf.InsertModeOn();
    Buf.ClearScreen();
    ExpectCursor(0, 0);
    EXPECT_EQ(RowTrim(3), "");
    EXPECT_EQ(RowTrim(25), "spare");
    EXPECT_EQ(Buf.IsAttrMarkAt(3, 3), 1);
    EXPECT_EQ(Buf.IsTabStop(3), 1);
    EXPECT_EQ(Buf.IsInsertMode(), 1);
    EXPECT_TRUE(Win.Has("InvalidateAll"));
}

// --- Protect attribute, colours ---------------------------------------------------------

TEST_F(ScreenBufferTest, ApplyProtectAttrOrsTheProtectAttribute) {
    Buf.SetProtectAttr(0x00002100);
    Buf.SetCursorPos(2, 6);
    Buf.ApplyProtectAttr();
    EXPECT_EQ(Buf.GetCellAt(2, 6), 0x00002100u | ' ');
    Win.Clear();
    Buf.SetCursorPos(20, 0);
    // Needed again, because moving the cursor has just recorded a caret line that would spoil the
    // exact match below.
    Win.Clear();
    // Works down the cursor's column from the cursor row to row 24, leaving the spare row 25
    // alone. Column 0 has no left neighbour, so the repaint covers columns 0 and 1.
    Buf.ApplyProtectAttrDown();
    for (int r = 20; r <= 24; ++r) EXPECT_EQ(Buf.GetCellAt(r, 0), 0x00002100u | ' ') << r;
    EXPECT_EQ(Buf.GetCellAt(19, 0), kBlank);
    EXPECT_EQ(Buf.GetCellAt(25, 0), kBlank);
    EXPECT_EQ(Win.Text(), "Invalidate 19 0 25 2\n");  // the row above, one column either side
}

TEST_F(ScreenBufferTest, SwapColoursExchangesTheIndexesOnly) {
    const unsigned attr = Cell::Fore(2) | Cell::Back(5) | Cell::Reverse | 'x';
    // Foreground 2 and background 5 change places. Reverse and the character are not in the
    // result, so a caller that wants them must add them back.
    EXPECT_EQ(Buf.SwapColours(attr), Cell::Fore(5) | Cell::Back(2));
    EXPECT_EQ(Buf.SwapColours(0), 0u);
}

TEST_F(ScreenBufferTest, ModesAndAttributesAreKept) {
    Buf.SetWriteAttr(0x12345600);
    EXPECT_EQ(Buf.GetWriteAttr(), 0x12345600u);
    Buf.SetProtectAttr(0x08002900);
    EXPECT_EQ(Buf.GetProtectAttr(), 0x08002900u);
    Buf.InsertModeOn();
    EXPECT_EQ(Buf.IsInsertMode(), 1);
    Buf.InsertModeOff();
    EXPECT_EQ(Buf.IsInsertMode(), 0);
    Buf.SetTypingLock(1);
    EXPECT_EQ(Buf.GetTypingLock(), 1);
    Buf.SetTypingLock(0);
    EXPECT_EQ(Buf.GetTypingLock(), 0);
}

}  // namespace
