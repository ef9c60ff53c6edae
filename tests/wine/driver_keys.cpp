// The test driver's steps for input to the main window: typed bytes through
// the automation, characters and keys as messages, keys through the system's
// input queue with modifiers held, the window brought to the foreground, and
// the left mouse button at a cell.
#include <cstring>
#include <string>
#include <vector>

#include "driver.h"

namespace {
void Type(const char* const* arg) {
    if (!DriverRequest(Automation::RequestTypeBytes, DriverUnescape(arg[0]))) DriverFail("typing refused");
}

void Char(const char* const* arg) {
    HWND target = DriverMainWindow();
    const std::string text = DriverUnescape(arg[0]);
    const int repeat = arg[1] ? DriverNumber(arg[1]) : 1;
    for (unsigned char c : text) SendMessageA(target, WM_CHAR, c, repeat);
}

void Key(const char* const* arg) {
    HWND target = DriverMainWindow();
    const int vk = DriverNumber(arg[0]);
    SendMessageA(target, WM_KEYDOWN, static_cast<WPARAM>(vk), 1 | (MapVirtualKeyA(vk, 0) << 16));
}

// The window in the foreground with the keyboard focus, as a user's click
// puts it there.
void Foreground() {
    HWND target = DriverMainWindow();
    if (GetForegroundWindow() != target) SetForegroundWindow(target);
    for (int t = 0; t < 5000 && GetForegroundWindow() != target; t += 20) Sleep(20);
    if (GetForegroundWindow() != target) DriverFail("the window is not in the foreground");
}

void Focus(const char* const*) {
    Foreground();
}

// A key as the keyboard gives it: the modifiers go down, the key goes down
// and up, the modifiers go up, all through the system's input queue, so the
// program reads the modifiers' state as it would for a real keyboard.
void Press(const char* const* arg) {
    const std::string chord = arg[0];
    DriverMainWindow();
    std::vector<WORD> mods;
    size_t at = 0, plus;
    while ((plus = chord.find('+', at)) != std::string::npos) {
        const std::string mod = chord.substr(at, plus - at);
        if (mod == "shift")
            mods.push_back(VK_SHIFT);
        else if (mod == "ctrl")
            mods.push_back(VK_CONTROL);
        else if (mod == "alt")
            mods.push_back(VK_MENU);
        else
            DriverFail("press: unknown modifier " + mod);
        at = plus + 1;
    }
    const WORD vk = static_cast<WORD>(DriverNumber(chord.c_str() + at));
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
        DriverFail("SendInput refused the keys");
}

// The left button's messages at the middle of a cell, the pointer moved
// there first, so that whatever mouse move the system makes of the pointer's
// place says the same.
void Mouse(const char* const* arg) {
    const std::string what = arg[0];
    const int row = DriverNumber(arg[1]), col = DriverNumber(arg[2]);
    const ScreenSnapshot& s = DriverScreen();
    HWND target = DriverMainWindow();
    const int cw = static_cast<int>(s.CellWidth), ch = static_cast<int>(s.CellHeight);
    POINT p{col * cw + cw / 2, row * ch + ch / 2};
    POINT screen = p;
    ClientToScreen(target, &screen);
    SetCursorPos(screen.x, screen.y);
    UINT message = WM_MOUSEMOVE;
    WPARAM buttons = MK_LBUTTON;
    if (what == "down")
        message = WM_LBUTTONDOWN;
    else if (what == "up")
        message = WM_LBUTTONUP, buttons = 0;
    else if (what != "move")
        DriverFail("mouse: down, move or up, not " + what);
    SendMessageA(target, message, buttons, MAKELPARAM(p.x & 0xFFFF, p.y & 0xFFFF));
}

// The clipboard's text becomes COUNT copies of the character, set by this
// program (a Windows one: a large text passes between the two programs
// inside Wine, not through the X selection, which Wine reads only in small
// amounts).
void FillClipboard(const char* const* arg) {
    const std::string ch = DriverUnescape(arg[0]);
    const int count = DriverNumber(arg[1]);
    if (ch.size() != 1 || count <= 0) DriverFail("clip-fill CHAR COUNT: one character and a count above 0");
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(count) + 1);
    char* text = memory ? static_cast<char*>(GlobalLock(memory)) : nullptr;
    if (!text) DriverFail("no memory for the clipboard's text");
    std::memset(text, ch[0], static_cast<std::size_t>(count));
    text[count] = 0;
    GlobalUnlock(memory);
    if (!OpenClipboard(nullptr)) DriverFail("the clipboard cannot be opened");
    EmptyClipboard();
    const bool set = SetClipboardData(CF_TEXT, memory) != nullptr;
    CloseClipboard();
    if (!set) DriverFail("the clipboard did not take the text");
}

// The wheel turned NOTCHES notches (negative: towards the user) with the
// pointer over a cell, as one message.
void Wheel(const char* const* arg) {
    const int row = DriverNumber(arg[0]), col = DriverNumber(arg[1]), notches = DriverNumber(arg[2]);
    const ScreenSnapshot& s = DriverScreen();
    HWND target = DriverMainWindow();
    const int cw = static_cast<int>(s.CellWidth), ch = static_cast<int>(s.CellHeight);
    POINT screen{col * cw + cw / 2, row * ch + ch / 2};
    ClientToScreen(target, &screen);
    SetCursorPos(screen.x, screen.y);
    const int delta = notches * WHEEL_DELTA;
    SendMessageA(target, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
                 MAKELPARAM(screen.x & 0xFFFF, screen.y & 0xFFFF));
}

const DriverStep Steps[] = {
    {"type", 1, Type},   {"char", 1, Char, '0'}, {"key", 1, Key},     {"press", 1, Press},
    {"focus", 0, Focus}, {"mouse", 3, Mouse},    {"wheel", 3, Wheel}, {"clip-fill", 2, FillClipboard},
};
}  // namespace

extern const DriverStepList DriverKeySteps = {Steps, sizeof Steps / sizeof Steps[0]};
