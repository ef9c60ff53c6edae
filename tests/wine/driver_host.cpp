// The test driver's steps for what the host does through the window: the
// input box that the host's ESC F L puts over the screen (found, read, typed
// into and ended with Enter as a user does), and the timings of the host's
// echo of typed keys and of bytes fed in local mode.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "driver.h"

namespace {
HWND FindInputBox() {
    HWND child = nullptr;
    while ((child = FindWindowExA(DriverMainWindow(), child, "Edit", nullptr)) != nullptr) {
        if (IsWindowVisible(child)) return child;
    }
    return nullptr;
}

void ExpectInputBox(const char* const* arg) {
    const int row = DriverNumber(arg[0]), col = DriverNumber(arg[1]), width = DriverNumber(arg[2]);
    const int cw = DriverNumber(arg[3]), ch = DriverNumber(arg[4]);
    const std::string text = DriverUnescape(arg[5]);
    DriverWithin5s([&]() -> std::string {
        HWND box = FindInputBox();
        if (!box) return "no input box is shown";
        RECT r{};
        GetWindowRect(box, &r);
        POINT corner{r.left, r.top};
        ScreenToClient(DriverMainWindow(), &corner);
        char got[300] = {};
        // The control's own text: GetWindowText of another process's
        // window gives only its caption.
        SendMessageA(box, WM_GETTEXT, sizeof got, reinterpret_cast<LPARAM>(got));
        std::string why;
        if (corner.x != col * cw || corner.y != row * ch)
            why += "the box is at " + std::to_string(corner.x) + "," + std::to_string(corner.y) + ", not " +
                   std::to_string(col * cw) + "," + std::to_string(row * ch) + "; ";
        if (r.right - r.left != width * cw)
            why += "the box is " + std::to_string(r.right - r.left) + " pixels wide, not " +
                   std::to_string(width * cw) + "; ";
        if (text != got) why += std::string("the box holds \"") + got + "\"; ";
        DWORD thread = GetWindowThreadProcessId(box, nullptr);
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (!GetGUIThreadInfo(thread, &info) || info.hwndFocus != box) why += "the box has not the focus; ";
        return why;
    });
}

void InputBoxType(const char* const* arg) {
    HWND box = nullptr;
    DriverWithin5s([&]() -> std::string { return (box = FindInputBox()) ? "" : "no input box is shown"; });
    SendMessageA(box, EM_SETSEL, 0, -1);
    for (unsigned char c : DriverUnescape(arg[0])) SendMessageA(box, WM_CHAR, c, 1);
    SendMessageA(box, WM_CHAR, '\r', 1);
}

void ExpectNoInputBox(const char* const*) {
    DriverWithin5s([]() -> std::string { return FindInputBox() ? "an input box is still shown" : ""; });
}

// The keystroke echo: each character is posted as a typed key and timed
// until the host's echo of it is on the screen. The window paints what a
// message changed before it takes the next one, and the screen request is
// such a next one, so the echo seen there has been painted. A new line is
// started (untimed) before the cursor reaches the row end.
void TimeEcho(const char* const* arg) {
    const int count = DriverNumber(arg[0]);
    HWND target = DriverMainWindow();
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        ScreenSnapshot before = DriverScreen();
        if (before.CursorCol >= 70) {
            PostMessageA(target, WM_CHAR, '\r', 1);
            DriverWithin5s([&]() -> std::string {
                return DriverScreen().CursorCol == 0 ? "" : "the echoed new line did not come";
            });
            before = DriverScreen();
        }
        const int row = before.CursorRow, col = before.CursorCol;
        if (row < 0 || row > 23 || col < 0 || col > 79) DriverFail("the cursor is off the data rows");
        const char ch = static_cast<char>('a' + i % 26);
        LARGE_INTEGER start, now;
        QueryPerformanceCounter(&start);
        PostMessageA(target, WM_CHAR, static_cast<unsigned char>(ch), 1);
        for (;;) {
            const ScreenSnapshot& s = DriverScreen();
            QueryPerformanceCounter(&now);
            if (s.Text[row][col] == ch) break;
            if (now.QuadPart - start.QuadPart > 5 * frequency.QuadPart) DriverFail("no echo within 5 s");
        }
        ms.push_back(1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
                     static_cast<double>(frequency.QuadPart));
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%.1f\n", ms.empty() ? 0.0 : ms[ms.size() / 2]);
}

// The file's bytes fed in blocks the automation takes, timed until the
// window has painted them.
void TimeFeed(const char* const* arg) {
    FILE* f = std::fopen(arg[0], "rb");
    if (!f) DriverFail(std::string("cannot read ") + arg[0]);
    std::string bytes;
    char block[4096];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0) bytes.append(block, n);
    std::fclose(f);
    HWND target = DriverMainWindow();
    const DWORD start = GetTickCount();
    for (size_t at = 0; at < bytes.size(); at += Automation::RequestBytesMax) {
        if (!DriverRequest(Automation::RequestFeedLocal, bytes.substr(at, Automation::RequestBytesMax)))
            DriverFail("feed refused");
    }
    UpdateWindow(target);  // the paints still pending, done now
    DriverScreen();
    std::printf("%lu\n", static_cast<unsigned long>(GetTickCount() - start));
}

const DriverStep Steps[] = {
    {"expect-input-box", 6, ExpectInputBox},
    {"input-box-type", 1, InputBoxType},
    {"expect-no-input-box", 0, ExpectNoInputBox},
    {"time-echo", 1, TimeEcho},
    {"time-feed", 1, TimeFeed},
};
}  // namespace

extern const DriverStepList DriverHostSteps = {Steps, sizeof Steps / sizeof Steps[0]};
