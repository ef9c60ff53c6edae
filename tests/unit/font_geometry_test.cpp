// The terminal font's arithmetic: the big screen's font for each resolution,
// the largest font that fits any other screen, and the window's size for a
// font chosen in the font dialog.
#include <gtest/gtest.h>

#include <cstdlib>

#include "view/font_geometry.h"

namespace {
TEST(FontGeometry, TheThreeResolutionsHaveTheirFonts) {
    struct Case {
        int Width, Height, Dpi, FontHeight, FontWidth;
    } cases[] = {
        {800, 600, 96, -19, -10},   // 14 x 96 / 72 = 18.67 rounds to 19; 1 - 11
        {640, 480, 96, -17, -8},    // 13 x 96 / 72 = 17.33; 3 - 11
        {1024, 768, 96, -20, -12},  // 15 x 96 / 72 = 20; 3 - 15
        {1024, 768, 72, -15, -8},   // at 72 dpi a point is a pixel
        {800, 600, 120, -23, -12},  // 23.33; 1 - 13.33 (13)
    };
    for (const Case& c : cases) {
        FontRequest f{};
        ASSERT_EQ(TableLargeFont(c.Width, c.Height, c.Dpi, &f), 1) << c.Width << " x " << c.Height;
        EXPECT_EQ(f.Height, c.FontHeight) << c.Width << " x " << c.Height << " at " << c.Dpi;
        EXPECT_EQ(f.Width, c.FontWidth) << c.Width << " x " << c.Height << " at " << c.Dpi;
    }
    FontRequest untouched{1, 2};
    const int others[][2] = {{1920, 1080}, {768, 1024}, {1280, 1024}};
    for (const auto& r : others)
        EXPECT_EQ(TableLargeFont(r[0], r[1], 96, &untouched), 0) << r[0] << " x " << r[1];
    EXPECT_EQ(untouched.Height, 1);
}

// A font mapper with cells of the asked width and two pixels more than the
// asked height, which can refuse the heights above a limit or make cells
// taller than asked for some heights (as hinting does).
class ModelFonts : public FontMeasure {
public:
    int MaxHeight = 1000;
    int TallFrom = 1000, TallTo = 0;  // heights that give cells 10 pixels taller
    int Asked = 0;
    int Measure(const FontRequest& r, CellSize* cell) override {
        ++Asked;
        const int h = std::abs(r.Height), w = std::abs(r.Width);
        if (h > MaxHeight) return 0;
        cell->Width = w;
        cell->Height = h + 2 + (h >= TallFrom && h <= TallTo ? 10 : 0);
        return 1;
    }
};

TEST(FontGeometry, TheLargestFittingFont) {
    struct Case {
        FitArea Area;
        int MaxHeight, TallFrom, TallTo;
        int Height, CellWidth, CellHeight;  // Height 0: none fits
    } cases[] = {
        // 41 is the tallest that could fit; 41 and 40 give widths of 25 and 24:
        // 80 x 24 + 8 = 1928 is over 1920.
        {{1920, 1080, 8, 50}, 1000, 1000, 0, 39, 23, 41},
        // A square screen is bound by its width.
        {{1200, 1200, 8, 50}, 1000, 1000, 0, 24, 14, 26},
        // Exactly fitting: 80 x 12 + 8 and 25 x 22 + 50.
        {{968, 600, 8, 50}, 1000, 1000, 0, 20, 12, 22},
        // One pixel less of width: the next size down.
        {{967, 600, 8, 50}, 1000, 1000, 0, 19, 11, 21},
        // The mapper refuses what is above 30.
        {{1920, 1080, 8, 50}, 30, 1000, 0, 30, 18, 32},
        // Heights 33..39 give cells too tall for 1080: 32 is the first that fits.
        {{1920, 1080, 8, 50}, 1000, 33, 39, 32, 19, 34},
        // Too small for even the smallest: nothing.
        {{320, 200, 8, 50}, 1000, 1000, 0, 0, 0, 0},
        // A frame that takes all the room.
        {{1920, 1080, 1920, 50}, 1000, 1000, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ModelFonts fonts;
        fonts.MaxHeight = c.MaxHeight;
        fonts.TallFrom = c.TallFrom;
        fonts.TallTo = c.TallTo;
        FontRequest request{};
        CellSize cell{};
        const int found = LargestFittingFont(c.Area, fonts, &request, &cell);
        const std::string where = std::to_string(c.Area.Width) + " x " + std::to_string(c.Area.Height);
        ASSERT_EQ(found, c.Height != 0) << where;
        if (!found) continue;
        EXPECT_EQ(request.Height, -c.Height) << where;
        EXPECT_EQ(request.Width, -c.CellWidth) << where;
        EXPECT_EQ(cell.Width, c.CellWidth) << where;
        EXPECT_EQ(cell.Height, c.CellHeight) << where;
        EXPECT_LE(80 * cell.Width + c.Area.FrameWidth, c.Area.Width) << where;
        EXPECT_LE(25 * cell.Height + c.Area.FrameHeight, c.Area.Height) << where;
    }
}

TEST(FontGeometry, NoSearchBelowTheSmallestHeight) {
    ModelFonts fonts;
    FitArea nothing{0, 0, 8, 50};
    EXPECT_EQ(LargestFittingFont(nothing, fonts, nullptr, nullptr), 0);
    EXPECT_EQ(fonts.Asked, 0) << "an area with no room asks for no font";
}

TEST(FontGeometry, WindowForAChosenFont) {
    // A frame of 6 x 45 pixels (border, title, one menu line).
    struct Case {
        int Cw, Ch, ScreenWidth, ScreenHeight, Width, Height;
    } cases[] = {
        {8, 16, 1024, 768, 646, 445},    // 80 x 8 + 6, 25 x 16 + 45
        {7, 18, 1024, 768, 566, 495},    // an 11-point font: no strip beside or below the cells
        {13, 25, 1024, 768, 1024, 670},  // 1046 is cut to the screen's width
        {13, 30, 1024, 768, 1024, 768},  // a font too large for the screen: the whole screen
    };
    for (const Case& c : cases) {
        const WindowSize s = ChosenFontWindowSize(c.Cw, c.Ch, 6, 45, c.ScreenWidth, c.ScreenHeight);
        EXPECT_EQ(s.Width, c.Width) << c.Cw << " x " << c.Ch;
        EXPECT_EQ(s.Height, c.Height) << c.Cw << " x " << c.Ch;
    }
}

TEST(FontGeometry, WindowCorrectedToItsClientArea) {
    // The menu bar took a second line on the narrow window: the client area
    // came out 19 pixels short, so the window grows by as much.
    const WindowSize corrected = CorrectedWindowSize({326, 245}, 320, 181, 4, 8, 1024, 768);
    EXPECT_EQ(corrected.Width, 326);
    EXPECT_EQ(corrected.Height, 264);
    const WindowSize same = CorrectedWindowSize({326, 264}, 320, 200, 4, 8, 1024, 768);
    EXPECT_EQ(same.Height, 264) << "a client area of the 80 x 25 cells stays as it is";
    const WindowSize capped = CorrectedWindowSize({1024, 768}, 1018, 700, 16, 30, 1024, 768);
    EXPECT_EQ(capped.Width, 1024) << "never larger than the screen";
    EXPECT_EQ(capped.Height, 768);
}
}  // namespace
