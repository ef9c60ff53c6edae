// The screen buffer's cursor: SetCursorPos and its overflow rule, the
// movements, the caret that follows, the searches over protected cells.
#include <climits>
#include <ostream>
#include <string>

#include "screen_buffer_fixture.h"

namespace {

// Puts the cursor of a 26-row, 80-column screen buffer somewhere, makes one or more moves, then
// checks where it lands, whether a wrap is pending and what the window was told. Column 80 is a
// valid cursor position one past the last cell; a full row leaves the cursor there with the wrap
// pending. The window keeps its calls as lines of text that pile up, so a test clears them before
// the step it measures. The parameterised tests take their rows from tables, and the rest spell
// out short sequences in which each step starts from the cursor the last one left.
struct PosCase {
    int row, col;  // given to SetCursorPos
    int wantRow, wantCol;
    bool overflow;  // "ERROR - overflow" on row 24
};

class SetCursorPosTest : public ScreenBufferTest, public ::testing::WithParamInterface<PosCase> {};

TEST_P(SetCursorPosTest, LimitsTheColumnAndTurnsLargeRowsInto23) {
    const PosCase& c = GetParam();
    Buf.SetCursorPos(c.row, c.col);
    ExpectCursor(c.wantRow, c.wantCol);
    // The message is 16 characters long, so this slice is columns 63 to 78 of the status row. It
    // is compared in both directions: a column that is merely too large, such as 95, must leave no
    // message.
    EXPECT_EQ(Row(24).substr(63, 16) == "ERROR - overflow", c.overflow) << Row(24);
}

// Row 24 is the last row accepted as given; 25 and above go to 23 with the message, not to the
// nearest valid row. Negative values become 0, and columns above 80 become 80, both silently.
INSTANTIATE_TEST_SUITE_P(Cases, SetCursorPosTest,
                         ::testing::Values(PosCase{30, 5, 23, 5, true}, PosCase{3, 95, 3, 80, false},
                                           PosCase{24, 79, 24, 79, false}, PosCase{25, 0, 23, 0, true},
                                           PosCase{-4, -9, 0, 0, false}, PosCase{1000, 1000, 23, 80, true},
                                           PosCase{0, 80, 0, 80, false}));

TEST_F(ScreenBufferTest, OverflowMessageKeepsTheStatusRowAttributes) {
    Buf.SetCellAt(24, 63, Cell::Reverse | 'x');
    Buf.SetCellAt(24, 79, Cell::Dim | 'y');
    Win.Clear();
    Buf.SetCursorPos(30, 5);
    // Only the character is replaced: the 'x' gives way to 'E' while the cell stays reversed.
    EXPECT_EQ(Buf.GetCellAt(24, 63), Cell::Reverse | 'E');
    EXPECT_EQ(Buf.GetCellAt(24, 78), static_cast<unsigned>('w'));
    EXPECT_EQ(Buf.GetCellAt(24, 79), Cell::Dim | 'y');  // columns 63..78 only
    // The end row and column are exclusive, so 24 63 25 79 covers row 24, columns 63 to 78. The
    // message is painted before the caret is placed.
    EXPECT_EQ(Win.Text(), "Invalidate 24 63 25 79\nPlaceCaret 23 5\n");
}

TEST_F(ScreenBufferTest, SetCursorPosRowAndColCancelThePendingWrap) {
    Buf.SetCursorPos(2, 0);
    Write(std::string(80, 'a'));
    Buf.SetCursorPos(5, 5);
    EXPECT_EQ(Buf.IsWrapPending(), 0);
    Write("x");
    EXPECT_EQ(RowTrim(5), "     x");  // where it was sent, not on the row below
    Buf.SetCursorCol(0);
    Write(std::string(80, 'b'));
    // The cursor is already on row 5, so this shows that setting the row cancels the wrap even
    // when the row does not change.
    Buf.SetCursorRow(5);
    EXPECT_EQ(Buf.IsWrapPending(), 0);
    Buf.SetCursorRow(0);
    Write(std::string(80, 'c'));
    Buf.SetCursorCol(3);
    EXPECT_EQ(Buf.IsWrapPending(), 0);
}

// Each move made right after a full row (the wrap pending), on a middle row
// and on the region's last row: where the cursor lands, how many times the
// region scrolled, whether the wrap is still pending, and where the next
// character lands. A relative move wraps first, as the next character would;
// an absolute move cancels the wrap; CR keeps it; Backspace keeps its own rule.
struct PendingMoveCase {
    const char* name;
    int row;  // the full row
    void (*move)(CZtTScrBuf&);
    int wantRow, wantCol;
    int scrolls;  // region scrolls made by the move (row 0's text in the history)
    int wantPending;
    int nextRow, nextCol;  // where a character written next lands
};

// GoogleTest finds this by overload and prints the case's name in failures instead of the raw
// bytes of the struct.
void PrintTo(const PendingMoveCase& c, std::ostream* os) {
    *os << c.name;
}

class PendingWrapMoveTest : public ScreenBufferTest, public ::testing::WithParamInterface<PendingMoveCase> {};

TEST_P(PendingWrapMoveTest, MoveLandsWhereTheWyseCursorWouldGo) {
    const PendingMoveCase& c = GetParam();
    Put(0, 0, "top");
    Buf.SetCursorPos(0, 8);
    Buf.SetTabStop();
    Buf.SetCursorPos(c.row, 0);
    Write(std::string(80, 'f'));
    ASSERT_EQ(Buf.IsWrapPending(), 1);
    c.move(Buf);
    ExpectCursor(c.wantRow, c.wantCol);
    EXPECT_EQ(Buf.IsWrapPending(), c.wantPending);
    const std::string top = c.scrolls == 0 ? RowTrim(0) : History(72 - c.scrolls);
    EXPECT_EQ(top, "top") << "region scrolls: want " << c.scrolls;
    const int fullRow = c.row - c.scrolls;
    // The full row must be checked before the next write, which may overwrite it: after Up from
    // row 5 the cursor is at 5,0, so the 'n' replaces the row's first 'f'. Two scrolls from row 23
    // leave the full row on row 21.
    EXPECT_EQ(Row(fullRow), std::string(80, 'f'));
    Write("n");
    EXPECT_EQ(Buf.GetCharAt(c.nextRow, c.nextCol), static_cast<unsigned>('n'))
        << "cursor after the write " << Buf.GetCursorRow() << "," << Buf.GetCursorCol();
}

// These wrappers give the moves one signature, so that the table can hold them as plain function
// pointers.
void Right(CZtTScrBuf& b) {
    b.CursorRight();
}
void Left(CZtTScrBuf& b) {
    b.CursorLeft();
}
void Up(CZtTScrBuf& b) {
    b.CursorUp();
}
void Down(CZtTScrBuf& b) {
    b.LineFeed();
}
void Tab(CZtTScrBuf& b) {
    b.TabForward();
}
void Home(CZtTScrBuf& b) {
    b.CursorHome();
}
void Return(CZtTScrBuf& b) {
    b.CarriageReturn();
}
void ReturnDown(CZtTScrBuf& b) {
    b.CarriageReturnLineFeed();
}
void Back(CZtTScrBuf& b) {
    b.Backspace();
}
// The target 9,40 here and in Position is repeated in the table's expected values; change them
// together.
void Address(CZtTScrBuf& b) {
    b.AddressCursor(9, 40);
}
void Position(CZtTScrBuf& b) {
    b.SetCursorPos(9, 40);
}

// A line feed on row 5 first wraps to 6,0 and then goes down to 7,0. On row 23 the wrap scrolls
// once and the line feed again, hence two scrolls with the cursor still on 23. After Backspace the
// wrap is no longer pending, yet the cursor is at column 80, so the next character still goes to
// the row below. The names become test names, so they must be unique and contain only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PendingWrapMoveTest,
    ::testing::Values(PendingMoveCase{"RightOnTheNextRow", 5, Right, 6, 1, 0, 0, 6, 1},
                      PendingMoveCase{"LeftToTheNextRowsEnd", 5, Left, 6, 79, 0, 0, 6, 79},
                      PendingMoveCase{"UpBackToTheFullRowsStart", 5, Up, 5, 0, 0, 0, 5, 0},
                      PendingMoveCase{"LineFeedLeavesAnEmptyRow", 5, Down, 7, 0, 0, 0, 7, 0},
                      PendingMoveCase{"TabFromTheNextRowsStart", 5, Tab, 6, 8, 0, 0, 6, 8},
                      PendingMoveCase{"CrLfLeavesAnEmptyRow", 5, ReturnDown, 7, 0, 0, 0, 7, 0},
                      PendingMoveCase{"HomeCancels", 5, Home, 0, 0, 0, 0, 0, 0},
                      PendingMoveCase{"AddressCancels", 5, Address, 9, 40, 0, 0, 9, 40},
                      PendingMoveCase{"SetCursorPosCancels", 5, Position, 9, 40, 0, 0, 9, 40},
                      PendingMoveCase{"ReturnKeepsIt", 5, Return, 5, 0, 0, 1, 6, 0},
                      PendingMoveCase{"BackspaceStaysAt80", 5, Back, 5, 80, 0, 0, 6, 0},
                      PendingMoveCase{"RightOnRow23Scrolls", 23, Right, 23, 1, 1, 0, 23, 1},
                      PendingMoveCase{"LeftOnRow23Scrolls", 23, Left, 23, 79, 1, 0, 23, 79},
                      PendingMoveCase{"UpOnRow23ScrollsFirst", 23, Up, 22, 0, 1, 0, 22, 0},
                      PendingMoveCase{"LineFeedOnRow23ScrollsTwice", 23, Down, 23, 0, 2, 0, 23, 0},
                      PendingMoveCase{"CrLfOnRow23ScrollsTwice", 23, ReturnDown, 23, 0, 2, 0, 23, 0},
                      PendingMoveCase{"TabOnRow23Scrolls", 23, Tab, 23, 8, 1, 0, 23, 8},
                      PendingMoveCase{"HomeOnRow23DoesNotScroll", 23, Home, 0, 0, 0, 0, 0, 0},
                      PendingMoveCase{"ReturnOnRow23DoesNotScrollYet", 23, Return, 23, 0, 0, 1, 23, 0}),
    [](const ::testing::TestParamInfo<PendingMoveCase>& info) { return std::string(info.param.name); });

