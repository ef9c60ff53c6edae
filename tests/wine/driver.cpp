// The test driver of the Windows program: a console program that runs in the
// same Wine prefix, finds the main window by its class and works it through
// messages and the automation interface. Its arguments are a list of steps,
// run in order; the first failing expectation ends it with exit status 1.
//
//   wait [SECONDS]            wait (10 s at most, or SECONDS) for the main window
//   type TEXT                 the automation's typed bytes
//   feed TEXT                 the automation's local-mode feed
//   refused-feed TEXT         the feed must be refused
//   char TEXT [REPEAT]        WM_CHAR for each character, with the repeat count
//   key VK                    WM_KEYDOWN (VK in decimal or 0x hex)
//   press [shift+][ctrl+]VK   the key pressed and released with the modifiers held, as keyboard
//                             input (SendInput) to the window, which must be in the foreground
//   focus                     the window in the foreground (as a click puts it there)
//   command ID                WM_COMMAND, posted
//   send-command ID           WM_COMMAND, sent: done when the step ends (for commands that open no box)
//   colour RRGGBB             the colour dialog's chosen colour (message 0x402), sent
//   dismiss TEXT              a message box of the program saying TEXT appears (5 s) and gets OK/Yes
//   scroll CODE [POS]         WM_VSCROLL
//   expect-row ROW TEXT       screen row ROW without trailing blanks is TEXT (within 5 s)
//   expect-shown ROW TEXT     window row ROW (history while scrolled back) is TEXT
//   expect-cursor ROW COL
//   expect-title TEXT         (within 5 s)
//   expect-depth K            scroll-back depth
//   expect-cells-over W H     a cell is wider than W and taller than H pixels
//   expect-local 0|1
//   expect-lock N             the typing lock the host set (within 5 s)
//   shot FILE                 the program's picture of its client area, kept for the pixel steps, as BMP
//   grab FILE                 the same of the pixels the window shows now (not painted afresh)
//   expect-back ROW COL RRGGBB   the cell's top-left pixel (its background)
//   expect-ink ROW COL RRGGBB    some pixel of the cell has this colour (its text)
//   expect-line ROW COL          some pixel row of the cell is inked from edge to edge (a drawn line,
//                                not a letter)
//   expect-outputs-per-paint N   a repaint of the whole client area made N text outputs
//   expect-caret-line ROW COL    the caret shows as a one-pixel line on the cell's top (within 5 s)
//   dialog TITLE              a dialog of the program titled TITLE appears (5 s); the steps below
//                             work on it
//   set-text ID TEXT          the dialog's control ID gets TEXT (WM_SETTEXT)
//   select ID TEXT            the dialog's list or combo box ID selects the entry that starts with
//                             TEXT, and the dialog is told, as when the user picks it
//   click-cell ID N COLS ROWS a click in the middle of cell N (row by row) of control ID, seen as
//                             COLS x ROWS cells
//   button ID                 the dialog's button ID is pressed (sent: it has been handled when the
//                             step ends, unless the dialog is still busy after 5 s)
//   expect-enabled 0|1        whether the main window takes input (a dialog it owns disables it)
//   expect-centred            the dialog's middle is the main window's (within 2 pixels)
//   expect-gone               the dialog is gone (within 5 s)
//   expect-window-for-font    the main window is at 0,0, 80 cells + 24 by 25 cells + 60 pixels
//                             large, each at most the screen's size
//   expect-window-fits        the main window lies in the work area (2 pixels left of it allowed,
//                             where the start-up rule puts it) and its cells fill at least three
//                             quarters of the area's width or height
//   expect-dpi-aware FILE     the program FILE declares itself DPI-aware in its manifest, and its
//                             main window is not run DPI-unaware
//   expect-screen W H         the display the programs run on is W x H pixels
//   cells                     prints the cell's width and height ("W H")
//   expect-shown-is-picture      the pixels the window shows equal a fresh paint, pixel for pixel,
//                                but for the caret's cell (it blinks)
//   time-echo N               N typed characters, each timed from the key to its echo from the host
//                             painted on the screen; prints the median in milliseconds
//   mouse down|move|up ROW COL   WM_LBUTTONDOWN / WM_MOUSEMOVE (button held) / WM_LBUTTONUP at the
//                                middle of the cell, the pointer put there first; a ROW or COL
//                                outside the window gives a position outside it (negative ones
//                                arrive as large 16-bit values, as while the mouse is captured)
//   expect-menu LETTER ITEM ITEMS enabled|grayed   the menu bar's popup with the mnemonic LETTER
//                                opened, and read from the screen: its item ITEM (from 0, of
//                                ITEMS) is drawn enabled or grayed; the menu is closed again
//   close                     WM_CLOSE; the window must be gone within 5 s
//   dlg... steps              the program's dialogs (driver_dialogs.cpp)
//   input box steps           the host's input box (driver_host.cpp)
//
// TEXT takes the escapes \e \r \n \t \\ and \xHH.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "driver.h"
#include "view/screen_snapshot.h"

namespace {
HWND Target = nullptr;
HWND Me = nullptr;
ScreenSnapshot Snap;
bool HaveSnap = false;
std::vector<unsigned> Pixels;  // the last shot, top-down rows, 0x00RRGGBB
int ShotWidth = 0, ShotHeight = 0;
int PictureRows = 0;  // rows of the picture the strips so far gave

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "driver: FAILED: %s\n", what.c_str());
    std::exit(1);
}

