// FindProgram on Windows: the folder of the program's own file, then the
// system folder, the Windows folder and the folders of PATH, as
// CreateProcessA looks, less the current directory that it looks in second.
#include <windows.h>

#include <cstring>

#include "control/program_search.h"

namespace {
int IsProgramFile(const char* path) {
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

constexpr int ListSize = 32768;  // the most an environment variable holds, and the two folders
}  // namespace

int FindProgram(const char* name, char* out, int size) {
    char own[MAX_PATH + 1] = {};
    const DWORD n = GetModuleFileNameA(nullptr, own, MAX_PATH);
    if (n > 0 && n < MAX_PATH) {
        if (char* slash = std::strrchr(own, '\\')) *slash = 0;
    } else {
        own[0] = 0;
    }
    static char list[ListSize];
    int at = 0;
    const UINT system = GetSystemDirectoryA(list, MAX_PATH);
    if (system > 0 && system < MAX_PATH) {
        at = static_cast<int>(system);
        list[at++] = ';';
    }
    const UINT windows = GetWindowsDirectoryA(list + at, MAX_PATH);
    if (windows > 0 && windows < MAX_PATH) {
        at += static_cast<int>(windows);
        list[at++] = ';';
    }
    list[at] = 0;
    const DWORD path = GetEnvironmentVariableA("PATH", list + at, static_cast<DWORD>(ListSize - at));
    if (path == 0 || path >= static_cast<DWORD>(ListSize - at)) list[at] = 0;
    const ProgramSearch search = {own, list, ';', 1, &IsProgramFile};
    return FindProgramIn(search, name, out, size);
}
