#include "headless/czthdlwin.h"

#include <cstdio>
#include <cstring>

namespace {
const char* OrEmpty(const char* text) {
    return text ? text : "";
}
}  // namespace

// Nothing is drawn: the screen is printed from the buffer once the input has
// been read.
void CZtTHdlWin::Invalidate(int, int, int, int) {}
void CZtTHdlWin::ScrollRowsUp(int, int) {}
void CZtTHdlWin::ShiftCells(int, int, int) {}
void CZtTHdlWin::PlaceCaret(int, int) {}
void CZtTHdlWin::ShowCaret(int) {}
void CZtTHdlWin::MakeCaret(int) {}

// The title is kept (cut to the buffer) for whoever asks; nothing shows it.
void CZtTHdlWin::SetWindowTitle(const char* text) {
    std::snprintf(Title, sizeof Title, "%s", OrEmpty(text));
}

// A message box is one line on standard error, answered at once with OK (1).
int CZtTHdlWin::ShowMessageBox(const char* text, const char* caption, unsigned) {
    std::fprintf(stderr, "%s: %s\n", OrEmpty(caption), OrEmpty(text));
    return 1;
}

// There is no recently-used list without a menu.
void CZtTHdlWin::AddRecentHost(const char*) {}

// A path longer than the buffer is not cut (that would name another file):
// the choice is then cancelled.
void CZtTHdlWin::SetChosenFile(const char* path) {
    ChosenFile[0] = 0;
    if (path && std::strlen(path) < sizeof ChosenFile) std::snprintf(ChosenFile, sizeof ChosenFile, "%s", path);
}

const char* CZtTHdlWin::BrowseFile(const char* pattern) {
    if (ChosenFile[0]) {
        std::fprintf(stderr, "file dialog (%s): %s\n", OrEmpty(pattern), ChosenFile);
        return ChosenFile;
    }
    std::fprintf(stderr, "file dialog (%s): no file chosen\n", OrEmpty(pattern));
    return "";
}

void CZtTHdlWin::OpenProgress() {
    std::fputs("progress: open\n", stderr);
}

void CZtTHdlWin::SetProgressRange(int low, int high) {
    std::fprintf(stderr, "progress: range %d to %d\n", low, high);
}

void CZtTHdlWin::StepProgress() {
    std::fputs("progress: step\n", stderr);
}

void CZtTHdlWin::CloseProgress() {
    std::fputs("progress: close\n", stderr);
}

void CZtTHdlWin::OpenInputBox(int row, int col, int width, int height, const char* text) {
    std::fprintf(stderr, "input box: row %d col %d width %d height %d: %s\n", row, col, width, height,
                 OrEmpty(text));
}

void CZtTHdlWin::WritePoleDisplay(const char* text) {
    std::fprintf(stderr, "pole display: %s\n", OrEmpty(text));
}

void CZtTHdlWin::GetProductVersion(char* out) {
    if (out) std::memcpy(out, kProductVersion, sizeof kProductVersion);
}
