// The window's arithmetic: the rows and columns a paint rectangle needs, the
// window size for a cell size, the scroll bar's moves and its show/hide rule.
#include <gtest/gtest.h>

#include <vector>

#include "view/window_geometry.h"

namespace {
TEST(WindowGeometry, PaintSpanCoversTheRectangle) {
    // cells 8 x 12
    struct Case {
        int Top, Bottom, Right, Depth, First, Last, EndCol;
    } cases[] = {
        {0, 300, 640, 0, 0, 24, 80},  // the whole client area: rows 0..24, bounded to 24 + k
        {24, 36, 16, 0, 2, 3, 4},     // exactly row 2: bottom on a row edge
        {30, 40, 16, 0, 1, 4, 4},     // top and bottom inside rows: one more row either side
        {0, 300, 640, 3, 0, 25, 80},  // scrolled back 3: up to window row 25
        {0, 12, 639, 0, 0, 1, 80},    // end column bounded to 80
    };
    for (const Case& c : cases) {
        const PaintSpan s = PaintSpanFor(c.Top, c.Bottom, c.Right, 8, 12, c.Depth);
        EXPECT_EQ(s.First, c.First) << c.Top << ".." << c.Bottom;
        EXPECT_EQ(s.Last, c.Last) << c.Top << ".." << c.Bottom;
        EXPECT_EQ(s.EndCol, c.EndCol) << c.Right;
    }
    const PaintSpan below = PaintSpanFor(26 * 12, 27 * 12, 640, 8, 12, 0);
    EXPECT_GT(below.First, below.Last) << "a rectangle below row 24 draws nothing";
}

TEST(WindowGeometry, WindowSize) {
    EXPECT_EQ(WindowSizeFor(8, 16, 640, 480).Height, 444);  // 400 is below 480
    EXPECT_EQ(WindowSizeFor(8, 20, 640, 480).Height, 480);  // 500 is not: the screen height
    EXPECT_EQ(WindowSizeFor(8, 16, 640, 480).Width, 644);
    EXPECT_EQ(WindowSizeFor(10, 16, 640, 480).Width, 644);  // 800 is cut to the screen width
    EXPECT_EQ(WindowSizeFor(8, 12, 1024, 768).Width, 644);
}

TEST(WindowGeometry, ScrollSteps) {
    enum { LineUp, LineDown, PageUp, PageDown, Thumb, Track, Top, Bottom, EndScroll };
    struct Case {
        int Code, From, Thumb, To, Beep;
    } cases[] = {
        {LineUp, 72, 0, 71, 0},   {LineUp, 0, 0, 0, 1},     {LineDown, 71, 0, 72, 0},
        {LineDown, 72, 0, 72, 1}, {PageUp, 72, 0, 47, 0},   {PageUp, 10, 0, 0, 0},
        {PageUp, 0, 0, 0, 1},     {PageDown, 60, 0, 72, 0}, {PageDown, 20, 0, 45, 0},
        {PageDown, 72, 0, 72, 1}, {Thumb, 72, 30, 30, 0},   {Thumb, 30, 30, 30, 0},
        {Track, 72, 10, 72, 0},   {Top, 40, 0, 0, 0},       {Top, 0, 0, 0, 1},
        {Bottom, 5, 0, 72, 0},    {Bottom, 72, 0, 72, 0},   {EndScroll, 40, 0, 40, 0},
        {99, 40, 0, 40, 0},
    };
    for (const Case& c : cases) {
        const ScrollStep s = ScrollStepFor(c.Code, c.From, c.Thumb);
        EXPECT_EQ(s.Position, c.To) << "code " << c.Code << " from " << c.From;
        EXPECT_EQ(s.Beep, c.Beep) << "code " << c.Code << " from " << c.From;
        EXPECT_EQ(s.Moved, c.To != c.From) << "code " << c.Code << " from " << c.From;
    }
}

TEST(WindowGeometry, ScrollBarShowsOnlyNearTheRightEdge) {
    // cells 8 x 12: the cell area is 640 wide, 300 high
    EXPECT_EQ(ScrollBarShownFor(619, 100, 8, 12), 0);
    EXPECT_EQ(ScrollBarShownFor(620, 100, 8, 12), 1);
    EXPECT_EQ(ScrollBarShownFor(700, 344, 8, 12), 1);
    EXPECT_EQ(ScrollBarShownFor(700, 345, 8, 12), -1);
}
// The wheel: the system's lines a notch into the history (positive) or back,
// a high-resolution wheel's small steps kept until they make a notch, a page
// a notch for the page setting, nothing for 0, and the position kept to 0..72.
TEST(WindowGeometry, WheelScrollsTheSystemsLinesANotch) {
    struct Case {
        const char* What;
        std::vector<int> Deltas;
        unsigned Lines;
        int Rows;  // over all the messages
    } cases[] = {
        {"one notch away from the user", {120}, 3, 3},
        {"one notch towards the user", {-120}, 3, -3},
        {"two notches in one message", {240}, 3, 6},
        {"quarter notches make one", {30, 30, 30, 30}, 3, 3},
        {"a part notch back and forth", {60, -60, 60}, 3, 0},
        {"a page a notch", {120}, 0xFFFFFFFFu, 25},
        {"the setting 0: no scrolling", {120}, 0, 0},
        {"a huge turn: the whole history at most", {120 * 1000}, 3, 72},
    };
    for (const Case& c : cases) {
        int remainder = 0, rows = 0;
        for (int d : c.Deltas) rows += WheelScrollRows(d, &remainder, c.Lines);
        EXPECT_EQ(rows, c.Rows) << c.What;
        EXPECT_LT(remainder < 0 ? -remainder : remainder, 120) << c.What;
    }
    EXPECT_EQ(WheelScrollPosition(72, 3), 69);
    EXPECT_EQ(WheelScrollPosition(2, 3), 0) << "stops at the oldest line";
    EXPECT_EQ(WheelScrollPosition(70, -3), 72) << "stops at the live screen";
}
}  // namespace
