// ChooseWorkingFolder: implementation.
#include "app/user_folder.h"

#include <shlobj.h>
#include <windows.h>

#include <cstdio>

#include "settings/work_folder.h"

namespace {
// The folder of the running program, without the file name.
void ProgramFolder(char* out, DWORD size) {
    out[0] = 0;
    const DWORD n = GetModuleFileNameA(nullptr, out, size);
    if (n == 0 || n >= size) {
        out[0] = 0;
        return;
    }
    for (DWORD i = n; i > 0; --i) {
        if (out[i - 1] == '\\' || out[i - 1] == '/') {
            out[i - 1] = 0;
            return;
        }
    }
    out[0] = 0;
}

// A file can be made in the current directory: one made for the test, of a
// name of this process's own, and gone when it is closed.
int CurrentFolderWritable() {
    char name[64];
    std::snprintf(name, sizeof name, ".\\davorede-%lu.tmp", GetCurrentProcessId());
    HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    CloseHandle(file);
    return 1;
}
}  // namespace

void ChooseWorkingFolder() {
    char current[MAX_PATH], program[MAX_PATH], windows[MAX_PATH], system[MAX_PATH];
    const DWORD n = GetCurrentDirectoryA(sizeof current, current);
    if (n == 0 || n >= sizeof current) return;
    ProgramFolder(program, sizeof program);
    if (!GetWindowsDirectoryA(windows, sizeof windows)) windows[0] = 0;
    if (!GetSystemDirectoryA(system, sizeof system)) system[0] = 0;
    const char* const notTheUsers[] = {program, windows, system};
    if (!UsesOwnFolder(current, notTheUsers, 3, CurrentFolderWritable())) return;
    char documents[MAX_PATH];
    if (SHGetFolderPathA(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT,
                         documents) != S_OK)
        return;
    char own[MAX_PATH];
    const int len = std::snprintf(own, sizeof own, "%s\\%s", documents, kOwnFolderName);
    if (len <= 0 || len >= static_cast<int>(sizeof own)) return;
    CreateDirectoryA(own, nullptr);  // made at first use; there already afterwards
    SetCurrentDirectoryA(own);
}
