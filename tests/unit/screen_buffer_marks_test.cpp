// The screen buffer's tab stops, attribute marks and fields.
#include <climits>
#include <string>
#include <vector>

#include "screen_buffer_fixture.h"

namespace {

// Checks how the screen buffer keeps tab stops, attribute marks and the fields that marks divide a
// row into. MarkAt sets a mark through the cursor and leaves the cursor on it, so the calls that
// follow act on that row without setting it again. MarkedCols and Tabs read the state back as
// column lists, which lets one comparison show both missing and surplus entries.
class MarksTest : public ScreenBufferTest {
protected:
    void MarkAt(int row, int col) {
        Buf.SetCursorRow(row);
        Buf.SetCursorCol(col);
        Buf.SetAttrMark();
    }
    std::vector<int> MarkedCols(int row) {
        std::vector<int> out;
        // All 136 positions are scanned, not just the 80 columns, because marks pushed past the
        // row end are kept and can come back.
        for (int c = 0; c < 136; ++c)
            if (Buf.IsAttrMarkAt(row, c)) out.push_back(c);
        return out;
    }
    std::vector<int> Tabs() {
        std::vector<int> out;
        for (int c = 0; c < 136; ++c)
            if (Buf.IsTabStop(c)) out.push_back(c);
        return out;
    }
};

using Cols = std::vector<int>;

// --- Tab stops ---------------------------------------------------------------------

TEST_F(MarksTest, TabStopsSetClearAndClearAll) {
    Buf.SetCursorCol(8);
    Buf.SetTabStop();
    // Column 80, one past the last cell, is a cursor position too and can hold a stop.
    Buf.SetCursorCol(80);
    Buf.SetTabStop();
    EXPECT_EQ(Tabs(), (Cols{8, 80}));
    Buf.SetCursorCol(8);
    Buf.ClearTabStop();
    EXPECT_EQ(Tabs(), (Cols{80}));
    Buf.ClearAllTabStops();
    // Clearing everything leaves a stop at column 0, whereas a newly built buffer has none there.
    EXPECT_EQ(Tabs(), (Cols{0}));
}

struct PrevTabCase {
    int col, want;
};

class PrevTabStopTest : public MarksTest, public ::testing::WithParamInterface<PrevTabCase> {};

TEST_P(PrevTabStopTest, FindsTheNearestStopLeftOfCol) {
    for (int c : {8, 16, 40}) {
        Buf.SetCursorCol(c);
        Buf.SetTabStop();
    }
    // The search is strictly left of col: from 8 the stop at 8 does not count and the answer is 0,
    // from 9 it is 8.
    EXPECT_EQ(Buf.PrevTabStop(GetParam().col), GetParam().want);
}

// Columns beyond the last position find the last stop, 40, and negative ones give 0. INT_MIN would
// overflow if the search began with a plain col - 1.
INSTANTIATE_TEST_SUITE_P(Cases, PrevTabStopTest,
                         ::testing::Values(PrevTabCase{0, 0}, PrevTabCase{1, 0}, PrevTabCase{8, 0},
                                           PrevTabCase{9, 8}, PrevTabCase{16, 8}, PrevTabCase{17, 16},
                                           PrevTabCase{80, 40}, PrevTabCase{1000, 40}, PrevTabCase{-5, 0},
                                           PrevTabCase{INT_MIN, 0}, PrevTabCase{INT_MAX, 40}));

// --- Marks -------------------------------------------------------------------------------

TEST_F(MarksTest, MarkAtTheCursorAndAtPositions) {
    MarkAt(4, 10);
    EXPECT_EQ(Buf.IsAttrMark(), 1);
    EXPECT_EQ(Buf.IsAttrMarkAt(4, 10), 1);
    EXPECT_EQ(Buf.IsAttrMarkAt(4, 11), 0);
    Buf.ClearAttrMark();
    EXPECT_EQ(Buf.IsAttrMark(), 0);
    MarkAt(25, 0);
    MarkAt(4, 3);
    Buf.ClearAttrMarkAt(4, 3);
    EXPECT_EQ(MarkedCols(4), Cols{});
    Buf.ClearAttrMarks();
    EXPECT_EQ(MarkedCols(25), Cols{});
}

TEST_F(MarksTest, InsertAttrMarkColumnPushesMarksPastTheRowEndAndDeleteBringsThemBack) {
    MarkAt(2, 5);
    MarkAt(2, 78);
    MarkAt(2, 79);
    // The cursor row is still 2 from MarkAt; only the column moves, to a place left of the three
    // marks so that they all shift.
    Buf.SetCursorCol(3);
    Buf.InsertAttrMarkColumn();
    EXPECT_EQ(MarkedCols(2), (Cols{6, 79, 80}));
    Buf.InsertAttrMarkColumn();
    EXPECT_EQ(MarkedCols(2), (Cols{7, 80, 81}));
    Buf.DeleteAttrMarkColumn();
    EXPECT_EQ(MarkedCols(2), (Cols{6, 79}));  // 81 came to 80, then 80 is unmarked
    Buf.DeleteAttrMarkColumn();
    EXPECT_EQ(MarkedCols(2), (Cols{5, 78}));
}

TEST_F(MarksTest, AMarkPushedPastPosition135IsLost) {
    MarkAt(2, 80);
    Buf.SetCursorCol(0);
    // 55 pushes take the mark from 80 to 135, the last position; the next one drops it.
    for (int i = 0; i < 55; ++i) Buf.InsertAttrMarkColumn();
    EXPECT_EQ(MarkedCols(2), (Cols{135}));
    Buf.InsertAttrMarkColumn();
    EXPECT_EQ(MarkedCols(2), Cols{});
}

TEST_F(MarksTest, InsertAttrMarkColumnUnmarksTheCursorPosition) {
    MarkAt(1, 10);
    Buf.InsertAttrMarkColumn();
    EXPECT_EQ(MarkedCols(1), (Cols{11}));
    // Marks now stand at 10 and 11. Deleting column 10 drops its own mark and moves the one at 11
    // into its place.
    MarkAt(1, 10);
    Buf.DeleteAttrMarkColumn();  // the cursor column is closed over
    EXPECT_EQ(MarkedCols(1), (Cols{10}));
    EXPECT_EQ(MarkedCols(0), Cols{});
}

TEST_F(MarksTest, ScrollMarksMoveRowsAndLeaveTabStops) {
    Buf.SetCursorCol(8);
    Buf.SetTabStop();
    MarkAt(0, 1);
    MarkAt(1, 2);
    MarkAt(25, 3);
    Buf.ScrollAttrMarksUp();
    EXPECT_EQ(MarkedCols(0), (Cols{2}));
    EXPECT_EQ(MarkedCols(24), (Cols{3}));
    EXPECT_EQ(MarkedCols(25), Cols{});
    EXPECT_EQ(Tabs(), (Cols{8}));
    // Row 0 comes back empty: the mark at column 1 that the scroll up pushed out is not restored.
    Buf.ScrollAttrMarksDown();
    EXPECT_EQ(MarkedCols(0), Cols{});
    EXPECT_EQ(MarkedCols(1), (Cols{2}));
    EXPECT_EQ(MarkedCols(25), (Cols{3}));
    EXPECT_EQ(Tabs(), (Cols{8}));
}

TEST_F(MarksTest, NextAndPrevAttrMarkMoveAtLeastOne) {
    MarkAt(3, 10);
    MarkAt(3, 20);
    MarkAt(3, 85);  // past the row end: not a column
    int row = 3, col = 10;
    Buf.NextAttrMark(&row, &col);
    EXPECT_EQ(col, 20);
    // No mark is left before the row end, so the result is 80, not the mark at 85.
    Buf.NextAttrMark(&row, &col);
    EXPECT_EQ(col, 80);
    Buf.NextAttrMark(&row, &col);
    EXPECT_EQ(col, 80);
    col = 20;
    Buf.PrevAttrMark(&row, &col);
    EXPECT_EQ(col, 10);
    Buf.PrevAttrMark(&row, &col);
    EXPECT_EQ(col, 0);
    Buf.PrevAttrMark(&row, &col);
    EXPECT_EQ(col, 0);
    col = 80;
    Buf.PrevAttrMark(&row, &col);
    EXPECT_EQ(col, 20);
    EXPECT_EQ(row, 3);
}

TEST_F(MarksTest, FieldAttributeComesFromTheCellThatStartsTheField) {
    Buf.SetAttrAt(6, 10, Cell::Reverse);
    MarkAt(6, 10);
    Buf.SetCursorCol(15);
    EXPECT_EQ(Buf.GetFieldAttr(), Cell::Reverse);
    // Standing on the mark at 10, the search skips it and reaches column 0, whose attribute is
    // still 0.
    Buf.SetCursorCol(10);  // at least one left: the field before
    EXPECT_EQ(Buf.GetFieldAttr(), 0u);
    // Column 0 needs no mark to start a field; with none to the left of column 5, its cell
    // supplies the attribute.
    Buf.SetAttrAt(6, 0, Cell::Dim);
    Buf.SetCursorCol(5);
    EXPECT_EQ(Buf.GetFieldAttr(), Cell::Dim);
}

TEST_F(MarksTest, SetFieldAttrReachesUpToTheNextMark) {
    Put(6, 0, "abcdefghijklmnop");
    MarkAt(6, 12);
    Buf.SetCursorCol(4);
    // The field covers columns 4 to 11; the marked cell at 12 belongs to the next field and stays
    // as it was.
    Buf.SetFieldAttr(Cell::Underline);
    EXPECT_EQ(Buf.GetAttrAt(6, 3), 0u);
    EXPECT_EQ(Buf.GetCellAt(6, 4), Cell::Underline | 'e');
    EXPECT_EQ(Buf.GetCellAt(6, 11), Cell::Underline | 'l');
    EXPECT_EQ(Buf.GetAttrAt(6, 12), 0u);
    Buf.SetCursorCol(12);
    Buf.SetFieldAttr(Cell::Dim);  // no further mark: to the row end
    EXPECT_EQ(Buf.GetAttrAt(6, 79), Cell::Dim);
    EXPECT_EQ(Buf.GetAttrAt(6, 11), Cell::Underline);
    // Each field's cells are repainted: they look different now.
    const std::vector<std::string> repaints = {"Invalidate 6 4 7 12", "Invalidate 6 12 7 80"};
    EXPECT_EQ(Win.With("Invalidate"), repaints);
}

}  // namespace
