// ScreenPainter: the 24 data rows and the status row of the screen buffer
// drawn into ncurses' screen, with the Wyse 50 attributes as the outer
// terminal has them (reverse, underline, blink, dim, bold for the bright
// colours, blank as blanks) and the colour settings' colours where it has
// colours. The caller refreshes: ncurses sends only what changed.
#pragma once

class CZtTScrBuf;

class ScreenPainter {
public:
    // After initscr: whether the locale is UTF-8 (box drawing as Unicode,
    // else the terminal's ACS) and the colours the terminal has.
    void Start();
    // Rows 0..24 of the window (history while scrolled back) at the top of
    // the outer terminal; bottomNote, when not empty, in place of row 24.
    void Paint(CZtTScrBuf& buffer, const char* bottomNote);
    // The cursor's place, or hidden (scrolled back, hidden by the host).
    void PlaceCursor(CZtTScrBuf& buffer);
    // The one line shown while the outer terminal is too small.
    void PaintTooSmall(int lines, int cols);

private:
    void PaintRow(const unsigned* line, int row);
    int PairFor(unsigned fore, unsigned back);

    int Utf8 = 0;
    int Colours = 0;        // the terminal has colours and enough pairs for 9 x 9
    int PairMade[81] = {};  // pairs made so far, by fore * 9 + back
};
