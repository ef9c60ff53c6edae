// The test driver's dialog steps: a message box of the program answered, and
// a dialog of the program found by its title, then its controls read, typed
// into, and pressed as a user presses them.
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "driver.h"

namespace {
HWND Dialog = nullptr;  // the dialog the last "dlg" step found

// A message box of the program (a dialog of its thread) that shows text.
bool ShowsText(HWND box, const std::string& text) {
    char shown[512] = {};
    HWND child = nullptr;
    while ((child = FindWindowExA(box, child, "Static", nullptr)) != nullptr) {
        GetWindowTextA(child, shown, sizeof shown);
        if (std::strstr(shown, text.c_str())) return true;
    }
    return false;
}

// Before the main window exists (a question at its creation) any dialog of
// the prefix qualifies.
void Dismiss(const char* const* arg) {
    const std::string text = DriverUnescape(arg[0]);
    HWND main = DriverMainWindowIfAny();
    const DWORD thread = main ? GetWindowThreadProcessId(main, nullptr) : 0;
    HWND box = nullptr;
    DriverWithin5s([&]() -> std::string {
        box = DriverFindWindow(thread, "#32770", [&](HWND w) { return ShowsText(w, text); });
        return box ? "" : "no message box saying \"" + text + "\"";
    });
    const int button = GetDlgItem(box, IDYES) ? IDYES : IDOK;
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
    for (int t = 0; t < 5000 && IsWindow(box); t += 20) Sleep(20);
}

// The same box answered with Esc (the key sent to the control with the
// keyboard focus, which the box's loop reads) or with its close box.
HWND FindBox(const std::string& text) {
    HWND main = DriverMainWindowIfAny();
    const DWORD thread = main ? GetWindowThreadProcessId(main, nullptr) : 0;
    HWND box = nullptr;
    DriverWithin5s([&]() -> std::string {
        box = DriverFindWindow(thread, "#32770", [&](HWND w) { return ShowsText(w, text); });
        return box ? "" : "no dialog saying \"" + text + "\"";
    });
    return box;
}

void DismissEsc(const char* const* arg) {
    HWND box = FindBox(DriverUnescape(arg[0]));
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &info);
    HWND focus = info.hwndFocus ? info.hwndFocus : box;
    PostMessageA(focus, WM_KEYDOWN, VK_ESCAPE, 1 | (MapVirtualKeyA(VK_ESCAPE, 0) << 16));
    PostMessageA(focus, WM_KEYUP, VK_ESCAPE, 1 | (MapVirtualKeyA(VK_ESCAPE, 0) << 16) | 0xC0000000u);
    for (int t = 0; t < 5000 && IsWindow(box); t += 20) Sleep(20);
    if (IsWindow(box)) DriverFail("Esc did not close the dialog");
}

void DismissClose(const char* const* arg) {
    HWND box = FindBox(DriverUnescape(arg[0]));
    PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0);
    for (int t = 0; t < 5000 && IsWindow(box); t += 20) Sleep(20);
    if (IsWindow(box)) DriverFail("the close box did not close the dialog");
}

// The dialog a start without a host opens (Connect, or Socket Connect for
// the plain-socket method) cancelled, as the user who does not connect yet.
void CancelStartDialog(const char* const*) {
    const DWORD thread = GetWindowThreadProcessId(DriverMainWindow(), nullptr);
    HWND dialog = nullptr;
    DriverWithin5s([&]() -> std::string {
        dialog = DriverFindWindow(thread, "#32770", [&](HWND w) {
            char shown[256] = {};
            GetWindowTextA(w, shown, sizeof shown);
            return (std::strcmp(shown, "Connect") == 0 || std::strcmp(shown, "Socket Connect") == 0) &&
                   IsWindowVisible(w);
        });
        return dialog ? "" : "no Connect or Socket Connect dialog at the start";
    });
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    for (int t = 0; t < 5000 && IsWindow(dialog); t += 20) Sleep(20);
    if (IsWindow(dialog)) DriverFail("the start's dialog did not close on Cancel");
}

void Choose(const char* const* arg) {
    const char* title = arg[0];
    const DWORD thread = GetWindowThreadProcessId(DriverMainWindow(), nullptr);
    DriverWithin5s([&]() -> std::string {
        Dialog = DriverFindWindow(thread, "#32770", [&](HWND w) {
            char shown[256] = {};
            GetWindowTextA(w, shown, sizeof shown);
            return std::strcmp(shown, title) == 0 && IsWindowVisible(w);
        });
        return Dialog ? "" : std::string("no dialog titled \"") + title + "\"";
    });
}

