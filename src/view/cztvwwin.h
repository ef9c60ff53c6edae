// CZtTVwWin: the narrow side of the view, what the screen buffer asks of the
// window that shows it. The buffer keeps every cell, the cursor and the modes;
// the window only paints, moves pixels, keeps the caret and talks to the user.
//
// Three implementations: the Windows view (GDI), the headless window of the
// native tools (no window; messages on standard error) and the recorder used by
// the tests and the fuzz target (one line per call).
//
// Rows given here are window rows: screen row r is shown at window row r + k,
// k being the scroll-back depth; the buffer does that mapping.
//
// The buffer does not ask whether the window has the focus or is minimised:
// the window tells it whenever that changes (CZtTScrBuf::SetWindowFocus and
// SetWindowMinimised), so that the hot path makes no call for it.
#pragma once

class CZtTVwWin {
public:
    virtual ~CZtTVwWin() = default;

    // Painting.
    virtual void Invalidate(int top, int left, int bottom, int right) = 0;  // rows top..bottom-1, cols
                                                                            // left..right-1
    virtual void InvalidateAll() = 0;                                       // the whole client area
    virtual void ScrollRowsUp(int top, int bottom) = 0;  // window rows top+1..bottom-1 move up one; the freed
                                                         // row is to be painted
    virtual void ShiftCells(int row, int col, int count) = 0;  // pixels of window row from col to column 80
                                                               // move count cells (negative: left)
    // A window paints what it is asked at once, or keeps its repaints and
    // pixel moves and does them later (the Windows view does them once a
    // received block has been handled) with every repaint asked before a move
    // moved with it: what it shows then is what doing each at once would have
    // shown. Either way no repaint is pending when the buffer moves pixels, so
    // the buffer never has to ask for one first.

    // The caret.
    virtual void PlaceCaret(int row, int col) = 0;  // window row and column
    virtual void ShowCaret(int show) = 0;           // 0 hides, non-zero shows
    virtual void MakeCaret(int line) = 0;  // 0 a block cell, 1 a one-pixel line; placed at the caret cell and
                                           // shown

    // The user.
    virtual void SetWindowTitle(const char* text) = 0;  // the whole title text
    virtual int ShowMessageBox(const char* text, const char* caption, unsigned type) = 0;
    virtual void SimpleBeep() = 0;
    virtual void AddRecentHost(const char* host) = 0;  // top of the recently-used list and its menu items

    // Local services of the host-driven commands.
    virtual const char* BrowseFile(const char* pattern) = 0;  // chosen path, or "" when cancelled
    virtual void OpenProgress() = 0;
    virtual void SetProgressRange(int low, int high) = 0;
    virtual void StepProgress() = 0;
    virtual void CloseProgress() = 0;
    virtual void OpenInputBox(int row, int col, int width, int height, const char* text) = 0;
    virtual void WritePoleDisplay(const char* text) = 0;
    virtual void GetProductVersion(char* out) = 0;  // "" when there is none
};

// The product version the version resource of the Windows program carries and
// the native tools report.
inline constexpr const char kProductVersion[] = "4.0";
