// What the test driver's step files share: the table entry of a step, the
// failure that ends the run, the words of a step, the 5-second wait, and the
// link to the program (its main window, the automation's screen and pictures).
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "view/screen_snapshot.h"

// A step as the command line names it: the words it always takes after its
// name, and what it does with them (arg[0] is the first). OptionalFrom '0' or
// '1': one more word is taken when it begins with a digit from that one to 9
// (arg[Arguments], else nullptr there).
struct DriverStep {
    const char* Name;
    int Arguments;
    void (*Run)(const char* const* arg);
    char OptionalFrom = 0;
};
struct DriverStepList {
    const DriverStep* Steps;
    std::size_t Count;
};
// The steps of each file, by concern.
extern const DriverStepList DriverWindowSteps;  // driver_window.cpp
extern const DriverStepList DriverMenuSteps;    // driver_menu.cpp
extern const DriverStepList DriverKeySteps;     // driver_keys.cpp
extern const DriverStepList DriverScreenSteps;  // driver_screen.cpp
extern const DriverStepList DriverPixelSteps;   // driver_pixels.cpp
extern const DriverStepList DriverDialogSteps;  // driver_dialogs.cpp
extern const DriverStepList DriverHostSteps;    // driver_host.cpp

// --- The command line (driver.cpp) -------------------------------------------

// Ends the driver with exit status 1 and the message.
[[noreturn]] void DriverFail(const std::string& what);
// TEXT with the escapes \e \r \n \t \\ and \xHH turned into their bytes.
std::string DriverUnescape(const char* s);
// A step's number (decimal, or 0x hex).
int DriverNumber(const char* text);
// An expectation that holds within 5 s: check returns the failure text, or ""
// when it holds; the run fails with its last text.
template <typename Check>
void DriverWithin5s(Check check) {
    std::string why;
    for (int t = 0; t < 5000; t += 50) {
        why = check();
        if (why.empty()) return;
        Sleep(50);
    }
    DriverFail(why);
}

// --- The link to the program (driver_link.cpp) -------------------------------

// The program's main window (the run fails when there is none).
HWND DriverMainWindow();
// The main window looked for afresh; nullptr when there is none yet.
HWND DriverSeekMainWindow();
// The main window found before, or looked for now; nullptr when there is none.
HWND DriverMainWindowIfAny();
// The first top-level window of class cls on thread (any thread when 0) that
// match accepts; nullptr when there is none.
HWND DriverFindWindow(DWORD thread, const char* cls, const std::function<bool(HWND)>& match);
// An automation request (WM_COPYDATA with the code and the bytes) and the
// program's answer; the run fails when it is not answered within 5 s.
LRESULT DriverRequest(std::uint32_t code, const std::string& data);
// The screen as the program describes it now.
const ScreenSnapshot& DriverScreen();

// The last picture of the client area: top-down rows, 0x00RRGGBB.
struct DriverPicture {
    std::vector<unsigned> Pixels;
    int Width = 0, Height = 0;
};
// A picture asked for (the automation's picture or shown request); the run
// fails when it does not come whole.
const DriverPicture& DriverTakePicture(std::uint32_t request);
// The picture taken last (empty before the first).
const DriverPicture& DriverLastPicture();
