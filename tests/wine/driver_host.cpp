// The test driver's steps for the host's input box: the edit child that the
// host's ESC F L puts over the screen, found, read, typed into and ended with
// Enter as a user does.
//
//   expect-input-box ROW COL WIDTH CW CH TEXT   an input box is shown (within 5 s) at the cell's
//                                      position (CW x CH pixel cells), WIDTH cells wide, with the
//                                      keyboard focus and the text TEXT
//   input-box-type TEXT                the box's text selected and TEXT typed over it (WM_CHAR
//                                      for each character, sent), then Enter (the CR character)
//   expect-no-input-box                no input box is shown (within 5 s)
//   expect-radio TITLE ID 0|1          in the program's dialog titled TITLE (shown within 5 s), the
//                                      radio button ID is unchecked (0) or checked (1)
#include <cstdlib>
#include <cstring>
#include <string>

#include "driver.h"

namespace {
HWND FindInputBox() {
    HWND child = nullptr;
    while ((child = FindWindowExA(DriverMainWindow(), child, "Edit", nullptr)) != nullptr) {
        if (IsWindowVisible(child)) return child;
    }
    return nullptr;
}
}  // namespace

int HostServiceStep(int argc, char** argv, int i) {
    const std::string step = argv[i];
    auto arg = [&](int n) -> const char* {
        if (i + n >= argc) DriverFail(step + ": missing argument");
        return argv[i + n];
    };
    if (step == "expect-input-box") {
        const int row = DriverNumber(arg(1)), col = DriverNumber(arg(2)), width = DriverNumber(arg(3));
        const int cw = DriverNumber(arg(4)), ch = DriverNumber(arg(5));
        const std::string text = DriverUnescape(arg(6));
        DriverWithin5s([&]() -> std::string {
            HWND box = FindInputBox();
            if (!box) return "no input box is shown";
            RECT r{};
            GetWindowRect(box, &r);
            POINT corner{r.left, r.top};
            ScreenToClient(DriverMainWindow(), &corner);
            char got[300] = {};
            // The control's own text: GetWindowText of another process's
            // window gives only its caption.
            SendMessageA(box, WM_GETTEXT, sizeof got, reinterpret_cast<LPARAM>(got));
            std::string why;
            if (corner.x != col * cw || corner.y != row * ch)
                why += "the box is at " + std::to_string(corner.x) + "," + std::to_string(corner.y) + ", not " +
                       std::to_string(col * cw) + "," + std::to_string(row * ch) + "; ";
            if (r.right - r.left != width * cw)
                why += "the box is " + std::to_string(r.right - r.left) + " pixels wide, not " +
                       std::to_string(width * cw) + "; ";
            if (text != got) why += std::string("the box holds \"") + got + "\"; ";
            DWORD thread = GetWindowThreadProcessId(box, nullptr);
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            if (!GetGUIThreadInfo(thread, &info) || info.hwndFocus != box) why += "the box has not the focus; ";
            return why;
        });
        return 6;
    }
    if (step == "input-box-type") {
        HWND box = nullptr;
        DriverWithin5s([&]() -> std::string { return (box = FindInputBox()) ? "" : "no input box is shown"; });
        SendMessageA(box, EM_SETSEL, 0, -1);
        for (unsigned char c : DriverUnescape(arg(1))) SendMessageA(box, WM_CHAR, c, 1);
        SendMessageA(box, WM_CHAR, '\r', 1);
        return 1;
    }
    if (step == "expect-radio") {
        const char* title = arg(1);
        const int id = DriverNumber(arg(2)), want = DriverNumber(arg(3));
        DriverWithin5s([&]() -> std::string {
            HWND found = DriverFindDialog(title);
            if (!found) return std::string("no dialog titled \"") + title + "\"";
            HWND button = GetDlgItem(found, id);
            if (!button) return "the dialog has no control " + std::to_string(id);
            const int checked = SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
            return checked == want ? "" : "radio button " + std::to_string(id) + (checked ? " is" : " is not") + " checked";
        });
        return 3;
    }
    if (step == "expect-no-input-box") {
        DriverWithin5s([]() -> std::string { return FindInputBox() ? "an input box is still shown" : ""; });
        return 0;
    }
    return -1;
}
