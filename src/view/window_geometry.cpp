/*
 * Pure arithmetic over cell sizes, pixels and scroll positions; it makes no window calls and keeps
 * no state, the wheel's remainder staying with the caller. Painting takes its span of rows and
 * columns here, and the scroll handlers take a position that they turn into a depth as ScrollMax
 * minus it. A wheel message goes through WheelScrollRows, then WheelScrollPosition.
 */
#include "view/window_geometry.h"

#include "view/cztvw.h"

PaintSpan PaintSpanFor(int top, int bottom, int right, int cw, int ch, int depth) {
    PaintSpan span{0, -1, 0};
    if (cw <= 0 || ch <= 0) return span;
    int first = top / ch;
    // A cut row takes in the row above as well: with ch 16, top 40 gives row 2, then 1.
    if (top % ch != 0 && first > 0) --first;
    int last = bottom / ch;
    if (bottom % ch != 0 && last < Screen::Rows) ++last;
    const int lastShown = Screen::StatusRow + depth;
    if (first > lastShown) return span;
    if (last > lastShown) last = lastShown;
    // EndCol is exclusive and reaches at least a column past the area: right 20 at cw 8 gives 4,
    // so columns 0 to 3.
    int endCol = right / cw + 2;
    if (endCol > Screen::Cols) endCol = Screen::Cols;
    span.First = first;
    span.Last = last;
    span.EndCol = endCol;
    return span;
}

WindowSize WindowSizeFor(int cw, int ch, int screenWidth, int screenHeight) {
    const int cellsWide = Screen::Cols * cw;
    const int cellsHigh = Screen::Rows * ch;
    WindowSize size;
    // The 4 comes after the cap; SizeWindow places the window at x -2, so a capped one overhangs
    // both sides by 2.
    size.Width = (cellsWide < screenWidth ? cellsWide : screenWidth) + 4;
    size.Height = cellsHigh < screenHeight ? cellsHigh + 44 : screenHeight;
    return size;
}

ScrollStep ScrollStepFor(int code, int position, int thumb) {
    ScrollStep step{position, 0, 0};
    int to = position;
    switch (static_cast<ScrollCode>(code)) {
        case ScrollCode::LineUp:
            if (position == 0)
                step.Beep = 1;
            else
                to = position - 1;
            break;
        case ScrollCode::LineDown:
            if (position == ScrollMax)
                step.Beep = 1;
            else
                to = position + 1;
            break;
        case ScrollCode::PageUp:
            // The beep is only for a request made at the end itself; from 10 a page up stops at 0
            // silently.
            if (position == 0)
                step.Beep = 1;
            else
                to = position - 25 > 0 ? position - 25 : 0;
            break;
        case ScrollCode::PageDown:
            if (position == ScrollMax)
                step.Beep = 1;
            else
                to = position + 25 < ScrollMax ? position + 25 : ScrollMax;
            break;
        case ScrollCode::ThumbPosition:
            to = thumb < 0 ? 0 : (thumb > ScrollMax ? ScrollMax : thumb);
            break;
        case ScrollCode::Top:
            if (position == 0)
                step.Beep = 1;
            else
                to = 0;
            break;
        case ScrollCode::Bottom:
            to = ScrollMax;
            break;
        default:  // thumb track (no live tracking), end of scroll, unknown
            break;
    }
    step.Position = to;
    step.Moved = to != position;
    return step;
}

int ScrollBarShownFor(int x, int y, int cw, int ch) {
    if (x < Screen::Cols * cw - 20) return 0;
    if (y >= 0 && y <= Screen::Rows * ch + 44) return 1;
    return -1;
}

int WheelScrollRows(int delta, int* remainder, unsigned linesPerNotch) {
    constexpr int Notch = 120;
    constexpr int Page = 25;
    // Kept within a notch either way, so no count of messages overflows it.
    long long total = static_cast<long long>(*remainder) + delta;
    // Division truncates towards zero, so the remainder keeps its sign: -200 gives one notch back
    // and leaves -80, which a further -40 completes.
    const long long notches = total / Notch;
    *remainder = static_cast<int>(total - notches * Notch);
    if (notches == 0 || linesPerNotch == 0) return 0;
    // Compared as unsigned, since 0xFFFFFFFF cast to int first would turn negative.
    const int lines = linesPerNotch >= static_cast<unsigned>(Page) ? Page : static_cast<int>(linesPerNotch);
    // More than the whole history is as far as it goes.
    const long long rows = notches * lines;
    if (rows > ScrollMax) return ScrollMax;
    if (rows < -ScrollMax) return -ScrollMax;
    return static_cast<int>(rows);
}

int WheelScrollPosition(int position, int rows) {
    // Moving into the history lowers the position: 70 less 3 rows is 67, depth 5.
    const int p = position - rows;
    return p < 0 ? 0 : (p > ScrollMax ? ScrollMax : p);
}
