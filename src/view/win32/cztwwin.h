// CZtTWWin: the GDI side of the Windows view, the CZtTVwWin of the main
// window. It paints the screen buffer's lines into the client area by runs
// of equal attributes, keeps the colour cache, moves pixels when the buffer
// scrolls or shifts cells, owns the caret while the window has the focus,
// runs the vertical scroll bar over the 72 lines of history, and makes and
// highlights the mouse's text selection.
//
// It is the first base of CZtTWVw, so it exists before the buffer that it
// serves; the view attaches the buffer once both are built.
#pragma once

#include <windows.h>

#include "view/cztvwwin.h"
#include "view/pending_paint.h"
#include "view/selection.h"

class CZtTScrBuf;

class CZtTWWin : public CZtTVwWin, private PixelMoves {
public:
    CZtTWWin(HWND mainWindow);
    ~CZtTWWin() override;
    CZtTWWin(const CZtTWWin&) = delete;
    CZtTWWin& operator=(const CZtTWWin&) = delete;

    // --- CZtTVwWin ---
    void Invalidate(int top, int left, int bottom, int right) override;
    void InvalidateAll() override;
    void ScrollRowsUp(int top, int bottom) override;
    void ShiftCells(int row, int col, int count) override;
    void PlaceCaret(int row, int col) override;
    void ShowCaret(int show) override;
    void MakeCaret(int line) override;
    void SetWindowTitle(const char* text) override;
    int ShowMessageBox(const char* text, const char* caption, unsigned type) override;
    void SimpleBeep() override;
    const char* BrowseFile(const char* pattern) override;
    void OpenProgress() override;
    void SetProgressRange(int low, int high) override;
    void StepProgress() override;
    void CloseProgress() override;
    void OpenInputBox(int row, int col, int width, int height, const char* text) override;
    void WritePoleDisplay(const char* text) override;
    void GetProductVersion(char* out) override;

    // The repaints and pixel moves asked since the last paint, done now: the
    // pending move, then the cells to repaint drawn (or, InvalidateOnly, left
    // to the paint message that follows), and the caret at its last place.
    // The main window calls it when a message has been handled
    // (EndOfMessage), so once a received block; painting and anything that
    // reads or covers the window's pixels call it first.
    enum class FlushMode { EndOfMessage, Now, InvalidateOnly };
    void FlushPaint(FlushMode mode = FlushMode::EndOfMessage);
    static constexpr UINT_PTR FrameTimer = 2;  // the main window's timer of a held paint
    void OnFrameTimer();                       // WM_TIMER FrameTimer

    // --- The main window's messages ---
    void SetMainWindow(HWND window) { Wnd = window; }
    HWND GetMainWindow() const { return Wnd; }
    void OnPaint();                              // WM_PAINT
    void PaintInto(HDC dc, const RECT& area);    // WM_PRINTCLIENT, and the paint itself
    void OnFocusGained();                        // WM_SETFOCUS
    void OnFocusLost();                          // WM_KILLFOCUS
    void OnSizeChanged();                        // WM_SIZE: minimised or restored
    void OnVerticalScroll(int code, int thumb);  // WM_VSCROLL
    void OnMouseMove(int x, int y);              // the scroll bar's show/hide rule
    void OnMouseWheel(int delta);                // WM_MOUSEWHEEL: the history by the system's lines a notch
    void ReturnToLiveScreen();                   // the live screen shown (before input goes to the host)
    // The selection by the left mouse button (x, y: the messages' 16-bit
    // words): a press anchors it and captures the mouse, a move while the
    // button is held drags its end, the release keeps it; losing the capture
    // ends the drag as a release does.
    void OnLeftButtonDown(unsigned x, unsigned y);  // WM_LBUTTONDOWN
    void OnSelectionDrag(unsigned x, unsigned y);   // WM_MOUSEMOVE
    void OnLeftButtonUp();                          // WM_LBUTTONUP
    void OnCaptureLost();                           // WM_CAPTURECHANGED
    // A forward selection exists: Copy is offered.
    int HasSelection() const { return Sel.HasSelection(); }
    // Message 0x402, a colour chosen in the colour dialog: the buffer's colours and the
    // settings through ApplyDialogColour, with the colour cache of the
    // window's own device context as the colours last set for painting; the
    // chosen colour becomes that context's text or background colour.
    void OnColourChosen(unsigned colour);
    // Command 115: the font dialog, and the font it returns applied.
    void OnFontCommand();
    // A font from the font dialog: made with the terminal's forced fields
    // (OEM characters, fixed pitch, no face name), selected, the cell size
    // taken from it, the window sized for it and a block caret of the new size.
    void ApplyChosenFont(const LOGFONTA& chosen);

