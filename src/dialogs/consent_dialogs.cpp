// The program request and the Host Permissions dialog: implementation
#include "dialogs/consent_dialogs.h"

#include "control/stored_consent.h"
#include "dialogs/center_on_owner.h"
#include "dialogs/resource_ids.h"
#include "settings/host_permissions.h"

namespace {
constexpr int TextSize = 1024;

// The request dialog ends with the answer itself: Allow once, Always, or
// Deny for Cancel (the Deny button, Esc, the close box).
INT_PTR CALLBACK ConsentProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* request = reinterpret_cast<const ConsentRequest*>(lParam);
        char text[TextSize];
        ConsentQuestion(*request, text, sizeof text);
        SetDlgItemTextA(dialog, IDC_CONSENT_QUESTION, text);
        ConsentCommandText(*request, text, sizeof text);
        SetDlgItemTextA(dialog, IDC_CONSENT_LINE, text);
        CenterOnOwner(dialog, GetWindow(dialog, GW_OWNER));
        // The focus on Deny: a stray key allows nothing.
        SetFocus(GetDlgItem(dialog, IDCANCEL));
        return FALSE;
    }
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
        case IDC_CONSENT_ONCE:
            EndDialog(dialog, Consent::AllowOnce);
            return TRUE;
        case IDC_CONSENT_ALWAYS:
            EndDialog(dialog, Consent::AllowAlways);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, Consent::Deny);
            return TRUE;
        default:
            return FALSE;
    }
}

void FillPermissions(HWND dialog, int select) {
    HWND list = GetDlgItem(dialog, IDC_PERMISSIONS_LIST);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    int widest = 0;
    HDC dc = GetDC(list);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(list, WM_GETFONT, 0, 0)));
    for (int i = 0; i < HostPermissions::MaxEntries; ++i) {
        HostPermission entry;
        const int read = ReadHostPermission(i, &entry);
        if (read == 0) break;
        char text[TextSize];
        PermissionText(entry, read, text, sizeof text);
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        SIZE extent{};
        if (GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent) && extent.cx > widest)
            widest = extent.cx;
    }
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    if (count > 0)
        SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(select < count ? select : count - 1), 0);
    EnableWindow(GetDlgItem(dialog, IDC_PERMISSIONS_REMOVE), count > 0);
}

// The list's entries are the stored ones in order, so an entry's index is
// its place in the store.
INT_PTR CALLBACK PermissionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        FillPermissions(dialog, 0);
        CenterOnOwner(dialog, GetWindow(dialog, GW_OWNER));
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
        case IDC_PERMISSIONS_REMOVE: {
            const LRESULT selected = SendDlgItemMessageA(dialog, IDC_PERMISSIONS_LIST, LB_GETCURSEL, 0, 0);
            if (selected == LB_ERR) return TRUE;
            RemoveHostPermission(static_cast<int>(selected));
            FillPermissions(dialog, static_cast<int>(selected));
            if (!IsWindowEnabled(GetDlgItem(dialog, IDC_PERMISSIONS_REMOVE)))
                SetFocus(GetDlgItem(dialog, IDOK));
            return TRUE;
        }
        case IDOK:
        case IDCANCEL:
            EndDialog(dialog, 1);
            return TRUE;
        default:
            return FALSE;
    }
}
}  // namespace

int RunConsentDialog(HWND owner, const ConsentRequest& request) {
    const INT_PTR answer = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_CONSENT), owner,
                                           ConsentProc, reinterpret_cast<LPARAM>(&request));
    return answer == Consent::AllowOnce || answer == Consent::AllowAlways ? static_cast<int>(answer)
                                                                          : Consent::Deny;
}

void RunHostPermissionsDialog(HWND owner) {
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_HOST_PERMISSIONS), owner, PermissionsProc,
                    0);
}