// The window sees the wrap's scroll before the move: pixels moved once, the
// caret placed on the row the move leaves it on.
TEST_F(ScreenBufferTest, CursorUpAfterAFullLastRowScrollsTheWindowThenPlacesTheCaret) {
    Buf.SetCursorPos(23, 0);
    Write(std::string(80, 'f'));
    Win.Clear();
    Buf.CursorUp();
    EXPECT_EQ(Win.With("ScrollRowsUp"), std::vector<std::string>{"ScrollRowsUp 0 24"});
    // Stops the test here if nothing was recorded, since back() on an empty vector is undefined.
    ASSERT_FALSE(Win.Lines.empty());
    EXPECT_EQ(Win.Lines.back(), "PlaceCaret 22 0");
}

struct RowColCase {
    int given, wantRow, wantCol;
};

class SetCursorRowColTest : public ScreenBufferTest, public ::testing::WithParamInterface<RowColCase> {};

// Unlike SetCursorPos, the row setter keeps 25 and limits larger rows to 25, with no move to 23
// and no message. One value goes to both setters: 26 gives row 25 but column 26.
TEST_P(SetCursorRowColTest, ClampRowTo0To25AndColTo0To80WithoutMovingTheCaret) {
    const RowColCase& c = GetParam();
    Buf.SetCursorRow(c.given);
    Buf.SetCursorCol(c.given);
    ExpectCursor(c.wantRow, c.wantCol);
    EXPECT_TRUE(Win.Lines.empty()) << Win.Text();
}

