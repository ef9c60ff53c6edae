// RunProgram on Windows: CreateProcessA with the file FindProgram gives for
// the line's first word as the application name (CreateProcessA would look in
// the current directory otherwise), the joined line, the show mode, and
// WaitForChild when asked to wait.
#include <windows.h>

#include "control/child_wait.h"
#include "control/program_search.h"
#include "emulation/run_program.h"

int RunProgram(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5,
               unsigned short showMode, int wait) {
    char line[RunProgramLineMax + 1];
    JoinProgramLine(p1, p2, p3, p4, p5, line);
    char word[RunProgramLineMax + 1];
    ProgramWord(line, word, sizeof word);
    char path[ProgramPathSize];
    if (!FindProgram(word, path, sizeof path)) return 0;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = showMode;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(path, line, nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE, nullptr, nullptr,
                        &startup, &process))
        return 0;
    CloseHandle(process.hThread);
    if (!wait) {
        CloseHandle(process.hProcess);
        return 1;
    }
    // The wait's window names the program: the line's first word.
    int code = 0;
    const int waited = WaitForChild(reinterpret_cast<ChildHandle>(process.hProcess), word, 0, &code);
    return waited != ChildWaitFailed ? 1 : 0;
}