std::string Unescape(const char* s) {
    std::string out;
    for (; *s; ++s) {
        if (*s != '\\' || !s[1]) {
            out += *s;
            continue;
        }
        ++s;
        switch (*s) {
            case 'e':
                out += '\x1b';
                break;
            case 'r':
                out += '\r';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'x': {
                if (!s[1] || !s[2]) break;
                const char hex[3] = {s[1], s[2], 0};
                out += static_cast<char>(std::strtoul(hex, nullptr, 16));
                s += 2;
                break;
            }
            default:
                out += *s;
                break;
        }
    }
    return out;
}

LRESULT CALLBACK ReplyProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_COPYDATA) {
        const COPYDATASTRUCT* c = reinterpret_cast<const COPYDATASTRUCT*>(lp);
        if (c->dwData == Automation::ReplyScreen && c->cbData == sizeof Snap) {
            std::memcpy(&Snap, c->lpData, sizeof Snap);
            HaveSnap = true;
        } else if (c->dwData == Automation::ReplyPicture && c->cbData >= sizeof(PictureHeader)) {
            // A strip of rows; the first one sizes the picture.
            PictureHeader h;
            std::memcpy(&h, c->lpData, sizeof h);
            const size_t n = static_cast<size_t>(h.Width) * h.Rows;
            if (c->cbData == sizeof h + n * 4 && h.FirstRow + h.Rows <= h.Height) {
                if (h.FirstRow == 0) {
                    Pixels.assign(static_cast<size_t>(h.Width) * h.Height, 0);
                    ShotWidth = static_cast<int>(h.Width);
                    ShotHeight = static_cast<int>(h.Height);
                    PictureRows = 0;
                }
                if (static_cast<int>(h.Width) == ShotWidth && static_cast<int>(h.Height) == ShotHeight) {
                    const unsigned* px =
                        reinterpret_cast<const unsigned*>(static_cast<const char*>(c->lpData) + sizeof h);
                    unsigned* to = Pixels.data() + static_cast<size_t>(h.FirstRow) * h.Width;
                    for (size_t i = 0; i < n; ++i) to[i] = px[i] & 0xFFFFFF;
                    PictureRows += static_cast<int>(h.Rows);
                }
            }
        }
        return 1;
    }
    return DefWindowProcA(w, m, wp, lp);
}

void Need() {
    if (!Target) {
        Target = FindWindowA("ZevAzIdoz", nullptr);
        if (!Target) Fail("no main window");
    }
}

LRESULT CopyData(std::uint32_t code, const std::string& data) {
    Need();
    COPYDATASTRUCT c{code, static_cast<DWORD>(data.size()),
                     data.empty() ? nullptr : const_cast<char*>(data.data())};
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(Target, WM_COPYDATA, reinterpret_cast<WPARAM>(Me), reinterpret_cast<LPARAM>(&c),
                             SMTO_ABORTIFHUNG, 5000, &result))
        Fail("WM_COPYDATA timed out");
    return static_cast<LRESULT>(result);
}

const ScreenSnapshot& Screen() {
    HaveSnap = false;
    CopyData(Automation::RequestScreen, "");
    if (!HaveSnap) Fail("no screen came back");
    return Snap;
}

std::string RowText(const ScreenSnapshot& s, int row, bool shown = false) {
    std::string t(shown ? s.ShownText[row] : s.Text[row], 80);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

void WaitForWindow(int seconds) {
    for (int t = 0; t < seconds * 1000; t += 50) {
        Target = FindWindowA("ZevAzIdoz", nullptr);
        if (Target) return;
        Sleep(50);
    }
    Fail("the main window did not appear within " + std::to_string(seconds) + " s");
}

// A message box of the program (a dialog of its thread) that shows text.
struct BoxSearch {
    DWORD Thread;
    const char* Text;
    HWND Found;
};

BOOL CALLBACK FindBox(HWND w, LPARAM lp) {
    BoxSearch* s = reinterpret_cast<BoxSearch*>(lp);
    char cls[32];
    GetClassNameA(w, cls, sizeof cls);
    if (std::strcmp(cls, "#32770") != 0) return TRUE;
    if (s->Thread && GetWindowThreadProcessId(w, nullptr) != s->Thread) return TRUE;
    char text[512] = {};
    HWND child = nullptr;
    while ((child = FindWindowExA(w, child, "Static", nullptr)) != nullptr) {
        GetWindowTextA(child, text, sizeof text);
        if (std::strstr(text, s->Text)) {
            s->Found = w;
            return FALSE;
        }
    }
    return TRUE;
}

// Before the main window exists (a question at its creation) any dialog of
// the prefix qualifies.
void Dismiss(const std::string& text) {
    if (!Target) Target = FindWindowA("ZevAzIdoz", nullptr);
    BoxSearch s{Target ? GetWindowThreadProcessId(Target, nullptr) : 0, text.c_str(), nullptr};
    for (int t = 0; t < 5000 && !s.Found; t += 50) {
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&s));
        if (!s.Found) Sleep(50);
    }
    if (!s.Found) Fail("no message box saying \"" + text + "\"");
    const int button = GetDlgItem(s.Found, IDYES) ? IDYES : IDOK;
    PostMessageA(s.Found, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(s.Found, button)));
    for (int t = 0; t < 5000 && IsWindow(s.Found); t += 20) Sleep(20);
}

