/*
 * Turns the screen buffer's cells into curses cells on the standard screen. Start runs first, once
 * curses is up, and sets Utf8 and Colours, which PaintRow and PairFor consult for each cell. Paint
 * picks the buffer lines for the current scroll depth and hands them to PaintRow, which builds a
 * whole row before writing it. PlaceCursor has to come after Paint, because drawing moves the
 * curses cursor.
 */
#include "tty/screen_painter.h"

#include <curses.h>

#include <langinfo.h>
#include <cstdio>
#include <cstring>

#include "tty/cp437_glyphs.h"
#include "view/cztscrbuf.h"

namespace {
// The colour indexes 1..8 of the settings (black, blue, green, cyan, red,
// magenta, brown, white) as curses colours; 0 is the terminal's own.
constexpr short CursesColour[9] = {-1,        COLOR_BLACK,   COLOR_BLUE,   COLOR_GREEN, COLOR_CYAN,
                                   COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

attr_t AttrsOf(unsigned cell) {
    attr_t a = A_NORMAL;
    if (cell & Cell::Reverse) a |= A_REVERSE;
    if (cell & Cell::Underline) a |= A_UNDERLINE;
    if (cell & Cell::Blink) a |= A_BLINK;
    // Protected cells show dim as well, even when the host did not set Dim on them.
    if (cell & (Cell::Dim | Cell::Protected)) a |= A_DIM;
    if (cell & Cell::Bright) a |= A_BOLD;
    return a;
}

// Blank: the fore colour is the back colour, so nothing of the character
// shows (with the default colours on both sides it cannot be told apart,
// as in the window).
bool IsBlank(unsigned cell) {
    const unsigned fore = Cell::ForeIndex(cell);
    return fore != 0 && fore == Cell::BackIndex(cell);
}
}  // namespace

void ScreenPainter::Start() {
    const char* codeset = nl_langinfo(CODESET);
    Utf8 = codeset && std::strcmp(codeset, "UTF-8") == 0;
    if (has_colors() && start_color() == OK) {
        // This makes -1 a legal colour in init_pair, which CursesColour[0] depends on.
        use_default_colors();
        // PairFor's highest pair number is 8 * 9 + 8 + 1 = 81, so COLOR_PAIRS must be greater than
        // that.
        Colours = COLOR_PAIRS > 81 && COLORS >= 8;
    }
}

int ScreenPainter::PairFor(unsigned fore, unsigned back) {
    if (!Colours || fore > 8 || back > 8 || (fore == 0 && back == 0)) return 0;
    // Pair 0 is curses' fixed default pair, hence the + 1 below: fore 3 on back 1 gives index 28
    // and pair 29.
    const int index = static_cast<int>(fore * 9 + back);
    if (!PairMade[index]) {
        init_pair(static_cast<short>(index + 1), CursesColour[fore], CursesColour[back]);
        PairMade[index] = 1;
    }
    return index + 1;
}

void ScreenPainter::PaintRow(const unsigned* line, int row) {
    cchar_t cells[Screen::Cols + 1];
    for (int col = 0; col < Screen::Cols; ++col) {
        // A null line is painted as cells of value 0, so the row's old contents are still
        // overwritten.
        const unsigned cell = line ? line[col] : 0;
        attr_t attrs = AttrsOf(cell);
        const int pair = PairFor(Cell::ForeIndex(cell), Cell::BackIndex(cell));
        const unsigned char ch = IsBlank(cell) ? ' ' : static_cast<unsigned char>(cell & Cell::CharMask);
        wchar_t text[2] = {L' ', 0};
        if (Utf8) {
            text[0] = static_cast<wchar_t>(Cp437ToUnicode(ch));
        } else {
            int acs = 0;
            const char c = Cp437ToAscii(ch, &acs);
            if (acs) {
                // The terminal's line-drawing character for that letter.
                const chtype drawn = NCURSES_ACS(c);
                text[0] = static_cast<wchar_t>(drawn & A_CHARTEXT);
                // The ACS entry's own attributes must go along, since the alternate character set
                // bit is what makes the letter a line.
                attrs |= drawn & A_ATTRIBUTES;
            } else {
                text[0] = static_cast<wchar_t>(static_cast<unsigned char>(c));
            }
        }
        setcchar(&cells[col], text, attrs, static_cast<short>(pair), nullptr);
    }
    mvadd_wchnstr(row, 0, cells, Screen::Cols);
}

void ScreenPainter::Paint(CZtTScrBuf& buffer, const char* bottomNote) {
    // At depth 10, row 0 shows line History - 10; at depth 0 it shows line History, the first of
    // the live screen.
    const int depth = buffer.GetScrollDepth();
    const int rows = bottomNote && bottomNote[0] ? Screen::StatusRow : Screen::Rows;
    for (int w = 0; w < rows; ++w) PaintRow(buffer.LineAt(Screen::History - depth + w), w);
    if (rows == Screen::StatusRow) {
        move(Screen::StatusRow, 0);
        clrtoeol();
        attrset(A_REVERSE);
        addnstr(bottomNote, Screen::Cols);
        attrset(A_NORMAL);
    }
}

void ScreenPainter::PlaceCursor(CZtTScrBuf& buffer) {
    const int row = buffer.GetCursorRow() + buffer.GetScrollDepth();
    int col = buffer.GetCursorCol();
    if (buffer.IsCaretHidden() || buffer.GetScrollDepth() > 0 || row >= Screen::Rows) {
        curs_set(0);
        return;
    }
    // A cursor column past the last one would land beside the painted area.
    if (col >= Screen::Cols) col = Screen::Cols - 1;
    curs_set(1);
    move(row, col);
}

void ScreenPainter::PaintTooSmall(int lines, int cols) {
    erase();
    char line[120];
    std::snprintf(line, sizeof line,
                  "davorede-tty needs a terminal of at least 80 x 25 (this one is %d x %d)", cols, lines);
    // A negative count would mean the whole string to curses, so it is held at 0 or more.
    mvaddnstr(0, 0, line, cols > 0 ? cols : 0);
    curs_set(0);
}
