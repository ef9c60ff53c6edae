// CZtTNullWin: a window that shows nothing and asks nothing. The screen buffer
// uses one when its creator gives no window (so its hot path needs no null
// checks); the windows of the native tools (the headless terminal's and
// davorede-tty's), the fuzz target's, the tests' and the benchmarks' derive
// from it and override only what they do or look at.
#pragma once

#include "view/cztvwwin.h"

class CZtTNullWin : public CZtTVwWin {
public:
    void Invalidate(int, int, int, int) override {}
    void InvalidateAll() override {}
    void ScrollRowsUp(int, int) override {}
    void ShiftCells(int, int, int) override {}
    void PlaceCaret(int, int) override {}
    void ShowCaret(int) override {}
    void MakeCaret(int) override {}
    void SetWindowTitle(const char*) override {}
    int ShowMessageBox(const char*, const char*, unsigned) override { return 0; }
    void SimpleBeep() override {}
    void AddRecentHost(const char*) override {}
    const char* BrowseFile(const char*) override { return ""; }
    void OpenProgress() override {}
    void SetProgressRange(int, int) override {}
    void StepProgress() override {}
    void CloseProgress() override {}
    void OpenInputBox(int, int, int, int, const char*) override {}
    void WritePoleDisplay(const char*) override {}
    void GetProductVersion(char* out) override {
        if (out) out[0] = 0;
    }
};