INSTANTIATE_TEST_SUITE_P(Cases, SetCursorRowColTest,
                         ::testing::Values(RowColCase{-1, 0, 0}, RowColCase{0, 0, 0}, RowColCase{24, 24, 24},
                                           RowColCase{25, 25, 25}, RowColCase{26, 25, 26},
                                           RowColCase{80, 25, 80}, RowColCase{81, 25, 80},
                                           RowColCase{INT_MIN, 0, 0}, RowColCase{INT_MAX, 25, 80}));

TEST_F(ScreenBufferTest, CaretFollowsOnlyWithTheFocusAndKeepsTheCellForLater) {
    Buf.SetCursorPos(3, 4);
    EXPECT_EQ(Win.Text(), "PlaceCaret 3 4\n");
    Win.Clear();
    Buf.SetWindowFocus(0);
    Buf.SetCursorPos(6, 7);
    EXPECT_TRUE(Win.Lines.empty()) << Win.Text();
    // The caret cell is updated without the focus, although the window is not called.
    EXPECT_EQ(Buf.GetCaretRow(), 6);
    EXPECT_EQ(Buf.GetCaretCol(), 7);
}

TEST_F(ScreenBufferTest, CaretIsInWindowRowsWithTheScrollBackDepth) {
    Buf.SetScrollDepth(3);
    Buf.SetCursorPos(4, 10);
    EXPECT_EQ(Win.Text(), "PlaceCaret 7 10\n");
    Win.Clear();
    Buf.SetCursorPos(22, 0);  // window row 25: still placed
    EXPECT_EQ(Win.Text(), "PlaceCaret 25 0\n");
    Win.Clear();
    Buf.SetCursorPos(23, 0);  // window row 26: not placed
    EXPECT_TRUE(Win.Lines.empty()) << Win.Text();
    // The row is still 25 from the previous placement: a caret below the window leaves the
    // remembered cell alone, unlike a missing focus.
    EXPECT_EQ(Buf.GetCaretRow(), 25);
}

