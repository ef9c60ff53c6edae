// The main window's closes: the exit question while connected, the closes
// that are not asked, the end of the session (app/window_close.h).
#include "app/window_close.h"

#include "app/held_close.h"
#include "app/main_window.h"
#include "control/exit_question.h"
#include "control/win32/cztwctl.h"
#include "dialogs/resource_ids.h"
#include "view/win32/cztwvw.h"

namespace {
constexpr const char* Caption = "ZevAzIdoz";
bool Asking = false;  // the exit question is open

// Whether the close goes on: not when the user answers No while connected
// (or the box is closed, which is its No); no question otherwise. A box
// that could not be shown at all does not keep the window from closing.
bool Confirmed() {
    MainWindowState& state = MainState();
    if (!state.Controller || !state.View || !state.Controller->IsConnected()) return true;
    char question[ExitQuestionSize];
    ExitQuestion(*state.Controller, question, sizeof question);
    Asking = true;
    const int answer = state.View->ShowMessage(question, Caption, MB_YESNO | MB_ICONQUESTION);
    Asking = false;
    return answer != IDNO && answer != IDCANCEL;
}
}  // namespace

LRESULT OnCloseRequest(HWND window, WPARAM wParam) {
    if (IsCloseHeld()) {  // decided already: the dialogs are asked again to end
        EndOpenDialogs(window);
        return 0;
    }
    if (wParam != CLOSE_UNASKED) {
        if (Asking) return 0;  // the open question decides
        if (!Confirmed()) return 0;
        // A close without a question (the automation's) may have come while
        // the question was open, and is held already.
        if (IsCloseHeld()) return 0;
    }
    HoldClose(window);
    return 0;
}

LRESULT OnQueryEndSession(HWND) {
    return TRUE;
}

LRESULT OnEndSession(HWND window, WPARAM wParam) {
    if (wParam && !IsCloseHeld()) HoldClose(window);
    return 0;
}
