// CZtTHdlWin: the window of the headless terminal, which has none. Painting,
// the caret and the recently-used list do nothing (CZtTNullWin's: the screen
// is printed from the buffer once the input has been read); what a window
// would show the user (message boxes, dialogs, progress, the pole display) is
// said on standard error, so that a run can be read afterwards and its
// standard output stays the screen alone. It never prints. File choices
// answer --choose-file (choose_file.h); input boxes are answered when
// AnswerInputBoxes was given a text; the pole display's text goes to the
// configured serial port as in the Windows program.
#pragma once

#include "view/cztnullwin.h"

class CZtTCtl;

class CZtTHdlWin : public CZtTNullWin {
public:
    // Painting and the caret are this class's own empty functions, not
    // CZtTNullWin's: the screen buffer's calls guess a CZtTNullWin and skip
    // the call when the guess holds, and the headless terminal's instruction
    // counts are to measure the path the Windows program takes, a real call.
    void Invalidate(int top, int left, int bottom, int right) override;
    void InvalidateAll() override;
    void ScrollRowsUp(int top, int bottom) override;
    void ShiftCells(int row, int col, int count) override;
    void PlaceCaret(int row, int col) override;
    void ShowCaret(int show) override;
    void MakeCaret(int line) override;

    void SetWindowTitle(const char* text) override;
    int ShowMessageBox(const char* text, const char* caption, unsigned type) override;
    void SimpleBeep() override { ++Beeps; }

    const char* BrowseFile(const char* pattern) override;
    void OpenProgress() override;
    void SetProgressRange(int low, int high) override;
    void StepProgress() override;
    void CloseProgress() override;
    void OpenInputBox(int row, int col, int width, int height, const char* text) override;
    void WritePoleDisplay(const char* text) override;
    void GetProductVersion(char* out) override;

    // Every input box from now on: text typed in place of the box's own and
    // Enter, so that controller sends text and CR to the host in one send.
    void AnswerInputBoxes(CZtTCtl* controller, const char* text) {
        AnswerTo = controller;
        InputAnswer = text;
    }

    const char* GetTitle() const { return Title; }
    int GetBeeps() const { return Beeps; }

private:
    static constexpr int TitleSize = 256;

    char Title[TitleSize] = {};
    CZtTCtl* AnswerTo = nullptr;
    const char* InputAnswer = nullptr;
    int Beeps = 0;
};