TEST_F(ScreenBufferTest, WriteTextMovesTheCaretOnlyWithTheFocus) {
    Buf.SetWindowFocus(0);
    Buf.SetCursorPos(1, 0);
    Write("abc");
    EXPECT_EQ(Win.CountPrefix("PlaceCaret"), 0);
    EXPECT_EQ(Win.CountPrefix("Invalidate"), 1);
}

// The deferred-paint phase of fast scroll: the cursor moves, the
// caret does not.
TEST_F(ScreenBufferTest, InTheDeferredPhaseSetCursorPosMovesTheCursorButNotTheCaret) {
    Buf.SetFastScroll(1);
    Buf.SetCursorPos(23, 0);
    Write(std::string(80, 'a'));
    // Row 23 is full, so this character forces the wrap and its scroll, which starts the deferred
    // phase.
    Write("b");
    ASSERT_EQ(Buf.IsDeferredPaint(), 1);
    Win.Clear();
    Buf.SetCursorPos(5, 6);
    ExpectCursor(5, 6);
    EXPECT_TRUE(Win.Lines.empty()) << Win.Text();
}

// --- Movements --------------------------------------------------------------

TEST_F(ScreenBufferTest, BackspaceMovesLeftUnlessAWrapIsPending) {
    Buf.SetCursorPos(4, 10);
    Buf.Backspace();
    ExpectCursor(4, 9);
    Buf.SetCursorPos(4, 0);
    Buf.Backspace();
    ExpectCursor(4, 0);
    Write(std::string(80, 'a'));
    ASSERT_EQ(Buf.IsWrapPending(), 1);
    // With the wrap pending, Backspace only cancels it and stays at column 80; the next one moves
    // to 79. At column 0 it does not go back to the row above.
    Buf.Backspace();
    ExpectCursor(4, 80);
    EXPECT_EQ(Buf.IsWrapPending(), 0);
    Buf.Backspace();
    ExpectCursor(4, 79);
}

TEST_F(ScreenBufferTest, TabForwardGoesToTheNextStopOr80) {
    Buf.SetCursorPos(0, 5);
    // No stop lies ahead of column 5 yet, so the tab runs to 80.
    Buf.TabForward();
    ExpectCursor(0, 80);
    Buf.SetCursorPos(0, 8);
    Buf.SetTabStop();
    Buf.SetCursorPos(0, 16);
    Buf.SetTabStop();
    Buf.SetCursorPos(0, 3);
    Buf.TabForward();
    ExpectCursor(0, 8);
    Buf.TabForward();  // at least one column
    ExpectCursor(0, 16);
    Buf.TabForward();
    ExpectCursor(0, 80);
    Buf.TabForward();  // from 80: stays at 80
    ExpectCursor(0, 80);
}

