#include "headless/czthdlwin.h"

#include "control/czttctl.h"
#include "headless/choose_file.h"
#include "view/pole_display.h"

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
void CZtTHdlWin::InvalidateAll() {}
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

const char* CZtTHdlWin::BrowseFile(const char* pattern) {
    const char* chosen = ChosenFile();
    if (chosen[0])
        std::fprintf(stderr, "file dialog (%s): %s chosen\n", OrEmpty(pattern), chosen);
    else
        std::fprintf(stderr, "file dialog (%s): cancelled\n", OrEmpty(pattern));
    return chosen;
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
    if (!AnswerTo || !InputAnswer) return;
    // What the Windows box sends on Enter: at most 255 characters and CR.
    char answer[257];
    std::size_t n = std::strlen(InputAnswer);
    if (n > 255) n = 255;
    std::memcpy(answer, InputAnswer, n);
    answer[n] = '\r';
    std::fprintf(stderr, "input box: answered %.*s\n", static_cast<int>(n), answer);
    AnswerTo->SendToHost(answer, static_cast<int>(n + 1));
}

void CZtTHdlWin::WritePoleDisplay(const char* text) {
    std::fprintf(stderr, "pole display: %s\n", OrEmpty(text));
    WritePoleText(text);
}

void CZtTHdlWin::GetProductVersion(char* out) {
    if (out) std::memcpy(out, kProductVersion, sizeof kProductVersion);
}
