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
    if (a.Empty) return;
    RECT r{a.FirstCol * Cw, a.FirstRow * Ch, a.EndCol * Cw, (a.LastRow + 1) * Ch};
    if (clip && !IntersectRect(&r, &r, clip)) return;
    InvertRect(dc, &r);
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
    SetCapture(Wnd);
    SetCursor(LoadCursor(nullptr, IDC_IBEAM));
}

// While the button is held the mouse is captured, so positions outside the
// window arrive too; CellUnderPointer keeps them to the window's cells.
void CZtTWWin::OnSelectionDrag(unsigned x, unsigned y) {
    if (!Buf || !Sel.IsSelecting()) return;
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
