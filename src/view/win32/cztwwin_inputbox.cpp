// CZtTWWin: the input box the host opens over the screen (ESC F L), and the
// pole display's text handed to the serial port.
//
// The box is a child of the standard edit class with a thin border at the
// cell position, in the terminal's font, with the focus. Its messages pass
// through InputBoxProc first: the character message of CR reads the box's
// text (at most 255 characters), sends it and CR to the host in one send,
// and destroys the box; the CR is not passed on. The box stays until then.
#include <cstring>

#include "view/pole_display.h"
#include "view/win32/cztwwin.h"

namespace {
WNDPROC EditProcedure = nullptr;  // the edit class's own procedure, the same for every box
constexpr int InputTextMax = 255;
}  // namespace

LRESULT CALLBACK CZtTWWin::InputBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* owner = reinterpret_cast<CZtTWWin*>(GetWindowLongPtrA(box, GWLP_USERDATA));
    if (message == WM_CHAR && wParam == 0x0D && owner) {
        owner->OnInputBoxEnter(box);
        return 0;
    }
    return CallWindowProcA(EditProcedure, box, message, wParam, lParam);
}

void CZtTWWin::OnInputBoxEnter(HWND box) {
    char text[InputTextMax + 2];
    int n = GetWindowTextA(box, text, InputTextMax + 1);
    if (n < 0) n = 0;
    if (n > InputTextMax) n = InputTextMax;
    text[n] = '\r';
    // Unhooked first: nothing the send causes can reach the box again.
    SetWindowLongPtrA(box, GWLP_USERDATA, 0);
    SendInputText(text, n + 1);
    DestroyWindow(box);
    if (IsWindow(Wnd)) SetFocus(Wnd);
}

// The height asked for is in pixels; a box lower than one cell and its
// border would hide the text it holds, so it is made at least that high. The
// host's numbers are kept on the screen: the box starts within the 25 rows
// and 80 columns and is at most the screen's 80 columns and one wide.
void CZtTWWin::OpenInputBox(int row, int col, int width, int height, const char* text) {
    FlushPaint(FlushMode::Now);  // the screen as it is under the box
    auto clamp = [](int v, int low, int high) { return v < low ? low : v > high ? high : v; };
    row = clamp(row, 0, 24);
    col = clamp(col, 0, 79);
    width = clamp(width, 1, 81);
    const int minimum = Ch + 2 * GetSystemMetrics(SM_CYBORDER);
    height = clamp(height, minimum, 25 * Ch);
    HWND box = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, col * Cw, row * Ch,
                               width * Cw, height, Wnd, nullptr, GetModuleHandleA(nullptr), this);
    if (!box) return;
    SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(GetCurrentObject(Dc, OBJ_FONT)), 0);
    SetWindowLongPtrA(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (text && text[0]) SetWindowTextA(box, text);
    SetFocus(box);
    const WNDPROC previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&InputBoxProc)));
    if (!EditProcedure) EditProcedure = previous;
}

void CZtTWWin::WritePoleDisplay(const char* text) {
    WritePoleText(text);
}
