// The test driver's step for the menu bar: a popup opened as the user opens
// it (its mnemonic letter, through the system menu command), read from the
// screen's pixels, and closed again. Item number `item` (0 = the first, each
// item as high as the others) is told enabled from grayed by its text's
// colours.
#include <cstring>
#include <string>
#include <vector>

#include "driver.h"

namespace {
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

void ExpectMenu(const char* const* arg) {
    const char letter = arg[0][0];
    const int item = DriverNumber(arg[1]), items = DriverNumber(arg[2]);
    const std::string state = arg[3];
    HWND target = DriverMainWindow();
    if (state != "enabled" && state != "grayed") DriverFail("expect-menu: enabled or grayed, not " + state);
    PostMessageA(target, WM_SYSCOMMAND, SC_KEYMENU, static_cast<unsigned char>(letter));
    const DWORD thread = GetWindowThreadProcessId(target, nullptr);
    HWND popup = nullptr;
    DriverWithin5s([&]() -> std::string {
        popup = DriverFindWindow(thread, "#32768", [](HWND w) { return IsWindowVisible(w) != 0; });
        return popup ? "" : std::string("the menu with the letter ") + letter + " did not open";
    });
    // Read once the first item shows drawn (the items are drawn top down).
    int look = -1;
    for (int t = 0; t < 5000 && look < 0; t += 50) {
        int w = 0, h = 0;
        const std::vector<COLORREF> px = PopupPixels(popup, &w, &h);
        if (!px.empty() && ItemLook(px, w, h, 0, items) >= 0) look = ItemLook(px, w, h, item, items);
        if (look < 0) Sleep(50);
    }
    SendMessageA(target, WM_CANCELMODE, 0, 0);
    for (int t = 0; t < 5000 && IsWindowVisible(popup); t += 20) Sleep(20);
    if (look < 0) DriverFail(std::string("the menu with the letter ") + letter + " was not drawn");
    if ((look == 1) != (state == "enabled"))
        DriverFail(std::string("menu ") + letter + " item " + std::to_string(item) + " is " +
                   (look == 1 ? "enabled" : "grayed"));
}

const DriverStep Steps[] = {
    {"expect-menu", 4, ExpectMenu},
};
}  // namespace

extern const DriverStepList DriverMenuSteps = {Steps, sizeof Steps / sizeof Steps[0]};
