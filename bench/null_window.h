// A window that does nothing, under a real screen buffer in the benchmarks.
// The benchmarks tell the buffer that it has the focus
// (CZtTScrBuf::SetWindowFocus), so that the caret is placed as in a window the
// user works in.
#pragma once

#include "view/cztnullwin.h"

class BenchNullWindow : public CZtTNullWin {
public:
    int ShowMessageBox(const char*, const char*, unsigned) override { return 1; }
};
