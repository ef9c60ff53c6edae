// CZtTWWin: the text selection by the left mouse button, and its highlight by
// inversion that every paint and every pixel move keeps in place.
#include "view/cztscrbuf.h"
#include "view/win32/cztwwin.h"
#include "view/window_geometry.h"

namespace {
// The scroll bar's position for the buffer's depth: window row w shows entry
// position + w.
int PositionFor(const CZtTScrBuf* buf) {
    return ScrollMax - (buf ? buf->GetScrollDepth() : 0);
}
}  // namespace

void CZtTWWin::InvertSelection(HDC dc, const RECT* clip) {
    if (!dc || !Buf || !Sel.IsShown()) return;
    const SelectionArea a = SelectionAreaFor(Sel.GetAnchor(), Sel.GetLength(), PositionFor(Buf));
    CellRect cells[3];
    const int n = SelectionRects(a, cells);
    for (int i = 0; i < n; ++i) {
        RECT r{cells[i].Left * Cw, cells[i].Top * Ch, cells[i].Right * Cw, cells[i].Bottom * Ch};
        if (clip && !IntersectRect(&r, &r, clip)) continue;
        InvertRect(dc, &r);
    }
}

// The host changed or scrolled what is selected: the highlight goes from the
// pixels as they are now (every pending move keeps it on its cells) and
// nothing is selected; a drag going on ends.
void CZtTWWin::DropSelection() {
    ToggleHighlight();
    const int dragging = Sel.IsSelecting();
    Sel.Clear();
    if (dragging) {
        if (GetCapture() == Wnd) ReleaseCapture();
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    }
}

void CZtTWWin::DropSelectionIn(int top, int left, int bottom, int right) {
    if (Sel.IsShown() && Buf &&
        SelectionMeetsCells(Sel.GetAnchor(), Sel.GetLength(), PositionFor(Buf), top, left, bottom, right))
        DropSelection();
}

// A region scroll that the window was not told of (fast scroll's scrolls
// between its whole repaints) still moved the selected lines.
void CZtTWWin::DropScrolledSelection() {
    if (!Sel.IsShown() || !Buf || Buf->GetRingTurns() == SelectionRingTurns) return;
    if (SelectionInScrolledLines(Sel.GetAnchor(), Sel.GetLength())) DropSelection();
}

// On the window's own context, as the window shows it; nothing while it is
// minimised (the restore repaints it whole).
void CZtTWWin::ToggleHighlight() {
    if (!Dc || IsIconic(Wnd)) return;
    InvertSelection(Dc, nullptr);
}

void CZtTWWin::OnLeftButtonDown(unsigned x, unsigned y) {
    if (!Buf) return;
    ToggleHighlight();  // the old selection's highlight goes
    Sel.Begin(CellUnderPointer(x, y, PositionFor(Buf), Cw, Ch, 1));
    SelectionRingTurns = Buf->GetRingTurns();
    SetCapture(Wnd);
    SetCursor(LoadCursor(nullptr, IDC_IBEAM));
}

// While the button is held the mouse is captured, so positions outside the
// window arrive too; CellUnderPointer keeps them to the window's cells.
void CZtTWWin::OnSelectionDrag(unsigned x, unsigned y) {
    if (!Buf || !Sel.IsSelecting()) return;
    DropScrolledSelection();
    if (!Sel.IsSelecting()) return;
    const int cell = CellUnderPointer(x, y, PositionFor(Buf), Cw, Ch, 0);
    if (cell - Sel.GetAnchor() == Sel.GetLength()) return;
    ToggleHighlight();
    Sel.DragTo(cell);
    ToggleHighlight();
}

void CZtTWWin::OnLeftButtonUp() {
    if (!Sel.IsSelecting()) return;
    Sel.End();
    if (GetCapture() == Wnd) ReleaseCapture();
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

// Another window took the mouse (or the release above gave it back): the
// drag is over, the selection stays as it is.
void CZtTWWin::OnCaptureLost() {
    if (!Sel.IsSelecting()) return;
    Sel.End();
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}
