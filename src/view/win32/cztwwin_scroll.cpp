// CZtTWWin: the vertical scroll bar over the history. Position p (0..72)
// shows the scroll-back depth 72 - p; the buffer keeps the depth and may move
// it itself (its wrap and line feed rules), so the bar follows the buffer.
#include "view/cztscrbuf.h"
#include "view/win32/cztwwin.h"
#include "view/window_geometry.h"

void CZtTWWin::ResetScrollBar() {
    ScrollPos = ScrollMax;
    SetScrollRange(Wnd, SB_VERT, 0, ScrollMax, FALSE);
    SetScrollPos(Wnd, SB_VERT, ScrollPos, FALSE);
    ShowScrollBar(Wnd, SB_VERT, FALSE);
    ScrollBarShown = 0;
}

void CZtTWWin::SyncScrollPosition() {
    if (!Buf) return;
    const int pos = ScrollMax - Buf->GetScrollDepth();
    if (pos == ScrollPos) return;
    ScrollPos = pos;
    SetScrollPos(Wnd, SB_VERT, ScrollPos, ScrollBarShown);
}

// Line up (down = 1) or line down: the content moves one row and the exposed
// row is painted at once.
void CZtTWWin::ScrollByOneRow(int down) {
    RECT cells{0, 0, Screen::Cols * Cw, Screen::Rows * Ch};
    ScrollWindowEx(Wnd, 0, down ? Ch : -Ch, &cells, &cells, nullptr, nullptr, SW_INVALIDATE);
    UpdateWindow(Wnd);
}

void CZtTWWin::OnVerticalScroll(int code, int thumb) {
    if (!Buf) return;
    // What is pending is painted at the depth it was asked for, before the
    // depth changes and the pixels move.
    FlushPaint(FlushMode::Now);
    UpdateWindow(Wnd);
    SyncScrollPosition();
    const ScrollStep step = ScrollStepFor(code, ScrollPos, thumb);
    if (step.Beep) {
        MessageBeep(MB_OK);
        return;
    }
    switch (static_cast<ScrollCode>(code)) {
        case ScrollCode::LineUp:
        case ScrollCode::LineDown:
            ScrollPos = step.Position;
            SetScrollPos(Wnd, SB_VERT, ScrollPos, TRUE);
            Buf->SetScrollDepth(ScrollMax - ScrollPos);
            ScrollByOneRow(code == static_cast<int>(ScrollCode::LineUp));
            FollowCursor();
            break;
        case ScrollCode::ThumbPosition:
            if (!step.Moved) return;
            [[fallthrough]];
        case ScrollCode::PageUp:
        case ScrollCode::PageDown:
        case ScrollCode::Top:
        case ScrollCode::Bottom:
            ScrollPos = step.Position;
            SetScrollPos(Wnd, SB_VERT, ScrollPos, TRUE);
            Buf->SetScrollDepth(ScrollMax - ScrollPos);
            InvalidateRect(Wnd, nullptr, FALSE);
            FollowCursor();
            break;
        default:
            break;
    }
}

// The history shown from position p: the bar there, the buffer's depth for
// it, the whole window repainted, the caret following the cursor.
void CZtTWWin::ScrollToPosition(int position) {
    if (position == ScrollPos) return;
    ScrollPos = position;
    SetScrollPos(Wnd, SB_VERT, ScrollPos, TRUE);
    Buf->SetScrollDepth(ScrollMax - ScrollPos);
    InvalidateRect(Wnd, nullptr, FALSE);
    FollowCursor();
}

// The wheel's rows a notch are the system's setting (three by default); a
// wheel turned past either end stops there, without a beep.
void CZtTWWin::OnMouseWheel(int delta) {
    if (!Buf) return;
    UINT lines = 3;
    if (!SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) lines = 3;
    const int rows = WheelScrollRows(delta, &WheelRemainder, lines);
    if (!rows) return;
    FlushPaint(FlushMode::Now);
    UpdateWindow(Wnd);
    SyncScrollPosition();
    ScrollToPosition(WheelScrollPosition(ScrollPos, rows));
}

// Before a key, a typed character or a paste goes to the host: nothing when
// the live screen is shown already.
void CZtTWWin::ReturnToLiveScreen() {
    if (!Buf) return;
    SyncScrollPosition();
    if (ScrollPos == ScrollMax) return;
    FlushPaint(FlushMode::Now);
    UpdateWindow(Wnd);
    WheelRemainder = 0;
    ScrollToPosition(ScrollMax);
}

void CZtTWWin::OnMouseMove(int x, int y) {
    const int shown = ScrollBarShownFor(x, y, Cw, Ch);
    if (shown < 0 || shown == ScrollBarShown) return;
    ScrollBarShown = shown;
    ShowScrollBar(Wnd, SB_VERT, shown ? TRUE : FALSE);
}
