// The selection's arithmetic: the cell under the pointer (also outside the
// window while the mouse is captured), the highlighted area and Copy's text
// over the real screen buffer's line store.
#include <gtest/gtest.h>

#include <string>

#include "control/czttctl.h"
#include "support/quiet_window.h"
#include "view/cztscrbuf.h"
#include "view/selection.h"

namespace {
constexpr int Live = 72;  // the scroll bar's position for the live screen

int Index(int entry, int col) {
    return entry * 80 + col;
}

TEST(Selection, PointerToCell) {
    // cells 8 x 16; window row w shows entry p + w
    struct Case {
        unsigned X, Y;
        int ScrollPos, ForAnchor, Entry, Col;
    } cases[] = {
        {83, 37, Live, 1, 74, 10},          // inside cell (2, 10) of the live screen
        {83, 37, 60, 1, 62, 10},            // scrolled back 12 lines: a history entry
        {0, 0, 0, 1, 0, 0},                 // the oldest history line
        {0xFFF0, 37, Live, 0, 74, 0},       // left of the window while captured: column 0
        {83, 0xFFFF, Live, 0, 72, 10},      // above it: the top window row
        {700, 37, Live, 1, 74, 79},         // right of the cells: an anchor stays in the row
        {700, 37, Live, 0, 74, 80},         // the end of a drag takes the row's last cell in
        {83, 5000, Live, 0, 96, 10},        // below the window: the bottom row (the status row)
        {0x7FFF, 0x7FFF, Live, 0, 96, 80},  // far right and below: still in the line store
        {0x1FFF0, 37, Live, 0, 74, 0},      // only the low word counts
        {83, 37, 99, 1, 74, 10},            // a position past the scroll range is taken as 72
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CellUnderPointer(c.X, c.Y, c.ScrollPos, 8, 16, c.ForAnchor), Index(c.Entry, c.Col))
            << "pointer " << c.X << "," << c.Y << " at position " << c.ScrollPos;
    }
    const int last = CellUnderPointer(0xFFFF, 0xFFFF, Live, 8, 16, 0);
    EXPECT_GE(last, 0);
    EXPECT_LE(CellUnderPointer(0x7FFF, 0x7FFF, Live, 8, 16, 0), 97 * 80) << "the end of the line store";
}

TEST(Selection, HighlightedArea) {
    struct Case {
        const char* What;
        int Anchor, Length, ScrollPos;
        int Empty, FirstRow, LastRow, FirstCol, EndCol;
    } cases[] = {
        {"one row, columns 10..14", Index(74, 10), 5, Live, 0, 2, 2, 10, 15},
        {"over a row end: from the anchor to the pointer", Index(74, 75), 10, Live, 0, 2, 3, 75, 5},
        {"backward within a row: pointer up to the anchor's left", Index(77, 15), -5, Live, 0, 5, 5, 10, 15},
        {"backward to column 0 stays in its row", Index(77, 15), -15, Live, 0, 5, 5, 0, 15},
        {"backward over rows: from the pointer to the anchor", Index(77, 15), -90, Live, 0, 4, 5, 5, 15},
        {"up to past the last column", Index(74, 10), 70, Live, 0, 2, 2, 10, 80},
        {"no selection", Index(74, 10), 0, Live, 1, 0, -1, 0, 0},
        {"scrolled back 12: screen row 2 at window row 14", Index(74, 10), 5, 60, 0, 14, 14, 10, 15},
        {"history above the window", Index(10, 0), 5, Live, 1, 0, -1, 0, 0},
        {"partly above: from the top row's first cell", Index(70, 5), 240, Live, 0, 0, 1, 0, 5},
        {"partly below after scrolling back: to the bottom row's last cell", Index(82, 0), 480, 60, 0, 22, 24,
         0, 80},
    };
    for (const Case& c : cases) {
        const SelectionArea a = SelectionAreaFor(c.Anchor, c.Length, c.ScrollPos);
        EXPECT_EQ(a.Empty, c.Empty) << c.What;
        if (a.Empty || c.Empty) continue;
        EXPECT_EQ(a.FirstRow, c.FirstRow) << c.What;
        EXPECT_EQ(a.LastRow, c.LastRow) << c.What;
        EXPECT_EQ(a.FirstCol, c.FirstCol) << c.What;
        EXPECT_EQ(a.EndCol, c.EndCol) << c.What;
    }
}

