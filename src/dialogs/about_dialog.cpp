// The About dialog: the title from the version block's "ProductName"; each of
// the statics 1003 to 1007 shows the version-block value its own text names
// (or "Error <code>" when the lookup fails); 1007 then shows the operating
// system line. Without a version block the statics keep their key names.
#include "dialogs/about_dialog.h"

#include <cstdio>

#include "dialogs/center_on_owner.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/resource_ids.h"
#include "view/about_text.h"

namespace {
constexpr int ValueControls[] = {IDC_ABOUT_COMPANY, IDC_ABOUT_DESCRIPTION, IDC_ABOUT_VERSION,
                                 IDC_ABOUT_COPYRIGHT, IDC_ABOUT_SYSTEM};

// The version block of the program's own file, or null when it has none (or
// one larger than the buffer).
const char* ReadVersionBlock() {
    static char block[4096];
    char path[MAX_PATH];
    if (!GetModuleFileNameA(nullptr, path, sizeof path)) return nullptr;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    if (!size || size > sizeof block || !GetFileVersionInfoA(path, 0, size, block)) return nullptr;
    return block;
}

// The value of key in the block's string table, or null (the system's last
// error then says why).
const char* LookUp(const char* block, const char* key) {
    char query[160];
    AboutQueryPath(key, query, sizeof query);
    char* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block, query, reinterpret_cast<void**>(&value), &length) || !value) return nullptr;
    return value;
}

void ShowVersionValues(HWND dialog, const char* block, HFONT font) {
    const char* product = LookUp(block, "ProductName");
    char title[160];
    std::snprintf(title, sizeof title, "About %s", product ? product : "");
    SetWindowTextA(dialog, title);
    for (int id : ValueControls) {
        char key[64] = {};
        GetDlgItemTextA(dialog, id, key, sizeof key);
        const char* value = LookUp(block, key);
        char text[160];
        AboutValueText(value, value ? 0 : GetLastError(), text, sizeof text);
        SetDlgItemTextA(dialog, id, text);
        SendDlgItemMessageA(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

void ShowSystemLine(HWND dialog) {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    char line[128] = {};
    if (GetVersionExA(&version)) {
        AboutSystemLine(version.dwPlatformId == VER_PLATFORM_WIN32_NT, version.dwMajorVersion,
                        version.dwMinorVersion, version.dwBuildNumber, line, sizeof line);
    }
    SetDlgItemTextA(dialog, IDC_ABOUT_SYSTEM, line);
}

// OK and Esc only close the box. It keeps a procedure of its own for the
// rest: the font of its statics lives as long as the dialog, and it shows
// itself once it is filled and centred.
constexpr DialogButtons Buttons = {nullptr, nullptr, nullptr, false, true};

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            ShowWindow(dialog, SW_HIDE);
            HFONT font =
                CreateFontA(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, nullptr);
            SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(font));
            if (const char* block = ReadVersionBlock()) ShowVersionValues(dialog, block, font);
            SendDlgItemMessageA(dialog, IDC_ABOUT_RUNNING_ON, WM_SETFONT, reinterpret_cast<WPARAM>(font),
                                FALSE);
            ShowSystemLine(dialog);
            CenterOnOwner(dialog, GetWindow(dialog, GW_OWNER));
            ShowWindow(dialog, SW_SHOW);
            return TRUE;
        }
        case WM_COMMAND:
            return HandleDialogButtons(dialog, wParam, Buttons, 0);
        case WM_DESTROY:
            if (HFONT font = reinterpret_cast<HFONT>(GetWindowLongPtrA(dialog, DWLP_USER)))
                DeleteObject(font);
            return FALSE;
        default:
            return FALSE;
    }
}
}  // namespace

void RunAboutDialog(HWND owner) {
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ABOUT), owner, AboutProc, 0);
}
