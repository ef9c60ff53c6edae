// A window that does nothing, under a real screen buffer in the benchmarks.
#pragma once

#include "view/cztvwwin.h"

class BenchNullWindow : public CZtTVwWin {
public:
    void Invalidate(int, int, int, int) override {}
    void InvalidateAll() override {}
    void PaintNow() override {}
    void ScrollRowsUp(int, int) override {}
    void ShiftCells(int, int, int) override {}
    int IsMinimised() override { return 0; }
    int HasFocus() override { return 1; }
    void PlaceCaret(int, int) override {}
    void ShowCaret(int) override {}
    void MakeCaret(int) override {}
    void SetWindowTitle(const char*) override {}
    int ShowMessageBox(const char*, const char*, unsigned) override { return 1; }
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
        if (out) *out = 0;
    }
};