// The program's own picture of its client area (the automation's picture
// or shown request), kept for the pixel steps and written as a BMP.
void Shot(const char* file, std::uint32_t request = Automation::RequestPicture) {
    Need();
    Pixels.clear();
    PictureRows = 0;
    CopyData(request, "");
    if (Pixels.empty() || PictureRows != ShotHeight) Fail("no whole picture came back");
    if (FILE* f = std::fopen(file, "wb")) {
        BITMAPFILEHEADER fh{};
        BITMAPINFOHEADER ih{};
        ih.biSize = sizeof ih;
        ih.biWidth = ShotWidth;
        ih.biHeight = ShotHeight;  // bottom-up rows
        ih.biPlanes = 1;
        ih.biBitCount = 32;
        const DWORD size = static_cast<DWORD>(Pixels.size() * 4);
        fh.bfType = 0x4D42;
        fh.bfOffBits = sizeof fh + sizeof ih;
        fh.bfSize = fh.bfOffBits + size;
        std::fwrite(&fh, sizeof fh, 1, f);
        std::fwrite(&ih, sizeof ih, 1, f);
        for (int y = ShotHeight - 1; y >= 0; --y)
            std::fwrite(&Pixels[static_cast<size_t>(y) * ShotWidth], 4, static_cast<size_t>(ShotWidth), f);
        std::fclose(f);
    } else {
        Fail(std::string("cannot write ") + file);
    }
}

unsigned PixelAt(int x, int y) {
    if (x < 0 || y < 0 || x >= ShotWidth || y >= ShotHeight) Fail("pixel outside the shot");
    return Pixels[static_cast<size_t>(y) * ShotWidth + x];
}

void ExpectCellColour(int row, int col, unsigned rgb, bool ink) {
    const ScreenSnapshot& s = Screen();
    const int cw = static_cast<int>(s.CellWidth), ch = static_cast<int>(s.CellHeight);
    if (Pixels.empty()) Fail("no shot taken");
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
        Fail(msg);
    }
}

void ExpectLineAcross(int row, int col) {
    const ScreenSnapshot& s = Screen();
    const int cw = static_cast<int>(s.CellWidth), ch = static_cast<int>(s.CellHeight);
    if (Pixels.empty()) Fail("no shot taken");
    const unsigned back = PixelAt(col * cw, row * ch);
    for (int y = row * ch; y < (row + 1) * ch; ++y) {
        bool across = true;
        for (int x = col * cw; x < (col + 1) * cw && across; ++x) across = PixelAt(x, y) != back;
        if (across) return;
    }
    Fail("cell " + std::to_string(row) + "," + std::to_string(col) + " has no line across it");
}

int Number(const char* s) {
    return static_cast<int>(std::strtol(s, nullptr, 0));
}

// The window's pending paints done, so that what is counted or copied next
// is not mixed with them.
void Settle() {
    Need();
    for (int t = 0; t < 5000; t += 20) {
        UpdateWindow(Target);
        if (!GetUpdateRect(Target, nullptr, FALSE)) return;
        Sleep(20);
    }
    Fail("the window still has paints pending after 5 s");
}

// The window in the foreground with the keyboard focus, as a user's click
// puts it there.
void Foreground() {
    Need();
    if (GetForegroundWindow() != Target) SetForegroundWindow(Target);
    for (int t = 0; t < 5000 && GetForegroundWindow() != Target; t += 20) Sleep(20);
    if (GetForegroundWindow() != Target) Fail("the window is not in the foreground");
}

// The caret is a line: in some copy of the shown pixels (it blinks) the
// cell's top pixel row is inked from edge to edge and the rest of the cell
// is all background.
void ExpectCaretLine(int row, int col) {
    const ScreenSnapshot& s = Screen();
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
void ExpectShownIsPicture() {
    Settle();
    Shot("NUL", Automation::RequestPicture);
    const std::vector<unsigned> painted = Pixels;
    const int width = ShotWidth, height = ShotHeight;
    const ScreenSnapshot& s = Screen();
    Shot("NUL", Automation::RequestShown);
    if (ShotWidth != width || ShotHeight != height) Fail("the shown picture has another size");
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
                    if (painted[at] != Pixels[at]) {
                        same = false;
                        if (firstRow < 0) wanted = painted[at], got = Pixels[at];
                    }
                }
            if (same) continue;
            if (firstRow < 0) firstRow = row, firstCol = col;
            ++cells;
        }
    }
    if (cells) {
        char msg[200];
        std::snprintf(msg, sizeof msg,
                      "the window shows %d cells unlike a fresh paint, the first at %d,%d (a pixel %06X where the "
                      "paint has %06X)",
                      cells, firstRow, firstCol, got, wanted);
        Fail(msg);
    }
}

