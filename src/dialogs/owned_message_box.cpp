// OwnedMessageBox: implementation. A hook of this thread's window events sees
// the box activated before it is first drawn, and moves it over its owner.
#include "dialogs/owned_message_box.h"

#include "dialogs/center_on_owner.h"

namespace {
// One box at a time is being opened on the one thread; a box opened from
// inside another's loop has its own hook, and puts back the one before.
HHOOK Hook = nullptr;
HWND Owner = nullptr;

LRESULT CALLBACK CentreOnActivate(int code, WPARAM wParam, LPARAM lParam) {
    HHOOK hook = Hook;
    if (code == HCBT_ACTIVATE && Hook) {
        HWND box = reinterpret_cast<HWND>(wParam);
        if (Owner && IsWindow(Owner) && IsWindowVisible(Owner) && !IsIconic(Owner)) CenterOnOwner(box, Owner);
        UnhookWindowsHookEx(Hook);
        Hook = nullptr;
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}
}  // namespace

int OwnedMessageBox(HWND owner, const char* text, const char* caption, unsigned type) {
    HHOOK outer = Hook;
    HWND outerOwner = Owner;
    Hook = owner ? SetWindowsHookExA(WH_CBT, CentreOnActivate, nullptr, GetCurrentThreadId()) : nullptr;
    Owner = owner;
    const int result = MessageBoxA(owner, text, caption, type);
    if (Hook) UnhookWindowsHookEx(Hook);  // the box never became active
    Hook = outer;
    Owner = outerOwner;
    return result;
}
