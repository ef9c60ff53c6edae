// The test driver's dialog steps: a dialog of the program found by its title,
// then its controls read, typed into, and pressed as a user presses them.
//
//   dlg TITLE                    a dialog of the program with exactly this title is shown (within 5 s);
//                                the steps below work on it
//   dlg-expect-text ID TEXT      the control's text is TEXT (within 5 s)
//   dlg-expect-prefix ID TEXT    the control's text begins with TEXT (within 5 s)
//   dlg-expect-list ID A|B|...   the combo box's list holds exactly these entries in this order ("" for none)
//   dlg-set-text ID TEXT         the control's text becomes TEXT
//   dlg-select ID TEXT           the combo box's entry TEXT is selected, and the dialog told, as when
//                                the user picks it
//   dlg-expect-focus ID          the keyboard focus is in the control (within 5 s)
//   dlg-enter                    the Enter key pressed and released in the control that has the focus
//   dlg-click ID                 the button clicked (pressed and released, which gives it the focus)
//   dlg-expect-closed            the dialog is gone (within 5 s)
//   dlg-expect-centred           the dialog's centre is over the main window's centre
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "driver.h"

namespace {
HWND Dialog = nullptr;

HWND Control(int id) {
    if (!Dialog) DriverFail("no dialog chosen (dlg TITLE)");
    HWND control = GetDlgItem(Dialog, id);
    if (!control) DriverFail("the dialog has no control " + std::to_string(id));
    return control;
}

// The text through the control's own WM_GETTEXT (the system carries it
// across processes), so edit fields and combo boxes give what they show.
std::string TextOf(HWND control) {
    char text[512] = {};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        5000, &ignored);
    return text;
}

// The entries through the wide messages: the system carries those across
// processes with their text (the narrow CB_GETLBTEXT came back cut).
std::string ListOf(HWND combo) {
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    if (count == CB_ERR) DriverFail("not a combo box");
    std::string list;
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t entry[512] = {};
        if (SendMessageW(combo, CB_GETLBTEXTLEN, i, 0) >= static_cast<LRESULT>(std::size(entry)))
            DriverFail("a list entry longer than 511 characters");
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry));
        char narrow[1024] = {};
        WideCharToMultiByte(CP_ACP, 0, entry, -1, narrow, sizeof narrow, nullptr, nullptr);
        if (i) list += '|';
        list += narrow;
    }
    return list;
}

void Choose(const char* title) {
    DriverWithin5s([&]() -> std::string {
        Dialog = DriverFindDialog(title);
        return Dialog ? "" : std::string("no dialog titled \"") + title + "\"";
    });
}

void ExpectFocus(int id) {
    HWND control = Control(id);
    const DWORD thread = GetWindowThreadProcessId(Dialog, nullptr);
    DriverWithin5s([&]() -> std::string {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (!GetGUIThreadInfo(thread, &info)) return "no thread information";
        if (info.hwndFocus && (info.hwndFocus == control || IsChild(control, info.hwndFocus))) return "";
        char cls[32] = {};
        GetClassNameA(info.hwndFocus, cls, sizeof cls);
        return "the focus is on control " + std::to_string(GetDlgCtrlID(info.hwndFocus)) + " (" + cls +
               "), not " + std::to_string(id);
    });
}

// The key's messages go to the control that has the focus, as the keyboard
// queues them; the dialog's own message loop makes Enter its OK command.
void PressEnter() {
    if (!Dialog) DriverFail("no dialog chosen (dlg TITLE)");
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(Dialog, nullptr), &info) || !info.hwndFocus)
        DriverFail("no control of the dialog has the focus");
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(VK_RETURN, 0)) << 16;
    PostMessageA(info.hwndFocus, WM_KEYDOWN, VK_RETURN, 1 | scan);
    PostMessageA(info.hwndFocus, WM_KEYUP, VK_RETURN, 1 | scan | (1u << 30) | (1u << 31));
}

void ExpectCentred() {
    RECT box, owner;
    if (!Dialog || !GetWindowRect(Dialog, &box) || !GetWindowRect(DriverMainWindow(), &owner))
        DriverFail("no dialog or main window to compare");
    const int dx = (box.left + box.right) / 2 - (owner.left + owner.right) / 2;
    const int dy = (box.top + box.bottom) / 2 - (owner.top + owner.bottom) / 2;
    if (std::abs(dx) > 1 || std::abs(dy) > 1)
        DriverFail("the dialog's centre is " + std::to_string(dx) + ", " + std::to_string(dy) +
                   " pixels off the main window's");
}
}  // namespace

int DialogStep(int argc, char** argv, int i) {
    const std::string step = argv[i];
    auto arg = [&](int n) -> const char* {
        if (i + n >= argc) DriverFail(step + ": missing argument");
        return argv[i + n];
    };
    if (step == "dlg") {
        Choose(arg(1));
        return 1;
    }
    if (step == "dlg-expect-text" || step == "dlg-expect-prefix") {
        HWND control = Control(std::atoi(arg(1)));
        const std::string want = DriverUnescape(arg(2));
        const bool prefix = step == "dlg-expect-prefix";
        DriverWithin5s([&]() -> std::string {
            const std::string got = TextOf(control);
            const bool ok = prefix ? got.compare(0, want.size(), want) == 0 : got == want;
            return ok ? "" : "control " + std::string(arg(1)) + " shows \"" + got + "\"";
        });
        return 2;
    }
    if (step == "dlg-expect-list") {
        const std::string got = ListOf(Control(std::atoi(arg(1))));
        if (got != DriverUnescape(arg(2))) DriverFail("the list holds \"" + got + "\"");
        return 2;
    }
    if (step == "dlg-set-text") {
        const std::string text = DriverUnescape(arg(2));
        SendMessageA(Control(std::atoi(arg(1))), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        return 2;
    }
    if (step == "dlg-select") {
        HWND combo = Control(std::atoi(arg(1)));
        const std::string want = DriverUnescape(arg(2));
        std::string list = ListOf(combo) + "|";
        int index = 0;
        for (std::size_t at = 0, bar; (bar = list.find('|', at)) != std::string::npos; at = bar + 1, ++index) {
            if (list.compare(at, bar - at, want) != 0) continue;
            SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
            PostMessageA(Dialog, WM_COMMAND, MAKEWPARAM(std::atoi(arg(1)), CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(combo));
            return 2;
        }
        DriverFail("the list holds no entry \"" + want + "\"");
    }
    if (step == "dlg-expect-focus") {
        ExpectFocus(std::atoi(arg(1)));
        return 1;
    }
    if (step == "dlg-enter") {
        PressEnter();
        return 0;
    }
    if (step == "dlg-click") {
        PostMessageA(Control(std::atoi(arg(1))), BM_CLICK, 0, 0);
        return 1;
    }
    if (step == "dlg-expect-closed") {
        HWND gone = Dialog;
        DriverWithin5s([&]() -> std::string { return IsWindow(gone) ? "the dialog is still open" : ""; });
        Dialog = nullptr;
        return 0;
    }
    if (step == "dlg-expect-centred") {
        ExpectCentred();
        return 0;
    }
    return -1;
}
