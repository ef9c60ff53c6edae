// The test driver's steps for the window's pixels: the program's picture of
// its client area (painted afresh, or as the window shows it) kept and written
// as a BMP, a cell's colours and lines in it, the text outputs of a repaint,
// the caret's look, and the shown pixels against a fresh paint.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver.h"

namespace {
// The picture asked for, written to file (bottom-up rows, 32 bits a pixel;
// "NUL" keeps it only for the steps after).
void Shot(const char* file, std::uint32_t request) {
    const DriverPicture& p = DriverTakePicture(request);
    if (FILE* f = std::fopen(file, "wb")) {
        BITMAPFILEHEADER fh{};
        BITMAPINFOHEADER ih{};
        ih.biSize = sizeof ih;
        ih.biWidth = p.Width;
        ih.biHeight = p.Height;  // bottom-up rows
        ih.biPlanes = 1;
        ih.biBitCount = 32;
        const DWORD size = static_cast<DWORD>(p.Pixels.size() * 4);
        fh.bfType = 0x4D42;
        fh.bfOffBits = sizeof fh + sizeof ih;
        fh.bfSize = fh.bfOffBits + size;
        std::fwrite(&fh, sizeof fh, 1, f);
        std::fwrite(&ih, sizeof ih, 1, f);
        for (int y = p.Height - 1; y >= 0; --y)
            std::fwrite(&p.Pixels[static_cast<size_t>(y) * p.Width], 4, static_cast<size_t>(p.Width), f);
        std::fclose(f);
    } else {
        DriverFail(std::string("cannot write ") + file);
    }
}

unsigned PixelAt(int x, int y) {
    const DriverPicture& p = DriverLastPicture();
    if (x < 0 || y < 0 || x >= p.Width || y >= p.Height) DriverFail("pixel outside the shot");
    return p.Pixels[static_cast<size_t>(y) * p.Width + x];
}

// The window's pending paints done, so that what is counted or copied next
// is not mixed with them.
void Settle() {
    HWND target = DriverMainWindow();
    for (int t = 0; t < 5000; t += 20) {
        UpdateWindow(target);
        if (!GetUpdateRect(target, nullptr, FALSE)) return;
        Sleep(20);
    }
    DriverFail("the window still has paints pending after 5 s");
}

void ShotStep(const char* const* arg) {
    Shot(arg[0], Automation::RequestPicture);
}

void Grab(const char* const* arg) {
    Shot(arg[0], Automation::RequestShown);
}

void ExpectCellColour(int row, int col, unsigned rgb, bool ink) {
    const ScreenSnapshot& s = DriverScreen();
    const int cw = static_cast<int>(s.CellWidth), ch = static_cast<int>(s.CellHeight);
    if (DriverLastPicture().Pixels.empty()) DriverFail("no shot taken");
    bool found = false;
    if (!ink) {
        found = PixelAt(col * cw, row * ch) == rgb;
    } else {
        for (int y = row * ch; y < (row + 1) * ch && !found; ++y)
            for (int x = col * cw; x < (col + 1) * cw && !found; ++x) found = PixelAt(x, y) == rgb;
    }
    if (!found) {
        char msg[160];
        std::snprintf(msg, sizeof msg, "cell %d,%d: no %s pixel %06X (top-left is %06X)", row, col,
                      ink ? "text" : "background", rgb, PixelAt(col * cw, row * ch));
        DriverFail(msg);
    }
}

void ExpectBack(const char* const* arg) {
    const unsigned rgb = static_cast<unsigned>(std::strtoul(arg[2], nullptr, 16));
    ExpectCellColour(DriverNumber(arg[0]), DriverNumber(arg[1]), rgb, false);
}

void ExpectInk(const char* const* arg) {
    const unsigned rgb = static_cast<unsigned>(std::strtoul(arg[2], nullptr, 16));
    ExpectCellColour(DriverNumber(arg[0]), DriverNumber(arg[1]), rgb, true);
}

void ExpectLine(const char* const* arg) {
    const int row = DriverNumber(arg[0]), col = DriverNumber(arg[1]);
    const ScreenSnapshot& s = DriverScreen();
    const int cw = static_cast<int>(s.CellWidth), ch = static_cast<int>(s.CellHeight);
    if (DriverLastPicture().Pixels.empty()) DriverFail("no shot taken");
    const unsigned back = PixelAt(col * cw, row * ch);
    for (int y = row * ch; y < (row + 1) * ch; ++y) {
        bool across = true;
        for (int x = col * cw; x < (col + 1) * cw && across; ++x) across = PixelAt(x, y) != back;
        if (across) return;
    }
    DriverFail("cell " + std::to_string(row) + "," + std::to_string(col) + " has no line across it");
}

void ExpectOutputsPerPaint(const char* const* arg) {
    Settle();
    const unsigned before = DriverScreen().TextOutputs;
    Shot("NUL", Automation::RequestPicture);
    const unsigned made = DriverScreen().TextOutputs - before;
    if (made != static_cast<unsigned>(DriverNumber(arg[0])))
        DriverFail("a full repaint made " + std::to_string(made) + " text outputs");
}

// The caret is a line: in some copy of the shown pixels (it blinks) the
// cell's top pixel row is inked from edge to edge and the rest of the cell
// is all background.
void ExpectCaretLine(const char* const* arg) {
    const int row = DriverNumber(arg[0]), col = DriverNumber(arg[1]);
    const ScreenSnapshot& s = DriverScreen();
    const int cw = static_cast<int>(s.CellWidth), ch = static_cast<int>(s.CellHeight);
    DriverWithin5s([&]() -> std::string {
        Shot("NUL", Automation::RequestShown);
        const unsigned back = PixelAt(col * cw, row * ch + ch - 1);
        bool line = true, rest = true;
        for (int x = col * cw; x < (col + 1) * cw; ++x) {
            line = line && PixelAt(x, row * ch) != back;
            for (int y = row * ch + 1; y < (row + 1) * ch; ++y) rest = rest && PixelAt(x, y) == back;
        }
        if (line && rest) return "";
        return "no one-pixel line caret seen in cell " + std::to_string(row) + "," + std::to_string(col);
    });
}

// What the window shows against what a fresh paint of the buffer gives: the
// first differing cell and how many differ, the caret's cell left out.
void ExpectShownIsPicture(const char* const*) {
    Settle();
    Shot("NUL", Automation::RequestPicture);
    const std::vector<unsigned> painted = DriverLastPicture().Pixels;
    const int width = DriverLastPicture().Width, height = DriverLastPicture().Height;
    const ScreenSnapshot& s = DriverScreen();
    Shot("NUL", Automation::RequestShown);
    const DriverPicture& shown = DriverLastPicture();
    if (shown.Width != width || shown.Height != height) DriverFail("the shown picture has another size");
    const int cw = static_cast<int>(s.CellWidth), ch = static_cast<int>(s.CellHeight);
    const int caretRow = s.CursorRow + s.ScrollDepth, caretCol = s.CursorCol;
    int cells = 0, firstRow = -1, firstCol = -1;
    unsigned wanted = 0, got = 0;
    for (int row = 0; row < 25 && row * ch < height; ++row) {  // the cells only: the rest is never painted
        for (int col = 0; col < 80 && col * cw < width; ++col) {
            if (row == caretRow && col == caretCol) continue;
            bool same = true;
            for (int y = row * ch; y < (row + 1) * ch && y < height && same; ++y)
                for (int x = col * cw; x < (col + 1) * cw && x < width && same; ++x) {
                    const size_t at = static_cast<size_t>(y) * width + x;
                    if (painted[at] != shown.Pixels[at]) {
                        same = false;
                        if (firstRow < 0) wanted = painted[at], got = shown.Pixels[at];
                    }
                }
            if (same) continue;
            if (firstRow < 0) firstRow = row, firstCol = col;
            ++cells;
        }
    }
    if (cells) {
        char msg[200];
        std::snprintf(
            msg, sizeof msg,
            "the window shows %d cells unlike a fresh paint, the first at %d,%d (a pixel %06X where the "
            "paint has %06X)",
            cells, firstRow, firstCol, got, wanted);
        DriverFail(msg);
    }
}

const DriverStep Steps[] = {
    {"shot", 1, ShotStep},
    {"grab", 1, Grab},
    {"expect-back", 3, ExpectBack},
    {"expect-ink", 3, ExpectInk},
    {"expect-line", 2, ExpectLine},
    {"expect-outputs-per-paint", 1, ExpectOutputsPerPaint},
    {"expect-caret-line", 2, ExpectCaretLine},
    {"expect-shown-is-picture", 0, ExpectShownIsPicture},
};
}  // namespace

extern const DriverStepList DriverPixelSteps = {Steps, sizeof Steps / sizeof Steps[0]};
