// The program request and the Host Permissions dialog: implementation
#include "dialogs/consent_dialogs.h"

#include "control/stored_consent.h"
#include "dialogs/center_on_owner.h"
#include "dialogs/removable_list.h"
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

// The stored permissions in order, so an entry's index is its place in the
// store.
bool PermissionEntryText(void*, int index, char* text, int size) {
    if (index >= HostPermissions::MaxEntries) return false;
    HostPermission entry;
    const int read = ReadHostPermission(index, &entry);
    if (read == 0) return false;
    PermissionText(entry, read, text, size);
    return true;
}

void RemovePermission(HWND, void*, int index) {
    RemoveHostPermission(index);
}
}  // namespace

int RunConsentDialog(HWND owner, const ConsentRequest& request) {
    const INT_PTR answer = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_CONSENT), owner,
                                           ConsentProc, reinterpret_cast<LPARAM>(&request));
    return answer == Consent::AllowOnce || answer == Consent::AllowAlways ? static_cast<int>(answer)
                                                                          : Consent::Deny;
}

void RunHostPermissionsDialog(HWND owner) {
    const RemovableList list{IDC_PERMISSIONS_LIST, IDC_PERMISSIONS_REMOVE, PermissionEntryText,
                             RemovePermission, nullptr};
    RunRemovableListDialog(owner, IDD_HOST_PERMISSIONS, list);
}
