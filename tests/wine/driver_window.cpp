// The test driver's steps for the main window as a window: waiting for it,
// its commands and scrolling, whether it takes input, its size and place on
// the screen, its DPI awareness, and closing it.
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/main_window.h"
#include "driver.h"

namespace {
// Seeks the window itself on each round, because DriverMainWindow would fail at once while the
// program is still starting. Without an argument it waits 10 s, which is 200 tries of 50 ms.
void Wait(const char* const* arg) {
    const int seconds = arg[0] ? DriverNumber(arg[0]) : 10;
    for (int t = 0; t < seconds * 1000; t += 50) {
        if (DriverSeekMainWindow()) return;
        Sleep(50);
    }
    DriverFail("the main window did not appear within " + std::to_string(seconds) + " s");
}

// Posted, so the step returns before the command is carried out. A command that opens a modal
// dialog thus doesn't hold up the driver, but a later step must wait for the effect.
void Command(const char* const* arg) {
    PostMessageA(DriverMainWindow(), WM_COMMAND, MAKEWPARAM(DriverNumber(arg[0]), 0), 0);
}

void SendCommand(const char* const* arg) {
    HWND target = DriverMainWindow();
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutA(target, WM_COMMAND, MAKEWPARAM(DriverNumber(arg[0]), 0), 0, SMTO_ABORTIFHUNG,
                             5000, &ignored))
        DriverFail("command " + std::string(arg[0]) + " was not done within 5 s");
}

// What the colour dialog sends: ColourMessage with the colour as 0x00BBGGRR.
void Colour(const char* const* arg) {
    HWND target = DriverMainWindow();
    const unsigned rgb = static_cast<unsigned>(std::strtoul(arg[0], nullptr, 16));
    // Red and blue change places and green stays: FF8000 becomes 0x0080FF.
    const unsigned colour = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    SendMessageA(target, ColourMessage, 0, static_cast<LPARAM>(colour));
}

// The position goes in the high word, where WM_VSCROLL carries it for the thumb codes; left out,
// it is 0. The message is sent, so the scrolling is handled before the next step.
void Scroll(const char* const* arg) {
    HWND target = DriverMainWindow();
    const int pos = arg[1] ? DriverNumber(arg[1]) : 0;
    SendMessageA(target, WM_VSCROLL, MAKEWPARAM(DriverNumber(arg[0]), pos), 0);
}

// The argument is 1 for enabled or 0 for disabled, so the system's nonzero answer is first brought
// to 1.
void ExpectEnabled(const char* const* arg) {
    HWND target = DriverMainWindow();
    if ((IsWindowEnabled(target) ? 1 : 0) != DriverNumber(arg[0]))
        DriverFail(std::string("the main window is ") + (IsWindowEnabled(target) ? "enabled" : "disabled"));
}

std::string RectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) +
           " x " + std::to_string(r.bottom - r.top);
}

// The client area is exactly the 80 x 25 cells (without the scroll bar's
// strip when it is shown), or the window as large as the screen in that
// direction.
void ExpectWindowForFont(const char* const*) {
    const ScreenSnapshot& s = DriverScreen();
    const int cw = static_cast<int>(s.CellWidth), ch = static_cast<int>(s.CellHeight);
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    DriverWithin5s([&]() -> std::string {
        HWND main = DriverMainWindow();
        RECT got, client;
        GetWindowRect(main, &got);
        GetClientRect(main, &client);
        int clientWidth = client.right;
        SCROLLBARINFO bar{};
        bar.cbSize = sizeof bar;
        if (GetScrollBarInfo(main, OBJID_VSCROLL, &bar) && !(bar.rgstate[0] & STATE_SYSTEM_INVISIBLE))
            clientWidth += bar.rcScrollBar.right - bar.rcScrollBar.left;
        const bool wide = clientWidth == 80 * cw || got.right - got.left == sw;
        const bool high = client.bottom == 25 * ch || got.bottom - got.top == sh;
        if (got.left == 0 && got.top == 0 && wide && high) return "";
        return "the window is " + RectText(got) + " with a client area of " + std::to_string(clientWidth) +
               " x " + std::to_string(client.bottom) + ", not the cells' " + std::to_string(80 * cw) + " x " +
               std::to_string(25 * ch);
    });
}

// Two checks on one look: the window lies inside the work area, and the font is large enough to
// make use of that area.
void ExpectWindowFits(const char* const*) {
    const ScreenSnapshot& s = DriverScreen();
    RECT work, got;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(DriverMainWindow(), &got);
    // Only the left edge has some slack, of two pixels; the other edges must be inside exactly.
    if (got.left < work.left - 2 || got.top < work.top || got.right > work.right || got.bottom > work.bottom)
        DriverFail("the window " + RectText(got) + " is not inside the work area " + RectText(work));
    const int cellsWide = 80 * static_cast<int>(s.CellWidth), cellsHigh = 25 * static_cast<int>(s.CellHeight);
    // Fails only when both directions fall short, since cells of a fixed shape may reach the limit
    // in one direction first. In a work area of 1024 x 740, cells of 10 x 20 cover 800 x 500: 3200
    // is not below 3072, so the width alone passes. Multiplying both sides avoids rounding.
    if (4 * cellsWide < 3 * (work.right - work.left) && 4 * cellsHigh < 3 * (work.bottom - work.top))
        DriverFail("the cells (" + std::to_string(cellsWide) + " x " + std::to_string(cellsHigh) +
                   ") fill less than three quarters of the work area " + RectText(work));
}