// The keystroke echo: each character is posted as a typed key and timed
// until the host's echo of it is on the screen. The window paints what a
// message changed before it takes the next one, and the screen request is
// such a next one, so the echo seen there has been painted. A new line is
// started (untimed) before the cursor reaches the row end.
void TimeEcho(int count) {
    Need();
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        ScreenSnapshot before = Screen();
        if (before.CursorCol >= 70) {
            PostMessageA(Target, WM_CHAR, '\r', 1);
            DriverWithin5s([&]() -> std::string { return Screen().CursorCol == 0 ? "" : "the echoed new line did not come"; });
            before = Screen();
        }
        const int row = before.CursorRow, col = before.CursorCol;
        if (row < 0 || row > 23 || col < 0 || col > 79) Fail("the cursor is off the data rows");
        const char ch = static_cast<char>('a' + i % 26);
        LARGE_INTEGER start, now;
        QueryPerformanceCounter(&start);
        PostMessageA(Target, WM_CHAR, static_cast<unsigned char>(ch), 1);
        for (;;) {
            const ScreenSnapshot& s = Screen();
            QueryPerformanceCounter(&now);
            if (s.Text[row][col] == ch) break;
            if (now.QuadPart - start.QuadPart > 5 * frequency.QuadPart) Fail("no echo within 5 s");
        }
        ms.push_back(1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
                     static_cast<double>(frequency.QuadPart));
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%.1f\n", ms.empty() ? 0.0 : ms[ms.size() / 2]);
}

// The left button's messages at the middle of a cell, the pointer moved
// there first, so that whatever mouse move the system makes of the pointer's
// place says the same.
void Mouse(const std::string& what, int row, int col) {
    const ScreenSnapshot& s = Screen();
    const int cw = static_cast<int>(s.CellWidth), ch = static_cast<int>(s.CellHeight);
    POINT p{col * cw + cw / 2, row * ch + ch / 2};
    POINT screen = p;
    ClientToScreen(Target, &screen);
    SetCursorPos(screen.x, screen.y);
    UINT message = WM_MOUSEMOVE;
    WPARAM buttons = MK_LBUTTON;
    if (what == "down")
        message = WM_LBUTTONDOWN;
    else if (what == "up")
        message = WM_LBUTTONUP, buttons = 0;
    else if (what != "move")
        Fail("mouse: down, move or up, not " + what);
    SendMessageA(Target, message, buttons, MAKELPARAM(p.x & 0xFFFF, p.y & 0xFFFF));
}

// The menu bar's popup opened as the user opens it (its mnemonic letter,
// through the system menu command), read from the screen's pixels, and
// closed again. Item number `item` (0 = the first, each item as high as the
// others) is told enabled from grayed by its text's colours.
struct PopupSearch {
    DWORD Thread;
    HWND Found;
};

BOOL CALLBACK FindPopup(HWND w, LPARAM lp) {
    PopupSearch* s = reinterpret_cast<PopupSearch*>(lp);
    char cls[32];
    GetClassNameA(w, cls, sizeof cls);
    if (std::strcmp(cls, "#32768") != 0 || !IsWindowVisible(w)) return TRUE;
    if (GetWindowThreadProcessId(w, nullptr) != s->Thread) return TRUE;
    s->Found = w;
    return FALSE;
}

// The popup's pixels from the screen, rows top-down, as GetPixel gives them.
std::vector<COLORREF> PopupPixels(HWND popup, int* w, int* h) {
    RECT r;
    GetWindowRect(popup, &r);
    *w = r.right - r.left, *h = r.bottom - r.top;
    std::vector<COLORREF> px(static_cast<size_t>(*w > 0 && *h > 0 ? *w * *h : 0));
    if (px.empty()) return px;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, *w, *h);
    HGDIOBJ old = SelectObject(mem, bitmap);
    BitBlt(mem, 0, 0, *w, *h, screen, r.left, r.top, SRCCOPY);
    for (int y = 0; y < *h; ++y)
        for (int x = 0; x < *w; ++x) px[static_cast<size_t>(y) * *w + x] = GetPixel(mem, x, y);
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return px;
}

// An item's look: 1 drawn enabled, 0 drawn grayed, -1 not drawn yet. The
// item the keyboard opened the menu on is drawn selected (the highlight
// colour behind it): its text in the highlight text colour when enabled, in
// another when grayed. Other items: text in the menu text colour, or none of
// it when grayed.
int ItemLook(const std::vector<COLORREF>& px, int w, int h, int item, int items) {
    const int top = h * item / items, bottom = h * (item + 1) / items;
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    int left = w, right = -1, high = bottom, low = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < w; ++x)
            if (px[static_cast<size_t>(y) * w + x] == highlight) {
                left = x < left ? x : left, right = x > right ? x : right;
                high = y < high ? y : high, low = y > low ? y : low;
            }
    if (right >= 0) {
        int text = 0, other = 0;
        for (int y = high; y <= low; ++y)
            for (int x = left; x <= right; ++x) {
                const COLORREF c = px[static_cast<size_t>(y) * w + x];
                if (c != highlight) (c == GetSysColor(COLOR_HIGHLIGHTTEXT) ? text : other) += 1;
            }
        return text + other == 0 ? -1 : (text > other ? 1 : 0);
    }
    if (item == 0) return -1;  // the first item is drawn selected once drawn
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < w; ++x)
            if (px[static_cast<size_t>(y) * w + x] == GetSysColor(COLOR_MENUTEXT)) return 1;
    return 0;
}

