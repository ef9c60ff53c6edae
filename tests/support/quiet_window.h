// A window that shows nothing: where a test runs the real screen buffer and
// looks at its cells, not at what a window would draw. It counts the beeps and
// keeps the last message box, which it answers with OK.
#pragma once

#include <string>

#include "view/cztnullwin.h"

class QuietWindow : public CZtTNullWin {
public:
    void SetWindowTitle(const char* text) override { Title = text ? text : ""; }
    int ShowMessageBox(const char* text, const char* caption, unsigned) override {
        LastMessage = std::string(caption ? caption : "") + ": " + (text ? text : "");
        ++Messages;
        return 1;
    }
    void SimpleBeep() override { ++Beeps; }

    int Beeps = 0;
    int Messages = 0;
    std::string LastMessage;
    std::string Title;
};
