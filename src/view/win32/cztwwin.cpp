// CZtTWWin: repaint requests, pixel moves, the caret, the title, messages,
// the beep, the file choice and the product version.
#include "view/win32/cztwwin.h"

#include <commdlg.h>

#include <cstdio>
#include <cstring>

#include "dialogs/owned_message_box.h"
#include "dialogs/transfer_dialogs.h"
#include "view/colour_settings.h"
#include "view/cztscrbuf.h"
#include "view/window_geometry.h"

CZtTWWin::CZtTWWin(HWND mainWindow) : Wnd(mainWindow) {
    // Each byte's meaning in code page 437: the line-drawing characters of
    // graphics mode draw as lines whatever OEM font the system has.
    char bytes[256];
    for (int i = 0; i < 256; ++i) bytes[i] = static_cast<char>(i);
    if (MultiByteToWideChar(437, 0, bytes, 256, Glyphs, 256) != 256) {
        for (int i = 0; i < 256; ++i) Glyphs[i] = static_cast<wchar_t>(i);
    }
    Glyphs[0] = L' ';
}

CZtTWWin::~CZtTWWin() {
    if (Progress && IsWindow(Progress)) DestroyWindow(Progress);
    if (Font) {
        if (Dc) SelectObject(Dc, GetStockObject(OEM_FIXED_FONT));
        DeleteObject(Font);
    }
}

// --- Repaint requests and pixel moves ------------------------------------------
// None of them reaches the window at once: each joins the pending repaints
// and moves (PendingPaint), and FlushPaint does them when the block of host
// bytes, or whatever message asked for them, has been handled. Each would
// otherwise be a round trip to the display per line.

// What the system has to repaint already (an expose, a change of size) joins
// the pending cells, so that it moves with them: at the first repaint or move
// after a flush, and again before a paint held over from an earlier message.
void CZtTWWin::TakeSystemRepaints() {
    HRGN waiting = CreateRectRgn(0, 0, 0, 0);
    if (!waiting) return;
    if (GetUpdateRgn(Wnd, waiting, FALSE) > NULLREGION) {
        RECT box;
        GetRgnBox(waiting, &box);
        Pending.Invalidate(box.top / Ch, box.left / Cw, (box.bottom + Ch - 1) / Ch,
                           (box.right + Cw - 1) / Cw);
        ValidateRgn(Wnd, waiting);
    }
    DeleteObject(waiting);
}

void CZtTWWin::StartBatch() {
    if (Batching == ThisMessage) return;
    Batching = ThisMessage;
    TakeSystemRepaints();
}

// The buffer's repaints and moves are changes of the cells (or of the rows
// shown): a selection they reach is dropped (DropSelection), but for those
// the window asks for itself (a colour or a font chosen).
void CZtTWWin::Invalidate(int top, int left, int bottom, int right) {
    DropSelectionIn(top, left, bottom, right);
    StartBatch();
    Pending.Invalidate(top, left, bottom, right);
}

void CZtTWWin::InvalidateAll() {
    if (Sel.IsShown() && !KeepSelection) DropSelection();
    StartBatch();
    Pending.InvalidateAll();
}

// Window rows top+1..bottom-1 move up one row; the row freed at the bottom is
// painted at the flush.
void CZtTWWin::ScrollRowsUp(int top, int bottom) {
    if (Sel.IsShown() && SelectionInScrolledLines(Sel.GetAnchor(), Sel.GetLength())) DropSelection();
    if (IsIconic(Wnd)) return;
    StartBatch();
    Pending.ScrollRowsUp(top, bottom, *this);
}

// The pixels of a row from col to the end of the 80 columns move count cells
// (right for a positive count); the freed cells are painted at the flush.
void CZtTWWin::ShiftCells(int row, int col, int count) {
    if (count != 0) DropSelectionIn(row, col, row + 1, Screen::Cols);
    if (IsIconic(Wnd) || count == 0) return;
    StartBatch();
    Pending.ShiftCells(row, col, count, *this);
}

// The pixels move within the window's own context; the caret, drawn over
// them by inversion, is hidden meanwhile (the flush has hidden it already),
// and so is the selection's highlight: it stays on its cells, not on the
// moved pixels.
void CZtTWWin::MovePixels(const RECT& area, int dx, int dy) {
    const int hide = !CaretOffForDrawing && IsCaretOn();
    if (hide) HideCaret(Wnd);
    ToggleHighlight();
    if (Dc)
        ScrollDC(Dc, dx, dy, &area, &area, nullptr, nullptr);
    else
        ScrollWindowEx(Wnd, dx, dy, &area, &area, nullptr, nullptr, 0);
    ToggleHighlight();
    if (hide) ::ShowCaret(Wnd);
}