void ExpectMenu(char letter, int item, int items, const std::string& state) {
    Need();
    if (state != "enabled" && state != "grayed") Fail("expect-menu: enabled or grayed, not " + state);
    PostMessageA(Target, WM_SYSCOMMAND, SC_KEYMENU, static_cast<unsigned char>(letter));
    PopupSearch s{GetWindowThreadProcessId(Target, nullptr), nullptr};
    for (int t = 0; t < 5000 && !s.Found; t += 50) {
        EnumWindows(FindPopup, reinterpret_cast<LPARAM>(&s));
        if (!s.Found) Sleep(50);
    }
    if (!s.Found) Fail(std::string("the menu with the letter ") + letter + " did not open");
    // Read once the first item shows drawn (the items are drawn top down).
    int look = -1;
    for (int t = 0; t < 5000 && look < 0; t += 50) {
        int w = 0, h = 0;
        const std::vector<COLORREF> px = PopupPixels(s.Found, &w, &h);
        if (!px.empty() && ItemLook(px, w, h, 0, items) >= 0) look = ItemLook(px, w, h, item, items);
        if (look < 0) Sleep(50);
    }
    SendMessageA(Target, WM_CANCELMODE, 0, 0);
    for (int t = 0; t < 5000 && IsWindowVisible(s.Found); t += 20) Sleep(20);
    if (look < 0) Fail(std::string("the menu with the letter ") + letter + " was not drawn");
    if ((look == 1) != (state == "enabled"))
        Fail(std::string("menu ") + letter + " item " + std::to_string(item) + " is " +
             (look == 1 ? "enabled" : "grayed"));
}

// A key as the keyboard gives it: the modifiers go down, the key goes down
// and up, the modifiers go up, all through the system's input queue, so the
// program reads the modifiers' state as it would for a real keyboard.
void Press(const std::string& spec) {
    Need();
    std::vector<WORD> mods;
    size_t at = 0, plus;
    while ((plus = spec.find('+', at)) != std::string::npos) {
        const std::string mod = spec.substr(at, plus - at);
        if (mod == "shift")
            mods.push_back(VK_SHIFT);
        else if (mod == "ctrl")
            mods.push_back(VK_CONTROL);
        else
            Fail("press: unknown modifier " + mod);
        at = plus + 1;
    }
    const WORD vk = static_cast<WORD>(Number(spec.c_str() + at));
    Foreground();
    auto input = [](WORD key, bool up) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = key;
        in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, 0));
        const bool extended = key >= VK_PRIOR && key <= VK_DOWN;  // the arrow and page block
        in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
        return in;
    };
    std::vector<INPUT> keys;
    for (WORD m : mods) keys.push_back(input(m, false));
    keys.push_back(input(vk, false));
    keys.push_back(input(vk, true));
    for (auto m = mods.rbegin(); m != mods.rend(); ++m) keys.push_back(input(*m, true));
    if (SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT)) != keys.size())
        Fail("SendInput refused the keys");
}
// --- Dialogs of the program -------------------------------------------------------

HWND Dialog = nullptr;  // the dialog the last "dialog" step found

void FindDialogTitled(const std::string& title) {
    Need();
    DriverWithin5s([&]() -> std::string {
        Dialog = DriverFindDialog(title.c_str());
        return Dialog ? "" : "no dialog titled \"" + title + "\"";
    });
}

HWND DialogItem(int id) {
    if (!Dialog || !IsWindow(Dialog)) Fail("no dialog open");
    HWND item = GetDlgItem(Dialog, id);
    if (!item) Fail("the dialog has no control " + std::to_string(id));
    return item;
}

LRESULT SendToDialog(HWND to, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(to, message, wParam, lParam, SMTO_NORMAL, 5000, &result);
    return static_cast<LRESULT>(result);
}

