// Waiting for a program the terminal started (a program the host asked for,
// a viewer, the FTP client). The platform's form keeps the user interface
// alive while it waits where there is one, and lets the user stop waiting.
#pragma once

#include <cstdint>

// The platform's handle of a started process: a HANDLE on Windows, the
// process id on POSIX.
using ChildHandle = std::intptr_t;

enum ChildWaitResult {
    ChildEnded = 1,      // the child ended; *exitCode holds its status
    ChildCancelled = 0,  // the user stopped waiting
    ChildWaitFailed = -1
};

// Waits for child. what names what is awaited, for the user ("notepad.exe",
// "the FTP transfer"). endOnCancel: when the user stops waiting, the child
// is ended too (the FTP client); otherwise it keeps running. The handle is
// released in every case (the child reaped on POSIX once it has ended).
int WaitForChild(ChildHandle child, const char* what, int endOnCancel, int* exitCode);