// The program is DPI-aware: the manifest in its file says so, as the system
// reads it (through an activation context), and the system did not make the
// main window's thread DPI-unaware (looked up at run time: older systems have
// no such call).
void ExpectDpiAware(const char* const* arg) {
    const char* program = arg[0];
    HWND target = DriverMainWindow();
    ACTCTXA actctx{};
    actctx.cbSize = sizeof actctx;
    actctx.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    actctx.lpSource = program;
    actctx.lpResourceName = MAKEINTRESOURCEA(1);
    HANDLE context = CreateActCtxA(&actctx);
    if (context == INVALID_HANDLE_VALUE) DriverFail(std::string(program) + " has no application manifest");
    wchar_t value[32] = {};
    SIZE_T written = 0;
    const BOOL found =
        QueryActCtxSettingsW(0, context, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings",
                             L"dpiAware", value, sizeof value / sizeof value[0], &written);
    ReleaseActCtx(context);
    if (!found || _wcsicmp(value, L"true") != 0)
        DriverFail("the manifest does not declare the program DPI-aware");
    using WindowContext = DPI_AWARENESS_CONTEXT(WINAPI*)(HWND);
    using Awareness = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
    HMODULE user = GetModuleHandleA("user32.dll");
    auto windowContext = reinterpret_cast<WindowContext>(
        reinterpret_cast<void*>(GetProcAddress(user, "GetWindowDpiAwarenessContext")));
    auto awareness = reinterpret_cast<Awareness>(
        reinterpret_cast<void*>(GetProcAddress(user, "GetAwarenessFromDpiAwarenessContext")));
    if (windowContext && awareness && awareness(windowContext(target)) == DPI_AWARENESS_UNAWARE)
        DriverFail("the system runs the main window DPI-unaware");
}

void ExpectScreen(const char* const* arg) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    if (w != DriverNumber(arg[0]) || h != DriverNumber(arg[1]))
        DriverFail("the screen is " + std::to_string(w) + " x " + std::to_string(h));
}

void ExpectGone(HWND target) {
    for (int t = 0; t < 5000 && IsWindow(target); t += 20) Sleep(20);
    if (IsWindow(target)) DriverFail("the window did not close");
}

// The automation's close: no question, connected or not. A program that
// does not know the request (an older one) is sent WM_CLOSE.
void Close(const char* const*) {
    HWND target = DriverMainWindow();
    if (!DriverRequest(Automation::RequestClose, "")) PostMessageA(target, WM_CLOSE, 0, 0);
    ExpectGone(target);
}

void ExpectGoneStep(const char* const*) {
    ExpectGone(DriverMainWindow());
}

// What a click on the close box (or the system menu's Close) sends.
void CloseBox(const char* const*) {
    PostMessageA(DriverMainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
}

// What the taskbar's Close, or another program, sends.
void WmClose(const char* const*) {
    PostMessageA(DriverMainWindow(), WM_CLOSE, 0, 0);
}

// The end of the user's session as the system announces it: the question
// whether it may end, answered within 5 s (a window that asked the user
// would not answer), then its end.
void EndSession(const char* const*) {
    HWND target = DriverMainWindow();
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(target, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000,
                             &answer))
        DriverFail("WM_QUERYENDSESSION was not answered within 5 s");
    if (!answer) DriverFail("the program refused the end of the session");
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutA(target, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000,
                             &ignored))
        DriverFail("WM_ENDSESSION was not handled within 5 s");
}

const DriverStep Steps[] = {
    {"wait", 0, Wait, '1'},
    {"command", 1, Command},
    {"send-command", 1, SendCommand},
    {"colour", 1, Colour},
    {"scroll", 1, Scroll, '0'},
    {"expect-enabled", 1, ExpectEnabled},
    {"expect-window-for-font", 0, ExpectWindowForFont},
    {"expect-window-fits", 0, ExpectWindowFits},
    {"expect-dpi-aware", 1, ExpectDpiAware},
    {"expect-screen", 2, ExpectScreen},
    {"close", 0, Close},
    {"close-box", 0, CloseBox},
    {"wm-close", 0, WmClose},
    {"end-session", 0, EndSession},
    {"expect-gone", 0, ExpectGoneStep},
};
}  // namespace

extern const DriverStepList DriverWindowSteps = {Steps, sizeof Steps / sizeof Steps[0]};
