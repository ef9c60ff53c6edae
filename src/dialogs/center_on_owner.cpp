/*
 * Centres a dialog over its owner, treating each axis separately, and shifts it where it would
 * leave the work area.
 */
#include "dialogs/center_on_owner.h"

namespace {
// The start of a span of length size centred over [ownerStart, ownerStart +
// ownerSize), moved inside [low, high).
int Centred(int ownerStart, int ownerSize, int size, int low, int high) {
    // With an owner at 900, 400 wide, and a 200 wide dialog, start is 1000; if high is 1000, it
    // moves back to 800.
    int start = ownerStart + (ownerSize - size) / 2;
    if (start < low)
        start = low;
    else if (start + size > high)
        start = high - size;
    return start;
}
}  // namespace

void CenterOnOwner(HWND dialog, HWND owner) {
    RECT box, ownerRect, work;
    GetWindowRect(dialog, &box);
    // Without a usable owner the dialog stays where it is.
    if (!owner || !GetWindowRect(owner, &ownerRect)) return;
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) {
        // Falls back to the whole primary screen.
        work = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    const int left = Centred(ownerRect.left, ownerRect.right - ownerRect.left, width, work.left, work.right);
    const int top = Centred(ownerRect.top, ownerRect.bottom - ownerRect.top, height, work.top, work.bottom);
    SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