void CZtTWWin::MoveRowsUp(int top, int bottom, int count) {
    MovePixels(RECT{0, top * Ch, Screen::Cols * Cw, bottom * Ch}, 0, -count * Ch);
}

void CZtTWWin::MoveCells(int row, int col, int count) {
    MovePixels(RECT{col * Cw, row * Ch, Screen::Cols * Cw, (row + 1) * Ch}, count * Cw, 0);
}

int CZtTWWin::IsCaretOn() const {
    return Buf && Buf->HasWindowFocus() && !Buf->IsCaretHidden();
}

// The masked cells are drawn straight into the window's own context, as the
// paint message would draw them; a paint message costs the system several
// round trips more per block. With fast scroll, a block that comes within a
// frame of the last paint leaves its repaints for the next one, or for the
// frame timer: the host's lines then go by at the display's pace instead of
// the network's, and the window has caught up a frame after the host stops.
void CZtTWWin::FlushPaint(FlushMode mode) {
    DropScrolledSelection();
    if (!Batching && !CaretPending) return;
    if (Batching && mode == FlushMode::EndOfMessage && Buf && Buf->IsFastScroll() &&
        GetTickCount() - LastPaintTick < FrameMs) {
        if (!FrameTimerSet) FrameTimerSet = SetTimer(Wnd, FrameTimer, FrameMs, nullptr) != 0;
        if (FrameTimerSet) {
            Batching = Held;
            return;
        }
    }
    const int draw = mode != FlushMode::InvalidateOnly && Dc && Buf && !IsIconic(Wnd);
    const int caretOff = Batching && IsCaretOn();
    if (caretOff) HideCaret(Wnd);
    CaretOffForDrawing = caretOff;
    if (Batching) {
        if (Batching == Held) TakeSystemRepaints();
        Batching = 0;
        // Fast scroll's deferred phase repaints nothing of what it changes;
        // at the end of a block the window still shows the buffer as it is.
        if (Buf && Buf->IsDeferredPaint()) Pending.InvalidateAll();
        Pending.MovePending(*this);
        if (draw) {
            Pending.TakeRectangles([this](int top, int left, int bottom, int right) {
                const RECT r{left * Cw, top * Ch, right * Cw, bottom * Ch};
                PaintInto(Dc, r);
            });
            SyncScrollPosition();
            LastPaintTick = GetTickCount();
        } else {
            Pending.TakeRectangles([this](int top, int left, int bottom, int right) {
                RECT r{left * Cw, top * Ch, right * Cw, bottom * Ch};
                InvalidateRect(Wnd, &r, FALSE);
            });
        }
    }
    if (CaretPending && mode != FlushMode::InvalidateOnly) {
        CaretPending = 0;
        if (PendingCaretRow != CaretRowSet || PendingCaretCol != CaretColSet) {
            CaretRowSet = PendingCaretRow;
            CaretColSet = PendingCaretCol;
            SetCaretPos(CaretColSet * Cw, CaretRowSet * Ch);
        }
    }
    CaretOffForDrawing = 0;
    if (caretOff) ::ShowCaret(Wnd);
}

void CZtTWWin::OnFrameTimer() {
    KillTimer(Wnd, FrameTimer);
    FrameTimerSet = 0;
    FlushPaint(FlushMode::Now);
}

// The caret's place, set at once (its creation, the paint): the flush then
// knows where it is.
void CZtTWWin::SetCaretCell(int row, int col) {
    CaretPending = 0;
    CaretRowSet = row;
    CaretColSet = col;
    SetCaretPos(col * Cw, row * Ch);
}

// --- The caret -------------------------------------------------------------------

// The caret goes to its cell once, at the flush, wherever the block moved it.
void CZtTWWin::PlaceCaret(int row, int col) {
    CaretPending = 1;
    PendingCaretRow = row;
    PendingCaretCol = col;
}

void CZtTWWin::ShowCaret(int show) {
    if (show)
        ::ShowCaret(Wnd);
    else
        HideCaret(Wnd);
}

void CZtTWWin::MakeCaret(int line) {
    CreateCaret(Wnd, nullptr, Cw, line ? 1 : Ch);
    if (Buf) SetCaretCell(Buf->GetCaretRow(), Buf->GetCaretCol());
    ::ShowCaret(Wnd);
}

// --- The window's state, told to the buffer --------------------------------------

void CZtTWWin::AttachBuffer(CZtTScrBuf* buffer) {
    Buf = buffer;
    if (!Buf) return;
    Buf->SetWindowFocus(GetFocus() == Wnd);
    Buf->SetWindowMinimised(IsIconic(Wnd));
}

