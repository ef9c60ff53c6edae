// CurrentFolder on Windows: GetCurrentDirectoryA.
#include <windows.h>

#include <cstdio>

#include "emulation/current_folder.h"

int CurrentFolder(char* out, int size) {
    if (size <= 0) return 0;
    const DWORD n = GetCurrentDirectoryA(static_cast<DWORD>(size), out);
    if (n == 0 || n >= static_cast<DWORD>(size)) {
        std::snprintf(out, static_cast<std::size_t>(size), ".");
        return 0;
    }
    return static_cast<int>(n);
}