// What is inverted: the first row's part, the rows between, the last row's part.
TEST(Selection, HighlightRectangles) {
    CellRect r[3];
    ASSERT_EQ(SelectionRects(SelectionAreaFor(Index(74, 10), 5, Live), r), 1);
    EXPECT_EQ(r[0].Top, 2);
    EXPECT_EQ(r[0].Left, 10);
    EXPECT_EQ(r[0].Right, 15);
    ASSERT_EQ(SelectionRects(SelectionAreaFor(Index(74, 75), 10, Live), r), 2) << "two rows: two parts";
    EXPECT_EQ(r[0].Left, 75);
    EXPECT_EQ(r[0].Right, 80);
    EXPECT_EQ(r[1].Top, 3);
    EXPECT_EQ(r[1].Left, 0);
    EXPECT_EQ(r[1].Right, 5);
    ASSERT_EQ(SelectionRects(SelectionAreaFor(Index(74, 78), 84, Live), r), 3);
    EXPECT_EQ(r[1].Top, 3) << "the whole row between";
    EXPECT_EQ(r[1].Bottom, 4);
    EXPECT_EQ(r[1].Left, 0);
    EXPECT_EQ(r[1].Right, 80);
    EXPECT_EQ(r[2].Top, 4);
    EXPECT_EQ(r[2].Right, 2);
    EXPECT_EQ(SelectionRects(SelectionAreaFor(Index(10, 0), 5, Live), r), 0) << "nothing shown";
}

