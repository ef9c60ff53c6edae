/*
 * Works out font requests and window sizes in integer arithmetic, keeping no state between calls.
 * The exact-resolution lookup and the downward search are separate routes to a big-screen font:
 * neither calls the other, and both leave their outputs unwritten when they return 0. Only the
 * search needs real cell sizes, which it gets through the caller's FontMeasure. Both window-size
 * functions share one clamp to the screen.
 */
#include "view/font_geometry.h"

#include "view/cztvw.h"

namespace {
// The big screen's fonts by resolution: height -(HeightPoints x dpi / 72),
// width WidthOffset - (WidthPoints x dpi / 72).
struct LargeFont {
    int ScreenWidth, ScreenHeight;
    int HeightPoints, WidthOffset, WidthPoints;
};
// At 96 dpi the 1024 x 768 entry gives height -20 and width 3 - 15 = -12.
constexpr LargeFont LargeFonts[] = {
    {800, 600, 14, 1, 8},
    {640, 480, 13, 3, 8},
    {1024, 768, 15, 3, 11},
};

int Fits(const FitArea& area, const CellSize& cell) {
    return cell.Width > 0 && cell.Height > 0 && Screen::Cols * cell.Width + area.FrameWidth <= area.Width &&
           Screen::Rows * cell.Height + area.FrameHeight <= area.Height;
}
}  // namespace

int PointsToPixels(int points, int dpi) {
    const long long product = static_cast<long long>(points) * dpi;
    // Division truncates toward zero, so the half must carry the product's sign: 11 points at 96
    // dpi give (1056 + 36) / 72 = 15, and -11 give -15.
    const long long half = product < 0 ? -36 : 36;
    return static_cast<int>((product + half) / 72);
}

int TableLargeFont(int screenWidth, int screenHeight, int dpi, FontRequest* out) {
    for (const LargeFont& f : LargeFonts) {
        if (f.ScreenWidth != screenWidth || f.ScreenHeight != screenHeight) continue;
        if (out) {
            out->Height = -PointsToPixels(f.HeightPoints, dpi);
            out->Width = f.WidthOffset - PointsToPixels(f.WidthPoints, dpi);
        }
        return 1;
    }
    return 0;
}

int LargestFittingFont(const FitArea& area, FontMeasure& measure, FontRequest* request, CellSize* cell) {
    // A cell is at least as tall as the characters asked for, so no height
    // above this one can fit.
    const int tallest = (area.Height - area.FrameHeight) / Screen::Rows;
    for (int height = tallest; height >= LargeFontMinHeight; --height) {
        // Adding 2 before dividing by 5 rounds the width to the nearest pixel: height 8 asks for
        // 5, not 4.
        const FontRequest asked{-height, -((height * 3 + 2) / 5)};
        CellSize made{};
        if (!measure.Measure(asked, &made) || !Fits(area, made)) continue;
        if (request) *request = asked;
        if (cell) *cell = made;
        return 1;
    }
    return 0;
}

namespace {
WindowSize WithinScreen(long long width, long long height, int screenWidth, int screenHeight) {
    return WindowSize{static_cast<int>(width < screenWidth ? width : screenWidth),
                      static_cast<int>(height < screenHeight ? height : screenHeight)};
}
}  // namespace

WindowSize ChosenFontWindowSize(int cw, int ch, int frameWidth, int frameHeight, int screenWidth,
                                int screenHeight) {
    return WithinScreen(static_cast<long long>(Screen::Cols) * cw + frameWidth,
                        static_cast<long long>(Screen::Rows) * ch + frameHeight, screenWidth, screenHeight);
}

WindowSize CorrectedWindowSize(const WindowSize& outer, int clientWidth, int clientHeight, int cw, int ch,
                               int screenWidth, int screenHeight) {
    // Outer minus client is the measured frame: 660 outer, 640 client and cw 10 give 820.
    const long long width = outer.Width + static_cast<long long>(Screen::Cols) * cw - clientWidth;
    const long long height = outer.Height + static_cast<long long>(Screen::Rows) * ch - clientHeight;
    return WithinScreen(width, height, screenWidth, screenHeight);
}