HWND ChosenDialog() {
    if (!Dialog) DriverFail("no dialog chosen (dlg TITLE)");
    if (!IsWindow(Dialog)) DriverFail("no dialog open");
    return Dialog;
}

HWND Control(const char* id) {
    HWND control = GetDlgItem(ChosenDialog(), DriverNumber(id));
    if (!control) DriverFail("the dialog has no control " + std::to_string(DriverNumber(id)));
    return control;
}

// A message the dialog's thread has handled when the call returns (or after
// 5 s, when it is still busy).
LRESULT SendWithin5s(HWND to, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(to, message, wParam, lParam, SMTO_NORMAL, 5000, &result);
    return static_cast<LRESULT>(result);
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

void ExpectControlText(const char* const* arg, bool prefix) {
    HWND control = Control(arg[0]);
    const std::string want = DriverUnescape(arg[1]);
    DriverWithin5s([&]() -> std::string {
        const std::string got = TextOf(control);
        const bool ok = prefix ? got.compare(0, want.size(), want) == 0 : got == want;
        return ok ? "" : "control " + std::string(arg[0]) + " shows \"" + got + "\"";
    });
}

void ExpectText(const char* const* arg) {
    ExpectControlText(arg, false);
}

void ExpectPrefix(const char* const* arg) {
    ExpectControlText(arg, true);
}

void ExpectList(const char* const* arg) {
    const std::string got = ListOf(Control(arg[0]));
    if (got != DriverUnescape(arg[1])) DriverFail("the list holds \"" + got + "\"");
}

// A list box's entries through the wide messages, joined with "|".
std::string ListBoxOf(HWND list) {
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    if (count == LB_ERR) DriverFail("not a list box");
    std::string entries;
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t entry[512] = {};
        if (SendMessageW(list, LB_GETTEXTLEN, i, 0) >= static_cast<LRESULT>(std::size(entry)))
            DriverFail("a list entry longer than 511 characters");
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(entry));
        char narrow[1024] = {};
        WideCharToMultiByte(CP_ACP, 0, entry, -1, narrow, sizeof narrow, nullptr, nullptr);
        if (i) entries += '|';
        entries += narrow;
    }
    return entries;
}

void ExpectListBox(const char* const* arg) {
    HWND list = Control(arg[0]);
    const std::string want = DriverUnescape(arg[1]);
    DriverWithin5s([&]() -> std::string {
        const std::string got = ListBoxOf(list);
        return got == want ? "" : "the list box holds \"" + got + "\"";
    });
}

