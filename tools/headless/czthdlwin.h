// CZtTHdlWin: the window of the headless terminal, which has none. Painting
// and the caret do nothing; what a window would show the user (message boxes,
// dialogs, progress, the pole display) is said on standard error, so that a
// run can be read afterwards and its standard output stays the screen alone.
// It never starts a program and never prints.
#pragma once

#include "view/cztvwwin.h"

class CZtTHdlWin : public CZtTVwWin {
public:
    void Invalidate(int top, int left, int bottom, int right) override;
    void InvalidateAll() override {}
    void ScrollRowsUp(int top, int bottom) override;
    void ShiftCells(int row, int col, int count) override;

    void PlaceCaret(int row, int col) override;
    void ShowCaret(int show) override;
    void MakeCaret(int line) override;

    void SetWindowTitle(const char* text) override;
    int ShowMessageBox(const char* text, const char* caption, unsigned type) override;
    void SimpleBeep() override { ++Beeps; }
    void AddRecentHost(const char* host) override;

    const char* BrowseFile(const char* pattern) override;
    void OpenProgress() override;
    void SetProgressRange(int low, int high) override;
    void StepProgress() override;
    void CloseProgress() override;
    void OpenInputBox(int row, int col, int width, int height, const char* text) override;
    void WritePoleDisplay(const char* text) override;
    void GetProductVersion(char* out) override;

    const char* GetTitle() const { return Title; }
    int GetBeeps() const { return Beeps; }

private:
    static constexpr int TitleSize = 256;

    char Title[TitleSize] = {};
    int Beeps = 0;
};
