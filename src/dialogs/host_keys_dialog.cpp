// The Host Keys dialog: implementation.
#include "dialogs/host_keys_dialog.h"

#include <cstdio>

#include "comms/known_hosts_list.h"
#include "comms/ssh_transport.h"
#include "control/win32/known_hosts_path.h"
#include "dialogs/center_on_owner.h"
#include "dialogs/resource_ids.h"

namespace {
constexpr int MaxShown = 1000;  // entries listed; a larger file shows its first ones

struct HostKeysState {
    char Path[MAX_PATH];
    SshTransport* Fingerprints;  // null: the keys are listed without them
};

void FillKeys(HWND dialog, const HostKeysState& state, int select) {
    HWND list = GetDlgItem(dialog, IDC_HOST_KEYS_LIST);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    int widest = 0;
    HDC dc = GetDC(list);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(list, WM_GETFONT, 0, 0)));
    static KnownHostEntry entry;  // 4 KiB of key: not on the dialog's stack
    for (int i = 0; i < MaxShown && ReadKnownHostEntry(state.Path, i, &entry); ++i) {
        char fingerprint[128] = "";
        if (!entry.Blob[0] || !state.Fingerprints ||
            !state.Fingerprints->Fingerprint(entry.Type, entry.Blob, fingerprint, sizeof fingerprint))
            std::snprintf(fingerprint, sizeof fingerprint, "(unreadable key)");
        char text[512];
        std::snprintf(text, sizeof text, "%s  %s  %s", entry.Hosts, entry.Type, fingerprint);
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
    EnableWindow(GetDlgItem(dialog, IDC_HOST_KEYS_REMOVE), count > 0);
}

// The list's entries are the file's key lines in order, so an entry's index
// is its place in the file.
INT_PTR CALLBACK HostKeysProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        FillKeys(dialog, *reinterpret_cast<HostKeysState*>(lParam), 0);
        CenterOnOwner(dialog, GetWindow(dialog, GW_OWNER));
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    auto* state = reinterpret_cast<HostKeysState*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (LOWORD(wParam)) {
        case IDC_HOST_KEYS_REMOVE: {
            const LRESULT selected = SendDlgItemMessageA(dialog, IDC_HOST_KEYS_LIST, LB_GETCURSEL, 0, 0);
            if (selected == LB_ERR || !state) return TRUE;
            if (!RemoveKnownHostEntry(state->Path, static_cast<int>(selected)))
                MessageBoxA(dialog,
                            "The key could not be removed: the file of host keys could not be written.",
                            "Host Keys", MB_ICONEXCLAMATION | MB_OK);
            FillKeys(dialog, *state, static_cast<int>(selected));
            if (!IsWindowEnabled(GetDlgItem(dialog, IDC_HOST_KEYS_REMOVE)))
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

void RunHostKeysDialog(HWND owner) {
    HostKeysState state{};
    SshKnownHostsPath(state.Path, sizeof state.Path);
    state.Fingerprints = NewSshTransport();
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_HOST_KEYS), owner, HostKeysProc,
                    reinterpret_cast<LPARAM>(&state));
    delete state.Fingerprints;
}
