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

// The dialog steps (driver_dialogs.cpp): runs the step argv[i] when it is
// one of them and returns the number of arguments it took; -1 when the step
// is not a dialog step.
int DialogStep(int argc, char** argv, int i);

// The input box steps (driver_host.cpp), as DialogStep.
int HostServiceStep(int argc, char** argv, int i);