void CZtTWWin::OnColourChosen(unsigned colour) {
    if (!Buf) return;
    // The cache speaks for the window's own context only.
    const int cached = Dc && CachedDc == Dc;
    PaintColours paint{cached && HaveTextColour, TextColour, cached && HaveBackColour, BackColour};
    KeepSelection = 1;  // the same text in other colours
    ApplyDialogColour(*Buf, colour, &paint);
    KeepSelection = 0;
    if (!Dc) return;
    if (paint.HaveText) SetTextColor(Dc, paint.Text);
    if (paint.HaveBack) SetBkColor(Dc, paint.Back);
    CachedDc = Dc;
    TextColour = paint.Text;
    BackColour = paint.Back;
    HaveTextColour = paint.HaveText;
    HaveBackColour = paint.HaveBack;
}

void CZtTWWin::OnFocusGained() {
    if (Buf) Buf->SetWindowFocus(1);
    MakeCaret(0);  // gaining the focus always makes a block caret
    if (Buf && Buf->IsCaretHidden()) HideCaret(Wnd);
}

void CZtTWWin::OnFocusLost() {
    if (Buf) Buf->SetWindowFocus(0);
    DestroyCaret();
}

// Minimised, restored or resized: whether the window is minimised now.
void CZtTWWin::OnSizeChanged() {
    if (Buf) Buf->SetWindowMinimised(IsIconic(Wnd));
}

// --- The user --------------------------------------------------------------------

void CZtTWWin::SetWindowTitle(const char* text) {
    SetWindowTextA(Wnd, text ? text : "");
}

int CZtTWWin::ShowMessageBox(const char* text, const char* caption, unsigned type) {
    FlushPaint(FlushMode::Now);  // the screen as it is under the box
    return OwnedMessageBox(Wnd, text, caption, type);
}

void CZtTWWin::SimpleBeep() {
    MessageBeep(0xFFFFFFFF);
}

// The "Open a File" chooser: the explorer-style Open dialog with a help
// button, its file-name field starting with the pattern ("*.csv"), so that
// the list shows those files, and room for 260 characters.
const char* CZtTWWin::BrowseFile(const char* pattern) {
    std::snprintf(BrowsePath, sizeof BrowsePath, "%s", pattern ? pattern : "");
    FlushPaint(FlushMode::Now);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = Wnd;
    ofn.lpstrTitle = "Open a File";
    ofn.lpstrFile = BrowsePath;
    ofn.nMaxFile = sizeof BrowsePath;
    ofn.Flags = OFN_EXPLORER | OFN_SHOWHELP | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetOpenFileNameA(&ofn)) BrowsePath[0] = 0;
    return BrowsePath;
}

// The progress window of the transfers (dialogs/progress_window.cpp): one
// at a time; opening it again replaces the one that is open.
void CZtTWWin::OpenProgress() {
    CloseProgress();
    FlushPaint(FlushMode::Now);
    Progress = OpenProgressWindow(Wnd);
}
void CZtTWWin::SetProgressRange(int low, int high) {
    SetProgressWindowRange(Progress, low, high);
}
void CZtTWWin::StepProgress() {
    StepProgressWindow(Progress);
}
void CZtTWWin::CloseProgress() {
    if (Progress) DestroyWindow(Progress);
    Progress = nullptr;
}

// The input box and the pole display: cztwwin_inputbox.cpp.

// "ProductVersion" from the program's own version resource, in the language
// and code page its translation table names (or the user's language with the
// Unicode code page when the table does not name exactly one).
void CZtTWWin::GetProductVersion(char* out) {
    out[0] = 0;
    char path[MAX_PATH];
    if (!GetModuleFileNameA(nullptr, path, sizeof path)) return;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    if (!size) return;
    static char block[4096];
    if (size > sizeof block || !GetFileVersionInfoA(path, 0, size, block)) return;
    char query[64];
    WORD* translation = nullptr;
    UINT length = 0;
    if (VerQueryValueA(block, "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                       &length) &&
        length == 2 * sizeof(WORD)) {
        std::snprintf(query, sizeof query, "\\StringFileInfo\\%02X%02X%02X%02X\\%s", HIBYTE(translation[0]),
                      LOBYTE(translation[0]), HIBYTE(translation[1]), LOBYTE(translation[1]),
                      "ProductVersion");
    } else {
        std::snprintf(query, sizeof query, "\\StringFileInfo\\%04X04B0\\%s", GetUserDefaultLangID(),
                      "ProductVersion");
    }
    char* value = nullptr;
    if (VerQueryValueA(block, query, reinterpret_cast<void**>(&value), &length) && value && length) {
        std::snprintf(out, 10, "%s", value);  // the callers' buffers hold ten bytes
    }
}
