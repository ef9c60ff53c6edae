// The test driver's steps for the screen as the automation describes it:
// bytes fed in local mode, the rows' text, the cursor, the title, the
// scroll-back depth, the modes the host set, and the size of a cell.
#include <cstdio>
#include <string>

#include "driver.h"

namespace {
// The row is taken as exactly 80 characters, without relying on a terminator, and its trailing
// blanks are cut. A blank row therefore gives an empty text, and an expected text that ends in a
// space can't match.
std::string RowText(const ScreenSnapshot& s, int row, bool shown) {
    std::string t(shown ? s.ShownText[row] : s.Text[row], 80);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// A result of 0 from the program means that it did not take the bytes; RefusedFeed wants just that
// result.
void Feed(const char* const* arg) {
    if (!DriverRequest(Automation::RequestFeedLocal, DriverUnescape(arg[0]))) DriverFail("feed refused");
}

void RefusedFeed(const char* const* arg) {
    if (DriverRequest(Automation::RequestFeedLocal, DriverUnescape(arg[0])))
        DriverFail("feed accepted outside local mode");
}

// Each try asks for a new snapshot, so text still on its way from the host has time to arrive. The
// empty text stands for success, and any other is the complaint to report.
void ExpectRow(const char* const* arg) {
    const int row = DriverNumber(arg[0]);
    const std::string want = DriverUnescape(arg[1]);
    DriverWithin5s([&]() -> std::string {
        const std::string got = RowText(DriverScreen(), row, false);
        return got == want ? "" : "row " + std::to_string(row) + " is \"" + got + "\", not \"" + want + "\"";
    });
}

// The first row of rows 0..24 holding text, or -1.
int RowWith(const ScreenSnapshot& s, const std::string& text) {
    for (int row = 0; row < 25; ++row)
        if (RowText(s, row, false).find(text) != std::string::npos) return row;
    return -1;
}

// A real host's answers (a login's prompts) may take longer than 5 s.
void ExpectText(const char* const* arg) {
    const std::string want = DriverUnescape(arg[0]);
    for (int t = 0; t < 15000; t += 50) {
        if (RowWith(DriverScreen(), want) >= 0) return;
        Sleep(50);
    }
    std::string rows;
    const ScreenSnapshot& s = DriverScreen();
    for (int row = 0; row < 25; ++row) rows += "\n  " + RowText(s, row, false);
    DriverFail("no row holds \"" + want + "\"; the screen:" + rows);
}

void ExpectNoText(const char* const* arg) {
    const std::string unwanted = DriverUnescape(arg[0]);
    const int row = RowWith(DriverScreen(), unwanted);
    if (row >= 0) DriverFail("row " + std::to_string(row) + " holds \"" + unwanted + "\"");
}

// Compares the rows the window shows, which scrolling back can make differ from the buffer rows of
// ExpectRow. It looks once, without waiting.
void ExpectShown(const char* const* arg) {
    const int row = DriverNumber(arg[0]);
    const std::string want = DriverUnescape(arg[1]);
    const std::string got = RowText(DriverScreen(), row, true);
    if (got != want)
        DriverFail("window row " + std::to_string(row) + " shows \"" + got + "\", not \"" + want + "\"");
}

// Looks once, so whatever moves the cursor must be done before this step; ExpectRow, which waits,
// can come first.
void ExpectCursor(const char* const* arg) {
    const ScreenSnapshot& s = DriverScreen();
    if (s.CursorRow != DriverNumber(arg[0]) || s.CursorCol != DriverNumber(arg[1]))
        DriverFail("cursor at " + std::to_string(s.CursorRow) + "," + std::to_string(s.CursorCol));
}

// Taken into a string of its own, because the next snapshot overwrites the shared one.
void ExpectTitle(const char* const* arg) {
    const std::string want = arg[0];
    DriverWithin5s([&]() -> std::string {
        const std::string got = DriverScreen().Title;
        return got == want ? "" : "title is \"" + got + "\"";
    });
}

// Within 5 s: a key pressed through the system's input queue is handled
// after the step that pressed it has ended.
void ExpectDepth(const char* const* arg) {
    DriverWithin5s([&]() -> std::string {
        const int got = DriverScreen().ScrollDepth;
        return got == DriverNumber(arg[0]) ? "" : "scroll-back depth is " + std::to_string(got);
    });
}

void ExpectLocal(const char* const* arg) {
    if (static_cast<int>(DriverScreen().LocalMode) != DriverNumber(arg[0])) DriverFail("local mode differs");
}

// Polled like the rows, since the lock may change only after the host's bytes are handled.
void ExpectLock(const char* const* arg) {
    const int want = DriverNumber(arg[0]);
    DriverWithin5s([&]() -> std::string {
        const int got = static_cast<int>(DriverScreen().TypingLock);
        return got == want ? "" : "the typing lock is " + std::to_string(got);
    });
}

// Both sides must be strictly larger: a cell of 8 x 16 fails against the arguments 8 and 16.
void ExpectCellsOver(const char* const* arg) {
    const ScreenSnapshot& snap = DriverScreen();
    const int w = static_cast<int>(snap.CellWidth), h = static_cast<int>(snap.CellHeight);
    if (w <= DriverNumber(arg[0]) || h <= DriverNumber(arg[1]))
        DriverFail("a cell is " + std::to_string(w) + " x " + std::to_string(h) + " pixels");
}

// Checks nothing; the width and height go to standard output for whoever runs the driver.
void Cells(const char* const*) {
    const ScreenSnapshot& snap = DriverScreen();
    std::printf("%u %u\n", static_cast<unsigned>(snap.CellWidth), static_cast<unsigned>(snap.CellHeight));
}

// The live screen as text, to compare two screens: each row's characters
// (bytes outside the printable ASCII as \xNN, trailing blanks removed) and
// its 80 cell words in hex, then the cursor.
void PrintScreen(const char* const*) {
    const ScreenSnapshot& snap = DriverScreen();
    for (int row = 0; row < 25; ++row) {
        std::string text;
        for (const char c : RowText(snap, row, false)) {
            const unsigned char byte = static_cast<unsigned char>(c);
            char escaped[8];
            std::snprintf(escaped, sizeof escaped,
                          byte >= 0x20 && byte < 0x7F && byte != '\\' ? "%c" : "\\x%02X", byte);
            text += escaped;
        }
        std::printf("%2d |%s|\n  ", row, text.c_str());
        for (int col = 0; col < 80; ++col) std::printf(" %X", static_cast<unsigned>(snap.Cells[row][col]));
        std::printf("\n");
    }
    std::printf("cursor %d %d\n", static_cast<int>(snap.CursorRow), static_cast<int>(snap.CursorCol));
}

const DriverStep Steps[] = {
    {"feed", 1, Feed},
    {"refused-feed", 1, RefusedFeed},
    {"expect-row", 2, ExpectRow},
    {"expect-shown", 2, ExpectShown},
    {"expect-text", 1, ExpectText},
    {"expect-no-text", 1, ExpectNoText},
    {"expect-cursor", 2, ExpectCursor},
    {"expect-title", 1, ExpectTitle},
    {"expect-depth", 1, ExpectDepth},
    {"expect-local", 1, ExpectLocal},
    {"expect-lock", 1, ExpectLock},
    {"expect-cells-over", 2, ExpectCellsOver},
    {"cells", 0, Cells},
    {"print-screen", 0, PrintScreen},
};
}  // namespace

// A const at namespace scope is private to its source file by default; extern makes the list
// visible to the rest of the driver.
extern const DriverStepList DriverScreenSteps = {Steps, sizeof Steps / sizeof Steps[0]};