void SelectEntry(int id, const std::string& text) {
    HWND item = DialogItem(id);
    char cls[32];
    GetClassNameA(item, cls, sizeof cls);
    const bool combo = std::strcmp(cls, "ComboBox") == 0;
    const LRESULT at = SendToDialog(item, combo ? CB_SELECTSTRING : LB_SELECTSTRING, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(text.c_str()));
    if (at < 0) Fail("control " + std::to_string(id) + " has no entry \"" + text + "\"");
    SendToDialog(Dialog, WM_COMMAND, MAKEWPARAM(id, combo ? CBN_SELCHANGE : LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(item));
}

void ClickCell(int id, int n, int cols, int rows) {
    HWND item = DialogItem(id);
    if (cols <= 0 || rows <= 0 || n < 0 || n >= cols * rows) Fail("click-cell: no such cell");
    RECT r;
    GetClientRect(item, &r);
    POINT p{(2 * (n % cols) + 1) * r.right / (2 * cols), (2 * (n / cols) + 1) * r.bottom / (2 * rows)};
    MapWindowPoints(item, Dialog, &p, 1);
    const LPARAM at = MAKELPARAM(p.x, p.y);
    SendToDialog(Dialog, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendToDialog(Dialog, WM_LBUTTONUP, 0, at);
}

void ExpectCentred() {
    Need();
    if (!Dialog || !IsWindow(Dialog)) Fail("no dialog open");
    RECT d, m;
    GetWindowRect(Dialog, &d);
    GetWindowRect(Target, &m);
    const int dx = (d.left + d.right) / 2 - (m.left + m.right) / 2;
    const int dy = (d.top + d.bottom) / 2 - (m.top + m.bottom) / 2;
    if (dx < -2 || dx > 2 || dy < -2 || dy > 2)
        Fail("the dialog's middle is " + std::to_string(dx) + "," + std::to_string(dy) +
             " pixels from the main window's");
}

std::string RectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + " x " +
           std::to_string(r.bottom - r.top);
}

void ExpectWindowForFont() {
    const ScreenSnapshot& s = Screen();
    const int cw = static_cast<int>(s.CellWidth), ch = static_cast<int>(s.CellHeight);
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    const RECT want{0, 0, 80 * cw + 24 < sw ? 80 * cw + 24 : sw, 25 * ch + 60 < sh ? 25 * ch + 60 : sh};
    DriverWithin5s([&]() -> std::string {
        RECT got;
        GetWindowRect(Target, &got);
        if (std::memcmp(&got, &want, sizeof got) == 0) return "";
        return "the window is " + RectText(got) + ", not " + RectText(want) + " (cells " + std::to_string(cw) +
               " x " + std::to_string(ch) + ")";
    });
}

void ExpectWindowFits() {
    const ScreenSnapshot& s = Screen();
    RECT work, got;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(Target, &got);
    if (got.left < work.left - 2 || got.top < work.top || got.right > work.right || got.bottom > work.bottom)
        Fail("the window " + RectText(got) + " is not inside the work area " + RectText(work));
    const int cellsWide = 80 * static_cast<int>(s.CellWidth), cellsHigh = 25 * static_cast<int>(s.CellHeight);
    if (4 * cellsWide < 3 * (work.right - work.left) && 4 * cellsHigh < 3 * (work.bottom - work.top))
        Fail("the cells (" + std::to_string(cellsWide) + " x " + std::to_string(cellsHigh) +
             ") fill less than three quarters of the work area " + RectText(work));
}

// The program is DPI-aware: the manifest in its file says so, as the system
// reads it (through an activation context), and the system did not make the
// main window's thread DPI-unaware (looked up at run time: older systems have
// no such call).
void ExpectDpiAware(const char* program) {
    Need();
    ACTCTXA actctx{};
    actctx.cbSize = sizeof actctx;
    actctx.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    actctx.lpSource = program;
    actctx.lpResourceName = MAKEINTRESOURCEA(1);
    HANDLE context = CreateActCtxA(&actctx);
    if (context == INVALID_HANDLE_VALUE) Fail(std::string(program) + " has no application manifest");
    wchar_t value[32] = {};
    SIZE_T written = 0;
    const BOOL found = QueryActCtxSettingsW(0, context, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings",
                                            L"dpiAware", value, sizeof value / sizeof value[0], &written);
    ReleaseActCtx(context);
    if (!found || _wcsicmp(value, L"true") != 0) Fail("the manifest does not declare the program DPI-aware");
    using WindowContext = DPI_AWARENESS_CONTEXT(WINAPI*)(HWND);
    using Awareness = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
    HMODULE user = GetModuleHandleA("user32.dll");
    auto windowContext = reinterpret_cast<WindowContext>(
        reinterpret_cast<void*>(GetProcAddress(user, "GetWindowDpiAwarenessContext")));
    auto awareness = reinterpret_cast<Awareness>(
        reinterpret_cast<void*>(GetProcAddress(user, "GetAwarenessFromDpiAwarenessContext")));
    if (windowContext && awareness && awareness(windowContext(Target)) == DPI_AWARENESS_UNAWARE)
        Fail("the system runs the main window DPI-unaware");
}
}  // namespace

[[noreturn]] void DriverFail(const std::string& what) {
    Fail(what);
}
std::string DriverUnescape(const char* s) {
    return Unescape(s);
}
HWND DriverMainWindow() {
    Need();
    return Target;
}

namespace {
struct DialogSearch {
    DWORD Thread;
    const char* Title;
    HWND Found;
};

BOOL CALLBACK FindDialog(HWND w, LPARAM lp) {
    auto* s = reinterpret_cast<DialogSearch*>(lp);
    char cls[32] = {}, title[256] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (std::strcmp(cls, "#32770") != 0 || GetWindowThreadProcessId(w, nullptr) != s->Thread) return TRUE;
    GetWindowTextA(w, title, sizeof title);
    if (std::strcmp(title, s->Title) != 0 || !IsWindowVisible(w)) return TRUE;
    s->Found = w;
    return FALSE;
}
}  // namespace

HWND DriverFindDialog(const char* title) {
    DialogSearch s{GetWindowThreadProcessId(DriverMainWindow(), nullptr), title, nullptr};
    EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&s));
    return s.Found;
}
int DriverNumber(const char* text) {
    return Number(text);
}