TEST_F(ScreenBufferTest, MovementsWrapAroundTheEdges) {
    Buf.SetCursorPos(0, 0);
    // Up from row 0 goes to 23, the last row above the status row, while Up from row 24 below
    // simply enters row 23.
    Buf.CursorUp();
    ExpectCursor(23, 0);
    Buf.CursorUp();
    ExpectCursor(22, 0);
    Buf.CursorLeft();
    ExpectCursor(22, 79);
    Buf.CursorLeft();
    ExpectCursor(22, 78);
    Buf.CursorRight();
    Buf.CursorRight();
    // From 78 the three moves give 79, 80 and 80: moving right stops at 80 instead of wrapping,
    // while moving left from column 0 wraps to 79 on the same row.
    Buf.CursorRight();
    ExpectCursor(22, 80);
    Buf.CarriageReturn();
    ExpectCursor(22, 0);
    Buf.SetCursorPos(9, 9);
    Buf.CursorHome();
    ExpectCursor(0, 0);
    Buf.SetCursorPos(24, 4);
    Buf.CursorUp();
    ExpectCursor(23, 4);
}

TEST_F(ScreenBufferTest, UpdateCursorPlacesTheCaretAgain) {
    Buf.SetCursorRow(7);
    Buf.SetCursorCol(8);
    EXPECT_TRUE(Win.Lines.empty());
    Buf.UpdateCursor();
    EXPECT_EQ(Win.Text(), "PlaceCaret 7 8\n");
}

// --- Protected cells ----------------------------------------------------------

TEST_F(ScreenBufferTest, TabToUnprotectedSearchesTheRowThenBelowThenAbove) {
    Buf.FillScreen(Cell::Protected | ' ');
    Buf.SetCellAt(10, 4, ' ');
    Buf.SetCellAt(2, 7, ' ');
    Buf.SetCursorPos(10, 2);
    Buf.TabToUnprotected();
    ExpectCursor(10, 4);
    Buf.TabToUnprotected();  // the cursor cell itself counts
    ExpectCursor(10, 4);
    Buf.SetCursorPos(10, 5);
    // The free cell at 10,4 is now left of the cursor, and the search passes it over for 2,7.
    Buf.TabToUnprotected();  // wraps round to the rows above
    ExpectCursor(2, 7);
    Buf.SetCellAt(20, 0, ' ');
    Buf.SetCursorPos(10, 5);
    Buf.TabToUnprotected();  // rows below come first
    ExpectCursor(20, 0);
}

TEST_F(ScreenBufferTest, TabToUnprotectedOnAFullyProtectedScreenGoesTo80) {
    Buf.FillScreen(Cell::Protected | ' ');
    Buf.SetCursorPos(6, 3);
    Buf.TabToUnprotected();
    // With no free cell anywhere the row is kept and only the column changes.
    ExpectCursor(6, 80);
}

TEST_F(ScreenBufferTest, NextProtectedColFindsTheFirstProtectedCellFromTheCursor) {
    Buf.SetCursorPos(3, 10);
    EXPECT_EQ(Buf.NextProtectedCol(), 80);
    Buf.SetCellAt(3, 30, Cell::Protected | 'p');
    Buf.SetCellAt(3, 5, Cell::Protected | 'p');
    // The protected cell at column 5 is left of the cursor and does not count. The result 80 means
    // that none was found, as in the first check and with the cursor at 80.
    EXPECT_EQ(Buf.NextProtectedCol(), 30);
    Buf.SetCursorPos(3, 30);
    EXPECT_EQ(Buf.NextProtectedCol(), 30);
    Buf.SetCursorPos(3, 80);
    EXPECT_EQ(Buf.NextProtectedCol(), 80);
}

}  // namespace