// Entry INDEX selected, as a click on it selects it.
void SelectListBox(const char* const* arg) {
    HWND list = Control(arg[0]);
    if (SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(DriverNumber(arg[1])), 0) == LB_ERR)
        DriverFail("the list box has no entry " + std::string(arg[1]));
    SendWithin5s(Dialog, WM_COMMAND, MAKEWPARAM(DriverNumber(arg[0]), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

void ExpectRadio(const char* const* arg) {
    HWND button = Control(arg[0]);
    const int id = DriverNumber(arg[0]), want = DriverNumber(arg[1]);
    DriverWithin5s([&]() -> std::string {
        const int checked = SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
        return checked == want
                   ? ""
                   : "radio button " + std::to_string(id) + (checked ? " is" : " is not") + " checked";
    });
}

void ExpectFocus(const char* const* arg) {
    HWND control = Control(arg[0]);
    const DWORD thread = GetWindowThreadProcessId(Dialog, nullptr);
    DriverWithin5s([&]() -> std::string {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (!GetGUIThreadInfo(thread, &info)) return "no thread information";
        if (info.hwndFocus && (info.hwndFocus == control || IsChild(control, info.hwndFocus))) return "";
        char cls[32] = {};
        GetClassNameA(info.hwndFocus, cls, sizeof cls);
        return "the focus is on control " + std::to_string(GetDlgCtrlID(info.hwndFocus)) + " (" + cls +
               "), not " + std::to_string(DriverNumber(arg[0]));
    });
}

void ExpectCentred(const char* const*) {
    RECT box, owner;
    if (!Dialog || !GetWindowRect(Dialog, &box) || !GetWindowRect(DriverMainWindow(), &owner))
        DriverFail("no dialog or main window to compare");
    const int dx = (box.left + box.right) / 2 - (owner.left + owner.right) / 2;
    const int dy = (box.top + box.bottom) / 2 - (owner.top + owner.bottom) / 2;
    if (std::abs(dx) > 1 || std::abs(dy) > 1)
        DriverFail("the dialog's centre is " + std::to_string(dx) + ", " + std::to_string(dy) +
                   " pixels off the main window's");
}

void ExpectClosed(const char* const*) {
    HWND gone = Dialog;
    DriverWithin5s([&]() -> std::string { return IsWindow(gone) ? "the dialog is still open" : ""; });
    Dialog = nullptr;
}

void SetText(const char* const* arg) {
    HWND control = Control(arg[0]);
    const std::string text = DriverUnescape(arg[1]);
    SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The entry selected and the dialog told before the step ends, as the combo
// box tells it when the user picks the entry.
void Select(const char* const* arg) {
    HWND combo = Control(arg[0]);
    const std::string want = DriverUnescape(arg[1]);
    const std::string list = ListOf(combo) + "|";
    int index = 0;
    for (std::size_t at = 0, bar; (bar = list.find('|', at)) != std::string::npos; at = bar + 1, ++index) {
        if (list.compare(at, bar - at, want) != 0) continue;
        SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendWithin5s(Dialog, WM_COMMAND, MAKEWPARAM(DriverNumber(arg[0]), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
        return;
    }
    DriverFail("the list holds no entry \"" + want + "\"");
}

// The click is a sent message, so that what the next steps ask the program
// comes after it. A message sent behind it to the same thread is answered
// once the click has been handled, or as soon as what the click started waits
// for input (the message loop of a box it opened answers it). A real click
// brings more input after it: a modal loop that waits for a message to see
// that its dialog ended gets one.
void Click(const char* const* arg) {
    HWND button = Control(arg[0]);
    HWND dialog = Dialog;
    SendNotifyMessageA(button, BM_CLICK, 0, 0);
    SendWithin5s(DriverMainWindow(), WM_NULL, 0, 0);
    PostMessageA(dialog, WM_NULL, 0, 0);
}

void ClickCell(const char* const* arg) {
    HWND item = Control(arg[0]);
    const int n = DriverNumber(arg[1]), cols = DriverNumber(arg[2]), rows = DriverNumber(arg[3]);
    if (cols <= 0 || rows <= 0 || n < 0 || n >= cols * rows) DriverFail("dlg-click-cell: no such cell");
    RECT r;
    GetClientRect(item, &r);
    POINT p{(2 * (n % cols) + 1) * r.right / (2 * cols), (2 * (n / cols) + 1) * r.bottom / (2 * rows)};
    MapWindowPoints(item, Dialog, &p, 1);
    const LPARAM at = MAKELPARAM(p.x, p.y);
    SendWithin5s(Dialog, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendWithin5s(Dialog, WM_LBUTTONUP, 0, at);
}

// The key's messages go to the control that has the focus, as the keyboard
// queues them; the dialog's own message loop makes Enter its default
// button's command and Esc its Cancel.
void PressInDialog(UINT key) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(ChosenDialog(), nullptr), &info) || !info.hwndFocus)
        DriverFail("no control of the dialog has the focus");
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(key, 0)) << 16;
    PostMessageA(info.hwndFocus, WM_KEYDOWN, key, 1 | scan);
    PostMessageA(info.hwndFocus, WM_KEYUP, key, 1 | scan | (1u << 30) | (1u << 31));
}

void Enter(const char* const*) {
    PressInDialog(VK_RETURN);
}

void Escape(const char* const*) {
    PressInDialog(VK_ESCAPE);
}

// The close box: the system menu's Close, as a click on the box sends it.
void CloseBox(const char* const*) {
    PostMessageA(ChosenDialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
}

const DriverStep Steps[] = {
    {"dismiss", 1, Dismiss},
    {"dismiss-esc", 1, DismissEsc},
    {"dismiss-close", 1, DismissClose},
    {"cancel-start-dialog", 0, CancelStartDialog},
    {"dlg", 1, Choose},
    {"dlg-expect-text", 2, ExpectText},
    {"dlg-expect-prefix", 2, ExpectPrefix},
    {"dlg-expect-list", 2, ExpectList},
    {"dlg-expect-radio", 2, ExpectRadio},
    {"dlg-expect-focus", 1, ExpectFocus},
    {"dlg-expect-centred", 0, ExpectCentred},
    {"dlg-expect-closed", 0, ExpectClosed},
    {"dlg-set-text", 2, SetText},
    {"dlg-select", 2, Select},
    {"dlg-click", 1, Click},
    {"dlg-click-cell", 4, ClickCell},
    {"dlg-enter", 0, Enter},
    {"dlg-escape", 0, Escape},
    {"dlg-close-box", 0, CloseBox},
    {"dlg-expect-listbox", 2, ExpectListBox},
    {"dlg-select-listbox", 2, SelectListBox},
};
}  // namespace

extern const DriverStepList DriverDialogSteps = {Steps, sizeof Steps / sizeof Steps[0]};
