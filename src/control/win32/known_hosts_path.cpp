// SshKnownHostsPath: implementation.
#include "control/win32/known_hosts_path.h"

#include <shlobj.h>
#include <windows.h>

#include <cstdio>

#include "settings/program_key_name.h"
#include "settings/settings.h"

void SshKnownHostsPath(char* out, int size) {
    if (!out || size <= 0) return;
    // Emptied first, so the early returns below leave the caller an empty path.
    out[0] = 0;
    char appData[MAX_PATH];
    if (SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, appData) !=
        S_OK)
        return;
    char program[ProgramKeyNameMax + 1];
    ProgramKeyName(program, sizeof program);
    char folder[MAX_PATH];
    int n = std::snprintf(folder, sizeof folder, "%s\\%s", appData, program);
    // snprintf returns the length it needed, so n at or above the size means a cut name, and no
    // folder is made from it.
    if (n <= 0 || n >= static_cast<int>(sizeof folder)) return;
    CreateDirectoryA(folder, nullptr);  // there already after the first time
    n = std::snprintf(out, static_cast<std::size_t>(size), "%s\\known_hosts", folder);
    // A cut path would name a different file, so none is given.
    if (n <= 0 || n >= size) out[0] = 0;
}
