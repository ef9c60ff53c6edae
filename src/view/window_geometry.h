// The arithmetic of the terminal window, apart from the window: which rows
// and columns a paint rectangle needs, how big the window is for a cell size,
// and where the scroll bar goes for each scroll request. The scroll bar's
// position p is 0..72 and shows the scroll-back depth 72 - p.
#pragma once

// The rows and columns to draw for a paint rectangle (pixels, right and
// bottom exclusive) at cell size cw x ch and scroll-back depth k: window rows
// First..Last, columns 0..EndCol-1. Empty when First > Last.
struct PaintSpan {
    int First;
    int Last;
    int EndCol;
};
PaintSpan PaintSpanFor(int top, int bottom, int right, int cw, int ch, int depth);

// The outer window size for cells of cw x ch on a screen of H x V pixels.
struct WindowSize {
    int Width;
    int Height;
};
WindowSize WindowSizeFor(int cw, int ch, int screenWidth, int screenHeight);

// Scroll requests, in the order of the system's scroll codes (SB_LINEUP 0 ..
// SB_ENDSCROLL 8).
enum class ScrollCode { LineUp = 0, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack, Top, Bottom, End };

struct ScrollStep {
    int Position;  // the new position (the old one when nothing moves)
    int Beep;      // the request pointed past the end
    int Moved;     // the position changed
};
constexpr int ScrollMax = 72;
// code is the raw scroll code; unknown codes change nothing.
ScrollStep ScrollStepFor(int code, int position, int thumb);

// The scroll bar's rule on a mouse move: 1 show, 0 hide, -1 leave as it is.
int ScrollBarShownFor(int x, int y, int cw, int ch);

// The mouse wheel: delta is the message's rotation (120 a notch, positive
// away from the user), added to what was left over from earlier messages
// (*remainder, kept by the caller); linesPerNotch the system's setting (0: the
// wheel does not scroll; 0xFFFFFFFF: a page a notch). Returns the rows to
// move into the history (negative: towards the live screen), at most a page
// a notch.
int WheelScrollRows(int delta, int* remainder, unsigned linesPerNotch);
// The scroll position after moving rows into the history, kept to 0..72.
int WheelScrollPosition(int position, int rows);
