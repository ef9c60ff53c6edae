// CZtTScrBuf: what the buffer only hands to its window or keeps for
// it: the title and the recently-used hosts, messages and the beep, the
// caret operations, the dialogs and services of the host-driven
// commands, the typing lock and the trace log of received bytes.
#include <cstdio>
#include <cstring>

#include "view/cztscrbuf.h"

namespace {
constexpr char TitlePrefix[] = "Velmora - ";
constexpr int TitleSize = 256;  // a longer title is cut
}  // namespace

// --- Title and hosts ---------------------------------------------------------

void CZtTScrBuf::SetTitle(const char* text) {
    char title[TitleSize];
    std::snprintf(title, sizeof title, "%s%s", TitlePrefix, text && *text ? text : "(None)");
    Window->SetWindowTitle(title);
}

void CZtTScrBuf::SetHostName(const char* host) {
    if (!host) host = "";
    if (std::strcmp(host, "backup") != 0 && std::strcmp(host, "local") != 0) Window->AddRecentHost(host);
    SetTitle(host);
}

// --- Messages ------------------------------------------------------------------

int CZtTScrBuf::ShowMessage(const char* text, const char* caption, unsigned type) {
    return Window->ShowMessageBox(text ? text : "", caption ? caption : "", type);
}

void CZtTScrBuf::Beep() {
    Window->SimpleBeep();
}

// --- The caret -----------------------------------------------------------------
// The caret exists only while the window has the focus, so the
// window's caret is touched only then; the hidden flag is kept in every case
// and tells a window that gains the focus whether to show its new caret.

void CZtTScrBuf::HideCursor() {
    if (CaretHidden) return;
    CaretHidden = 1;
    if (WindowFocus) Window->ShowCaret(0);
}

void CZtTScrBuf::ShowCursor() {
    if (!CaretHidden) return;
    CaretHidden = 0;
    if (WindowFocus) Window->ShowCaret(1);
}

// The new caret is put at the cursor's cell and shown (the hidden flag is not
// changed: only HideCursor and ShowCursor change it).
// When the cursor's cell is scrolled off the bottom of the window (its row plus
// the scroll-back depth is past window row 25), the caret keeps its last cell,
// as FollowCaret does: the caret never leaves the window.
void CZtTScrBuf::BlockCursor() {
    MoveCaretToCursorCell();
    if (WindowFocus) Window->MakeCaret(0);
}

void CZtTScrBuf::LineCursor() {
    MoveCaretToCursorCell();
    if (WindowFocus) Window->MakeCaret(1);
}

// --- Dialogs and services --------------------------------------------------------

// The window's text is copied: it stays valid until the next call.
const char* CZtTScrBuf::BrowseCsvFile() {
    const char* path = Window->BrowseFile("*.csv");
    std::snprintf(BrowsePath, sizeof BrowsePath, "%s", path ? path : "");
    return BrowsePath;
}

const char* CZtTScrBuf::BrowseXlsFile() {
    const char* path = Window->BrowseFile("*.xls");
    std::snprintf(BrowsePath, sizeof BrowsePath, "%s", path ? path : "");
    return BrowsePath;
}

void CZtTScrBuf::OpenProgress() {
    Window->OpenProgress();
}
void CZtTScrBuf::SetProgressRange(int low, int high) {
    Window->SetProgressRange(low, high);
}
void CZtTScrBuf::StepProgress() {
    Window->StepProgress();
}
void CZtTScrBuf::CloseProgress() {
    Window->CloseProgress();
}

void CZtTScrBuf::OpenInputBox(int row, int col, int width, int height, const char* text) {
    Window->OpenInputBox(row, col, width, height, text ? text : "");
}

void CZtTScrBuf::WritePoleDisplay(const char* text) {
    Window->WritePoleDisplay(text ? text : "");
}

void CZtTScrBuf::GetProductVersion(char* out) {
    if (out) Window->GetProductVersion(out);
}

void CZtTScrBuf::SetTypingLock(int lock) {
    TypingLock = lock;
}
int CZtTScrBuf::GetTypingLock() {
    return TypingLock;
}

// --- The trace log -------------------------------------------------------------

// Creates or truncates the file for binary writing. When it cannot be opened
// the trace stays off (IsTraceOn answers 0) and the caller tells the user.
int CZtTScrBuf::StartTrace(const char* path) {
    StopTrace();
    if (!path) return 0;
    TraceFile = std::fopen(path, "wb");
    return TraceFile ? 1 : 0;
}

void CZtTScrBuf::StopTrace() {
    if (TraceFile) std::fclose(TraceFile);
    TraceFile = nullptr;
}

int CZtTScrBuf::IsTraceOn() {
    return TraceFile ? 1 : 0;
}

void CZtTScrBuf::TraceByte(int ch) {
    if (!TraceFile) return;
    std::fputc(static_cast<unsigned char>(ch), TraceFile);
    std::fflush(TraceFile);
}