int main(int argc, char** argv) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ReplyProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "DavoredeDriverReply";
    RegisterClassA(&wc);
    Me =
        CreateWindowA("DavoredeDriverReply", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);

    for (int i = 1; i < argc; ++i) {
        const std::string step = argv[i];
        auto arg = [&](int n) -> const char* {
            if (i + n >= argc) Fail(step + ": missing argument");
            return argv[i + n];
        };
        int used = 0;
        if (step == "wait") {
            int seconds = 10;
            if (i + 1 < argc && argv[i + 1][0] >= '1' && argv[i + 1][0] <= '9') {
                seconds = Number(argv[i + 1]);
                used = 1;
            }
            WaitForWindow(seconds);
        } else if (step == "type") {
            if (!CopyData(Automation::RequestTypeBytes, Unescape(arg(1)))) Fail("typing refused");
            used = 1;
        } else if (step == "feed" || step == "refused-feed") {
            const LRESULT ok = CopyData(Automation::RequestFeedLocal, Unescape(arg(1)));
            if (step == "feed" && !ok) Fail("feed refused");
            if (step == "refused-feed" && ok) Fail("feed accepted outside local mode");
            used = 1;
        } else if (step == "char") {
            Need();
            const std::string text = Unescape(arg(1));
            int repeat = 1;
            used = 1;
            if (i + 2 < argc && argv[i + 2][0] >= '0' && argv[i + 2][0] <= '9') {
                repeat = Number(argv[i + 2]);
                used = 2;
            }
            for (unsigned char c : text) SendMessageA(Target, WM_CHAR, c, repeat);
        } else if (step == "key") {
            Need();
            const int vk = Number(arg(1));
            SendMessageA(Target, WM_KEYDOWN, static_cast<WPARAM>(vk), 1 | (MapVirtualKeyA(vk, 0) << 16));
            used = 1;
        } else if (step == "focus") {
            Foreground();
        } else if (step == "expect-caret-line") {
            ExpectCaretLine(Number(arg(1)), Number(arg(2)));
            used = 2;
        } else if (step == "expect-shown-is-picture") {
            ExpectShownIsPicture();
        } else if (step == "press") {
            Press(arg(1));
            used = 1;
        } else if (step == "colour") {
            // What the colour dialog sends: ColourMessage with the colour as 0x00BBGGRR.
            Need();
            const unsigned rgb = static_cast<unsigned>(std::strtoul(arg(1), nullptr, 16));
            const unsigned colour = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
            SendMessageA(Target, ColourMessage, 0, static_cast<LPARAM>(colour));
            used = 1;
        } else if (step == "command") {
            Need();
            PostMessageA(Target, WM_COMMAND, MAKEWPARAM(Number(arg(1)), 0), 0);
            used = 1;
        } else if (step == "send-command") {
            Need();
            DWORD_PTR ignored = 0;
            if (!SendMessageTimeoutA(Target, WM_COMMAND, MAKEWPARAM(Number(arg(1)), 0), 0, SMTO_ABORTIFHUNG, 5000,
                                     &ignored))
                Fail("command " + std::string(arg(1)) + " was not done within 5 s");
            used = 1;
        } else if (step == "dismiss") {
            Dismiss(Unescape(arg(1)));
            used = 1;
        } else if (step == "scroll") {
            Need();
            int pos = 0;
            used = 1;
            if (i + 2 < argc && argv[i + 2][0] >= '0' && argv[i + 2][0] <= '9') {
                pos = Number(argv[i + 2]);
                used = 2;
            }
            SendMessageA(Target, WM_VSCROLL, MAKEWPARAM(Number(arg(1)), pos), 0);
        } else if (step == "expect-row") {
            const int row = Number(arg(1));
            const std::string want = Unescape(arg(2));
            DriverWithin5s([&]() -> std::string {
                const std::string got = RowText(Screen(), row);
                return got == want
                           ? ""
                           : "row " + std::to_string(row) + " is \"" + got + "\", not \"" + want + "\"";
            });
            used = 2;
        } else if (step == "expect-shown") {
            const int row = Number(arg(1));
            const std::string want = Unescape(arg(2));
            const std::string got = RowText(Screen(), row, true);
            if (got != want)
                Fail("window row " + std::to_string(row) + " shows \"" + got + "\", not \"" + want + "\"");
            used = 2;
        } else if (step == "expect-cursor") {
            const ScreenSnapshot& s = Screen();
            if (s.CursorRow != Number(arg(1)) || s.CursorCol != Number(arg(2)))
                Fail("cursor at " + std::to_string(s.CursorRow) + "," + std::to_string(s.CursorCol));
            used = 2;
        } else if (step == "expect-title") {
            const std::string want = arg(1);
            DriverWithin5s([&]() -> std::string {
                const std::string got = Screen().Title;
                return got == want ? "" : "title is \"" + got + "\"";
            });
            used = 1;
        } else if (step == "expect-cells-over") {
            const ScreenSnapshot& snap = Screen();
            const int w = static_cast<int>(snap.CellWidth), h = static_cast<int>(snap.CellHeight);
            if (w <= Number(arg(1)) || h <= Number(arg(2)))
                Fail("a cell is " + std::to_string(w) + " x " + std::to_string(h) + " pixels");
            used = 2;
        } else if (step == "expect-depth") {
            const int got = Screen().ScrollDepth;
            if (got != Number(arg(1))) Fail("scroll-back depth is " + std::to_string(got));
            used = 1;
        } else if (step == "expect-local") {
            if (static_cast<int>(Screen().LocalMode) != Number(arg(1))) Fail("local mode differs");
            used = 1;
        } else if (step == "expect-lock") {
            const int want = Number(arg(1));
            DriverWithin5s([&]() -> std::string {
                const int got = static_cast<int>(Screen().TypingLock);
                return got == want ? "" : "the typing lock is " + std::to_string(got);
            });
            used = 1;
        } else if (step == "shot" || step == "grab") {
            Shot(arg(1), step == "grab" ? Automation::RequestShown : Automation::RequestPicture);
            used = 1;
        } else if (step == "expect-back" || step == "expect-ink") {
            const unsigned rgb = static_cast<unsigned>(std::strtoul(arg(3), nullptr, 16));
            ExpectCellColour(Number(arg(1)), Number(arg(2)), rgb, step == "expect-ink");
            used = 3;
        } else if (step == "expect-line") {
            ExpectLineAcross(Number(arg(1)), Number(arg(2)));
            used = 2;
        } else if (step == "expect-outputs-per-paint") {
            Settle();
            const unsigned before = Screen().TextOutputs;
            Shot("NUL");
            const unsigned made = Screen().TextOutputs - before;
            if (made != static_cast<unsigned>(Number(arg(1))))
                Fail("a full repaint made " + std::to_string(made) + " text outputs");
            used = 1;
        } else if (step == "time-feed") {
            FILE* f = std::fopen(arg(1), "rb");
            if (!f) Fail(std::string("cannot read ") + arg(1));
            std::string bytes;
            char block[4096];
            size_t n;
            while ((n = std::fread(block, 1, sizeof block, f)) > 0) bytes.append(block, n);
            std::fclose(f);
            Need();
            const DWORD start = GetTickCount();
            for (size_t at = 0; at < bytes.size(); at += Automation::RequestBytesMax) {
                if (!CopyData(Automation::RequestFeedLocal, bytes.substr(at, Automation::RequestBytesMax)))
                    Fail("feed refused");
            }
            UpdateWindow(Target);  // the paints still pending, done now
            Screen();
            std::printf("%lu\n", static_cast<unsigned long>(GetTickCount() - start));
            used = 1;
        } else if (step == "dialog") {
            FindDialogTitled(arg(1));
            used = 1;
        } else if (step == "set-text") {
            const std::string text = Unescape(arg(2));
            SendToDialog(DialogItem(Number(arg(1))), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
            used = 2;
        } else if (step == "select") {
            SelectEntry(Number(arg(1)), Unescape(arg(2)));
            used = 2;
        } else if (step == "click-cell") {
            ClickCell(Number(arg(1)), Number(arg(2)), Number(arg(3)), Number(arg(4)));
            used = 4;
        } else if (step == "button") {
            const int id = Number(arg(1));
            SendToDialog(Dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(DialogItem(id)));
            // A real click brings more input after it; a modal loop that waits
            // for a message to see that its dialog ended gets one.
            PostMessageA(Dialog, WM_NULL, 0, 0);
            used = 1;
        } else if (step == "expect-enabled") {
            Need();
            if ((IsWindowEnabled(Target) ? 1 : 0) != Number(arg(1)))
                Fail(std::string("the main window is ") + (IsWindowEnabled(Target) ? "enabled" : "disabled"));
            used = 1;
        } else if (step == "expect-centred") {
            ExpectCentred();
        } else if (step == "expect-gone") {
            for (int t = 0; t < 5000 && IsWindow(Dialog); t += 20) Sleep(20);
            if (IsWindow(Dialog)) Fail("the dialog is still open");
        } else if (step == "expect-window-for-font") {
            ExpectWindowForFont();
        } else if (step == "expect-window-fits") {
            ExpectWindowFits();
        } else if (step == "expect-dpi-aware") {
            ExpectDpiAware(arg(1));
            used = 1;
        } else if (step == "expect-screen") {
            const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
            if (w != Number(arg(1)) || h != Number(arg(2)))
                Fail("the screen is " + std::to_string(w) + " x " + std::to_string(h));
            used = 2;
        } else if (step == "cells") {
            const ScreenSnapshot& snap = Screen();
            std::printf("%u %u\n", static_cast<unsigned>(snap.CellWidth), static_cast<unsigned>(snap.CellHeight));
        } else if (step == "time-echo") {
            TimeEcho(Number(arg(1)));
            used = 1;
        } else if (step == "mouse") {
            Mouse(arg(1), Number(arg(2)), Number(arg(3)));
            used = 3;
        } else if (step == "expect-menu") {
            ExpectMenu(arg(1)[0], Number(arg(2)), Number(arg(3)), arg(4));
            used = 4;
        } else if (step == "close") {
            Need();
            PostMessageA(Target, WM_CLOSE, 0, 0);
            for (int t = 0; t < 5000 && IsWindow(Target); t += 20) Sleep(20);
            if (IsWindow(Target)) Fail("the window did not close");
        } else if (const int taken = DialogStep(argc, argv, i); taken >= 0) {
            used = taken;
        } else if (const int hostTaken = HostServiceStep(argc, argv, i); hostTaken >= 0) {
            used = hostTaken;
        } else {
            Fail("unknown step " + step);
        }
        i += used;
    }
    return 0;
}