    int CellWidth() const { return Cw; }
    int CellHeight() const { return Ch; }
    int GetScrollPosition() const { return ScrollPos; }
    // Text outputs made by painting since the start (one per run drawn).
    unsigned long GetTextOutputs() const { return TextOutputs; }

protected:
    // The buffer painted from now on (the view itself, once built). It is told
    // the window's focus and minimised state at once, and then at every
    // change (WM_SETFOCUS, WM_KILLFOCUS, WM_SIZE): it never asks for them.
    void AttachBuffer(CZtTScrBuf* buffer);
    // The start-up font by the "Screen" setting, the cell size from it, and
    // the window's size and place for it.
    void ChooseFont(int large);
    void SizeWindow();
    // The scroll bar at the live screen and hidden.
    void ResetScrollBar();
    // After the user scrolled: the caret follows the cursor in the new place.
    virtual void FollowCursor() = 0;
    // The input box's text and CR, for the host in one send.
    virtual void SendInputText(const char* bytes, int length) = 0;
    const TextSelection& GetSelection() const { return Sel; }

private:
    // The input box (cztwwin_inputbox.cpp): its procedure before the edit
    // class's, and Enter in it.
    static LRESULT CALLBACK InputBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInputBoxEnter(HWND box);
    // The big screen's font for this display, or nullptr (cztwwin_font.cpp).
    HFONT CreateLargeFont();
    // Cw and Ch from the font selected in Dc.
    void TakeCellSize();
    // A chosen font's window: a client area of exactly the cells.
    void SizeWindowToCells();
    // PixelMoves: the pixels moved at once, without invalidation (the cells
    // to repaint are PendingPaint's).
    void MoveRowsUp(int top, int bottom, int count) override;
    void MoveCells(int row, int col, int count) override;
    // The first repaint or move after a flush: what the system already has
    // to repaint joins the pending cells, so that it moves with them.
    void StartBatch();
    void TakeSystemRepaints();
    void MovePixels(const RECT& area, int dx, int dy);
    int IsCaretOn() const;  // the caret is showing: the window has the focus and the host has not hidden it
    void SetCaretCell(int row, int col);

    void SelectColours(HDC dc, unsigned attr);
    void DrawRun(HDC dc, int windowRow, int col, const unsigned* cells, int count);
    void SyncScrollPosition();  // the bar's position from the buffer's depth
    void ScrollByOneRow(int down);
    void ScrollToPosition(int position);  // the bar, the depth, a whole repaint, the caret
    // The highlight is the selection's area inverted: inverting it again
    // removes it. Into dc, kept to clip when given; ToggleHighlight works on
    // the window's own context, around pixel moves and for the mouse.
    void InvertSelection(HDC dc, const RECT* clip);
    void ToggleHighlight();
    // The host changed what is selected: nothing is selected any more;
    // DropSelectionIn when those window cells hold some of it,
    // DropScrolledSelection when a region scroll moved its lines since it
    // was made.
    void DropSelection();
    void DropSelectionIn(int top, int left, int bottom, int right);
    void DropScrolledSelection();

    HWND Wnd;
    CZtTScrBuf* Buf = nullptr;
    HDC Dc = nullptr;      // the class's own device context, never released
    HFONT Font = nullptr;  // a created font, large or chosen (the stock font is not deleted)
    int Cw = 8;
    int Ch = 16;
    unsigned TextColour = 0;  // the colour cache: last colours set in Dc
    unsigned BackColour = 0;
    int HaveTextColour = 0;
    int HaveBackColour = 0;
    HDC CachedDc = nullptr;  // the cache belongs to this device context
    int ScrollPos = 72;
    int ScrollBarShown = 0;
    int WheelRemainder = 0;  // the wheel's rotation short of a notch
    unsigned long TextOutputs = 0;
    PendingPaint Pending;
    // Repaints or moves are pending: asked while handling this message, or
    // held over from an earlier one (fast scroll's frame).
    enum { ThisMessage = 1, Held = 2 };
    int Batching = 0;
    int CaretOffForDrawing = 0;  // the flush has hidden the caret
    int CaretPending = 0;        // PlaceCaret's cell, placed at the flush
    int PendingCaretRow = 0;
    int PendingCaretCol = 0;
    int CaretRowSet = -1;  // where the caret was put last
    int CaretColSet = -1;
    // Fast scroll paints at most once a frame.
    static constexpr DWORD FrameMs = 16;
    DWORD LastPaintTick = 0;
    int FrameTimerSet = 0;
    wchar_t Glyphs[256] = {};  // code page 437 meaning of each byte
    char BrowsePath[MAX_PATH] = {};
    TextSelection Sel;
    unsigned long SelectionRingTurns = 0;  // the buffer's region scrolls when the selection began
    int KeepSelection = 0;                 // the window's own whole repaint: the selection stays
    HWND Progress = nullptr;               // the progress window while it is open
};
