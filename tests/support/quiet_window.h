// A window that shows nothing: where a test runs the real screen buffer and
// looks at its cells, not at what a window would draw. It counts the beeps and
// keeps the last message box, which it answers with OK.
#pragma once

#include <string>

#include "view/cztvwwin.h"

class QuietWindow : public CZtTVwWin {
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
    void SetWindowTitle(const char* text) override { Title = text ? text : ""; }
    int ShowMessageBox(const char* text, const char* caption, unsigned) override {
        LastMessage = std::string(caption ? caption : "") + ": " + (text ? text : "");
        ++Messages;
        return 1;
    }
    void SimpleBeep() override { ++Beeps; }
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

    int Beeps = 0;
    int Messages = 0;
    std::string LastMessage;
    std::string Title;
};
