// What the test driver's step files share: the failure that ends the run,
// the escapes of a step's text, and the program's main window.
#pragma once

#include <windows.h>

#include <string>

// Ends the driver with exit status 1 and the message.
[[noreturn]] void DriverFail(const std::string& what);
// TEXT with the escapes \e \r \n \t \\ and \xHH turned into their bytes.
std::string DriverUnescape(const char* s);
// The program's main window (the run fails when there is none).
HWND DriverMainWindow();
// A shown dialog of the program's thread titled exactly title, or nullptr.
HWND DriverFindDialog(const char* title);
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

// The dialog steps (driver_dialogs.cpp): runs the step argv[i] when it is
// one of them and returns the number of arguments it took; -1 when the step
// is not a dialog step.
int DialogStep(int argc, char** argv, int i);

// The input box steps (driver_host.cpp), as DialogStep.
int HostServiceStep(int argc, char** argv, int i);
