// WaitForChild on Windows: waits on the process handle, then closes it.
#include <windows.h>

#include "control/child_wait.h"

int WaitForChild(ChildHandle child, const char* what, int endOnCancel, int* exitCode) {
    (void)what;
    (void)endOnCancel;
    HANDLE process = reinterpret_cast<HANDLE>(child);
    int result = ChildWaitFailed;
    if (WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(process, &code);
        if (exitCode) *exitCode = static_cast<int>(code);
        result = ChildEnded;
    }
    CloseHandle(process);
    return result;
}
