// A dialog of removable remembered entries: implementation.
#include "dialogs/removable_list.h"

#include "dialogs/center_on_owner.h"

namespace {
constexpr int LineSize = 1024;

// Fills the list, wide enough to scroll to the end of the longest line, and
// selects the entry at select (or the last one); Remove is enabled only
// while there is an entry to remove.
void FillList(HWND dialog, const RemovableList& entries, int select) {
    HWND list = GetDlgItem(dialog, entries.ListId);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    int widest = 0;
    HDC dc = GetDC(list);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(list, WM_GETFONT, 0, 0)));
    char text[LineSize];
    for (int i = 0; entries.EntryText(entries.Context, i, text, sizeof text); ++i) {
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
    EnableWindow(GetDlgItem(dialog, entries.RemoveId), count > 0);
}

INT_PTR CALLBACK RemovableListProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        FillList(dialog, *reinterpret_cast<const RemovableList*>(lParam), 0);
        CenterOnOwner(dialog, GetWindow(dialog, GW_OWNER));
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    const auto* entries = reinterpret_cast<const RemovableList*>(GetWindowLongPtrA(dialog, DWLP_USER));
    const int command = LOWORD(wParam);
    if (entries && command == entries->RemoveId) {
        const LRESULT selected = SendDlgItemMessageA(dialog, entries->ListId, LB_GETCURSEL, 0, 0);
        if (selected == LB_ERR) return TRUE;
        entries->Remove(dialog, entries->Context, static_cast<int>(selected));
        FillList(dialog, *entries, static_cast<int>(selected));
        // The last entry gone: the focus must not stay on a disabled button.
        if (!IsWindowEnabled(GetDlgItem(dialog, entries->RemoveId))) SetFocus(GetDlgItem(dialog, IDOK));
        return TRUE;
    }
    if (command == IDOK || command == IDCANCEL) {
        EndDialog(dialog, 1);
        return TRUE;
    }
    return FALSE;
}
}  // namespace

void RunRemovableListDialog(HWND owner, int dialogId, const RemovableList& list) {
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(dialogId), owner, RemovableListProc,
                    reinterpret_cast<LPARAM>(&list));
}
