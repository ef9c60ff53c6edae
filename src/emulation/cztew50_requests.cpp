// CZtTEw50: the host's requests that act on the workstation rather than the
// screen. ESC F K n: the typing lock.
#include "emulation/cztew50.h"
#include "view/cztvw.h"

// ESC F K n: n - "0" goes to the view's typing lock, so "0" unlocks the
// keyboard and any other byte locks typed characters out (keys still go).
void CZtTEw50::TypingLock() {
    CurrentState = &CZtTEw50::TypingLockParam;
}

void CZtTEw50::TypingLockParam(unsigned char b) {
    View->SetTypingLock(static_cast<int>(b) - '0');
    ReturnToGround();
}