// Which repaints reach the selection: the host changed what is selected.
TEST(Selection, ChangedCellsMeetTheSelection) {
    const int anchor = Index(74, 75), length = 10;  // row 2 columns 75..79, row 3 columns 0..4
    struct Case {
        const char* What;
        int ScrollPos, Top, Left, Bottom, Right, Meets;
    } cases[] = {
        {"a selected cell", Live, 2, 79, 3, 80, 1},
        {"the cell after the run", Live, 3, 5, 4, 6, 0},
        {"the cells before the anchor", Live, 2, 0, 3, 75, 0},
        {"a whole row range over it", Live, 0, 0, 25, 80, 1},
        {"another row", Live, 5, 0, 6, 80, 0},
        {"scrolled back 12: the same cells at window row 14", 60, 14, 76, 15, 77, 1},
        {"scrolled back 12: window row 2 is history", 60, 2, 0, 3, 80, 0},
        {"an empty range", Live, 2, 79, 3, 79, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectionMeetsCells(anchor, length, c.ScrollPos, c.Top, c.Left, c.Bottom, c.Right), c.Meets)
            << c.What;
    EXPECT_EQ(SelectionMeetsCells(Index(77, 15), -5, Live, 5, 12, 6, 13), 1) << "a backward run";
    EXPECT_EQ(SelectionMeetsCells(anchor, 0, Live, 0, 0, 25, 80), 0) << "no selection";
    EXPECT_EQ(SelectionInScrolledLines(Index(95, 0), 5), 1) << "row 23 scrolls with the region";
    EXPECT_EQ(SelectionInScrolledLines(Index(96, 0), 5), 0) << "the status row does not";
    EXPECT_EQ(SelectionInScrolledLines(Index(0, 0), 5), 1) << "the history moves with it";
}

TEST(Selection, PressDragRelease) {
    TextSelection s;
    EXPECT_FALSE(s.DragTo(50)) << "no drag before a press";
    s.Begin(Index(74, 10));
    EXPECT_TRUE(s.IsSelecting());
    EXPECT_FALSE(s.DragTo(Index(74, 10))) << "the pointer still on the anchor";
    EXPECT_TRUE(s.DragTo(Index(74, 15)));
    EXPECT_FALSE(s.DragTo(Index(74, 15)));
    s.End();
    EXPECT_EQ(s.GetLength(), 5);
    EXPECT_TRUE(s.HasSelection());
    EXPECT_FALSE(s.DragTo(Index(74, 20))) << "moves after the release change nothing";

    s.Begin(Index(77, 15));
    s.DragTo(Index(77, 10));
    s.End();
    EXPECT_FALSE(s.HasSelection()) << "a backward drag is not copied";
    EXPECT_TRUE(s.IsShown());

    s.Begin(Index(77, 20));
    s.End();
    EXPECT_FALSE(s.IsShown()) << "a click removes the selection and leaves none";
}

class SelectionTextTest : public ::testing::Test {
protected:
    SelectionTextTest() {
        Row(2, "0123456789");
        Row(3, "abcdefghij");
        Row(4, "KLMNOPQRST");
    }
    // Screen row r filled with the ten characters eight times.
    void Row(int r, const std::string& ten) {
        std::string line;
        for (int i = 0; i < 8; ++i) line += ten;
        Buf.SetCursorRow(r);
        Buf.SetCursorCol(0);
        Buf.WriteText(line.data(), 80);
    }
    std::string Copy(int anchor, int length, int size = 400) {
        char out[400];
        const int n = SelectionText(Buf, anchor, length, out, size);
        EXPECT_EQ(std::string(out).size(), static_cast<size_t>(n)) << "the text ends with a zero byte";
        return std::string(out, static_cast<size_t>(n));
    }
    static std::string Cols(const std::string& ten, int from, int to) {  // columns from..to-1
        std::string line;
        for (int i = 0; i < 8; ++i) line += ten;
        return line.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
    }

    QuietWindow Window;
    CZtTCtl Controller;
    CZtTScrBuf Buf{&Controller, &Window, 0};
};

TEST_F(SelectionTextTest, CopyLayout) {
    struct Case {
        const char* What;
        int Anchor, Length;
        std::string Text;
    } cases[] = {
        {"five cells of one row", Index(74, 10), 5, "01234"},
        {"over a row end: exactly the cells highlighted", Index(74, 75), 10,
         "56789\r\n" + Cols("abcdefghij", 0, 5)},
        {"up to the last column: no line end", Index(74, 70), 10, "0123456789"},
        {"three rows", Index(74, 78), 84,
         "89\r\n" + Cols("abcdefghij", 0, 80) + "\r\n" + Cols("KLMNOPQRST", 0, 2)},
        {"trailing blanks stay", Index(76, 75), 10, "PQRST\r\n" + std::string(5, ' ')},
        {"a backward run copies nothing", Index(74, 15), -5, ""},
        {"nothing selected", Index(74, 15), 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Copy(c.Anchor, c.Length), c.Text) << c.What;
}

TEST_F(SelectionTextTest, SizeAndBounds) {
    EXPECT_EQ(SelectionTextSize(Index(74, 10), 5), 5 + 80);
    EXPECT_EQ(SelectionTextSize(Index(74, 75), 10), 10 + 2 + 80);
    EXPECT_EQ(SelectionTextSize(Index(74, 15), -5), 0);
    // The text always fits the size Copy allocates for it.
    for (int anchor : {Index(74, 0), Index(74, 79), Index(0, 40)}) {
        for (int length : {1, 79, 80, 81, 161, 7000}) {
            const int size = SelectionTextSize(anchor, length);
            if (anchor + length > 97 * 80) continue;
            std::string big(static_cast<size_t>(size), '\x7f');
            const int n = SelectionText(Buf, anchor, length, big.data(), size);
            EXPECT_LT(n, size) << anchor << "+" << length;
            EXPECT_EQ(big[static_cast<size_t>(n)], 0);
        }
    }
    EXPECT_EQ(Copy(Index(74, 75), 10, 4), "567") << "a short buffer cuts the text";
    // A run that would reach past the line store reads blanks there, nothing else.
    const std::string past = Copy(Index(97, 79), 3, 400);
    EXPECT_EQ(past.size(), 1u + 2 + 2);
    EXPECT_EQ(past.substr(1), "\r\n  ");
}

TEST_F(SelectionTextTest, ZeroCellsCopyAsBlanks) {
    Buf.SetCursorRow(5);
    Buf.SetCursorCol(0);
    Buf.SetCharScreen(0);
    EXPECT_EQ(Copy(Index(77, 0), 3), "   ");
}
}  // namespace
