// The terminal font's arithmetic, apart from the window: the big screen's
// font for a screen resolution (the three sizes made for 640 x 480, 800 x 600
// and 1024 x 768, and for any other screen the largest font whose 80 x 25
// cells fit it), and the window's size for a font chosen in the font dialog.
#pragma once

#include "view/window_geometry.h"

// A font as the font mapper is asked for it: the character height and the
// average width in pixels, both given negative as the big screen's fonts are.
struct FontRequest {
    int Height;
    int Width;
};

// A cell of the font the system made for a request (average character width;
// height plus external leading).
struct CellSize {
    int Width;
    int Height;
};

// x * dpi / 72, rounded half away from zero as the system's MulDiv rounds.
int PointsToPixels(int points, int dpi);

// The big screen's font made for a screen of screenWidth x screenHeight
// pixels at dpi (vertical pixels per inch): 1 and *out for 640 x 480,
// 800 x 600 and 1024 x 768, 0 for any other resolution.
int TableLargeFont(int screenWidth, int screenHeight, int dpi, FontRequest* out);

// The system's answer to a font request: the cell of the font it makes.
class FontMeasure {
public:
    virtual ~FontMeasure() = default;
    // 0 when no font could be made.
    virtual int Measure(const FontRequest& request, CellSize* cell) = 0;
};

// The space the big screen's window has: the desktop's work area and the
// window's frame (what the outer window adds to the 80 x 25 cells).
struct FitArea {
    int Width;
    int Height;
    int FrameWidth;
    int FrameHeight;
};

// The largest font whose 80 x 25 cells, with the frame, fit the area: the
// character height goes down one pixel at a time from the tallest cells the
// area could hold, each with a width three fifths of the height (the
// proportion of the 1024 x 768 font at 96 dpi, 20 x 12 pixels), and the first
// that the system makes with fitting cells is the answer. Returns 1 with
// *request and *cell, or 0 when not even a font LargeFontMinHeight pixels high
// fits.
constexpr int LargeFontMinHeight = 8;
int LargestFittingFont(const FitArea& area, FontMeasure& measure, FontRequest* request, CellSize* cell);

// The outer window for a font chosen in the font dialog: a client area of
// exactly 80 x 25 cells inside the frame (what the window's border, title
// and menu bar add, frameWidth x frameHeight), each at most the screen's
// size, so that no strip of the client area lies outside the cells.
WindowSize ChosenFontWindowSize(int cw, int ch, int frameWidth, int frameHeight, int screenWidth,
                                int screenHeight);
// The outer size that turns a client area of clientWidth x clientHeight
// into 80 x 25 cells (the frame measured on the window as it is: a menu bar
// can take two lines on a narrow window), each at most the screen's size.
WindowSize CorrectedWindowSize(const WindowSize& outer, int clientWidth, int clientHeight, int cw, int ch,
                               int screenWidth, int screenHeight);
