// OpenUsersGuide: implementation
#include "dialogs/users_guide.h"

#include <shellapi.h>

#include <cstdio>

#include "dialogs/owned_message_box.h"

namespace {
constexpr const char* Caption = "ZevAzIdoz";

// The guide's path: the program's own folder and the file name. Empty when
// the program's path is too long to hold it.
void GuidePath(char* out, DWORD size) {
    out[0] = 0;
    char program[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, program, sizeof program);
    if (n == 0 || n >= sizeof program) return;
    DWORD cut = n;
    while (cut > 0 && program[cut - 1] != '\\' && program[cut - 1] != '/') --cut;
    program[cut] = 0;
    const int len = std::snprintf(out, size, "%s%s", program, kUsersGuideFile);
    if (len <= 0 || static_cast<DWORD>(len) >= size) out[0] = 0;
}
}  // namespace

void OpenUsersGuide(HWND owner) {
    char path[MAX_PATH];
    GuidePath(path, sizeof path);
    char text[MAX_PATH + 100];
    if (!path[0] || GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
        std::snprintf(text, sizeof text, "The user's guide is not installed:\n%s", path);
        OwnedMessageBox(owner, text, Caption, MB_ICONEXCLAMATION | MB_OK);
        return;
    }
    // ShellExecute's result is above 32 when the browser was started.
    const HINSTANCE started = ShellExecuteA(owner, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(started) <= 32) {
        std::snprintf(text, sizeof text, "No program opens the user's guide:\n%s", path);
        OwnedMessageBox(owner, text, Caption, MB_ICONEXCLAMATION | MB_OK);
    }
}
