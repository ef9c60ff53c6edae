// CZtTEw50: protect and write-protect modes, clearing the screen with the
// mode word, and the display format. A mode change takes effect at the
// ReturnToGround that ends the command.
#include "emulation/cztew50.h"
#include "view/cztvw.h"

void CZtTEw50::ProtectOn() {
    SetProtect();
    ReturnToGround();
}

void CZtTEw50::ProtectOff() {
    ClearProtect();
    ReturnToGround();
}

void CZtTEw50::WriteProtectOff() {
    ClearWriteProtect();
    ReturnToGround();
}

void CZtTEw50::WriteProtectOn() {
    SetWriteProtect();
    ReturnToGround();
}

// ESC *, ESC +: the screen blank, cursor home, and the mode word 0 (protect,
// write-protect and graphics bits off). The view's own write-protect mode is
// not changed here: characters written keep getting the protect attribute
// until ESC ( turns it off.
void CZtTEw50::ClearAll() {
    View->ClearScreen();
    ModeWord = 0;
    ReturnToGround();
}

// ESC x n: "0" clears as ESC *; "1" takes one more byte (the format, not
// used) and then clears; any other byte is ignored while the command waits
// for "0" or "1".
void CZtTEw50::DisplayFormat() {
    CurrentState = &CZtTEw50::DisplayFormatParam;
}

void CZtTEw50::DisplayFormatParam(unsigned char b) {
    if (b == '0') {
        ClearAll();
    } else if (b == '1') {
        CurrentState = &CZtTEw50::DisplayFormatExtra;
    }
}

void CZtTEw50::DisplayFormatExtra(unsigned char) {
    ClearAll();
}
