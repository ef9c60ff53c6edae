#include "tty/tty_window.h"

#include <cstdio>
#include <cstring>

#include "view/pole_display.h"

void PrintableText(const char* text, char* out, int size) {
    if (size <= 0) return;
    int n = 0;
    for (const char* p = text ? text : ""; *p && n < size - 1; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        out[n++] = c < 0x20 || c > 0x7E ? '?' : static_cast<char>(c);
    }
    out[n] = 0;
}

void TtyWindow::SetWindowTitle(const char* text) {
    PrintableText(text, Title, sizeof Title);
}

void TtyWindow::SetNote(const char* text) {
    PrintableText(text, Note, sizeof Note);
    Changed = 1;
}

int TtyWindow::ShowMessageBox(const char* text, const char* caption, unsigned) {
    // The note is cut to the bottom row; the last message is kept whole.
    char whole[MessageSize];
    if (PrintingOff && caption && std::strcmp(caption, "Printer Error") == 0)
        std::snprintf(whole, sizeof whole, "%s",
                      "The host prints: printing is off (start with -print-command CMD or -print-file FILE)");
    else
        std::snprintf(whole, sizeof whole, "%s: %s", caption ? caption : "", text ? text : "");
    SetNote(whole);
    PrintableText(whole, LastMessage, sizeof LastMessage);
    LastSaid = SayAtOnce;
    if (SayAtOnce) std::fprintf(stderr, "davorede-tty: %s\n", LastMessage);
    return 1;  // OK
}

const char* TtyWindow::BrowseFile(const char*) {
    SetNote("The host asked for a file: there is no file chooser here");
    return "";
}

void TtyWindow::OpenInputBox(int, int, int, int, const char* text) {
    PrintableText(text, InputPrompt, sizeof InputPrompt);
    InputOpen = 1;
    Changed = 1;
}

// The pole display's text goes to the serial port of the settings, as in
// the other front ends.
void TtyWindow::WritePoleDisplay(const char* text) {
    WritePoleText(text);
}

void TtyWindow::GetProductVersion(char* out) {
    if (out) std::memcpy(out, kProductVersion, sizeof kProductVersion);
}
