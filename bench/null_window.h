// A window that does nothing, under a real screen buffer in the benchmarks. It
// has the focus, so the caret is placed as in a window the user works in.
#pragma once

#include "view/cztnullwin.h"

class BenchNullWindow : public CZtTNullWin {
public:
    int HasFocus() override { return 1; }
    int ShowMessageBox(const char*, const char*, unsigned) override { return 1; }
};
