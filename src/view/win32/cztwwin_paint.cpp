// CZtTWWin: the font and cell size, the window's size, the colour cache and
// the paint by runs of equally attributed cells.
#include <cstring>

#include "view/cell_colours.h"
#include "view/cztscrbuf.h"
#include "view/win32/cztwwin.h"
#include "view/window_geometry.h"

void CZtTWWin::ChooseFont(int large) {
    Dc = GetDC(Wnd);  // CS_OWNDC: the window's own context, kept for its life
    HGDIOBJ chosen = GetStockObject(OEM_FIXED_FONT);
    if (large) {
        Font = CreateLargeFont();
        if (Font) chosen = Font;
    }
    SelectObject(Dc, chosen);
    TakeCellSize();
    SetBkMode(Dc, OPAQUE);
}

void CZtTWWin::TakeCellSize() {
    TEXTMETRICA tm{};
    if (GetTextMetricsA(Dc, &tm) && tm.tmAveCharWidth > 0 && tm.tmHeight > 0) {
        Cw = tm.tmAveCharWidth;
        Ch = tm.tmHeight + tm.tmExternalLeading;
    }
}

void CZtTWWin::SizeWindow() {
    const WindowSize size =
        WindowSizeFor(Cw, Ch, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    MoveWindow(Wnd, -2, 0, size.Width, size.Height, TRUE);
}

// The colour cache: a colour equal to the one last set in this device
// context is not set again.
void CZtTWWin::SelectColours(HDC dc, unsigned attr) {
    if (dc != CachedDc) {
        CachedDc = dc;
        HaveTextColour = HaveBackColour = 0;
    }
    const CellColours colours = ColoursForAttr(attr);
    if (!HaveTextColour || colours.Text != TextColour) {
        SetTextColor(dc, colours.Text);
        TextColour = colours.Text;
        HaveTextColour = 1;
    }
    if (!HaveBackColour || colours.Background != BackColour) {
        SetBkColor(dc, colours.Background);
        BackColour = colours.Background;
        HaveBackColour = 1;
    }
}

// One opaque text output for a run; the opaque rectangle covers exactly the
// run's cells.
void CZtTWWin::DrawRun(HDC dc, int windowRow, int col, const unsigned* cells, int count) {
    wchar_t text[Screen::Cols];
    for (int i = 0; i < count; ++i) text[i] = Glyphs[cells[i] & Cell::CharMask];
    RECT cellsRect{col * Cw, windowRow * Ch, (col + count) * Cw, (windowRow + 1) * Ch};
    ExtTextOutW(dc, col * Cw, windowRow * Ch, ETO_OPAQUE | ETO_CLIPPED, &cellsRect, text,
                static_cast<UINT>(count), nullptr);
    ++TextOutputs;
}

void CZtTWWin::PaintInto(HDC dc, const RECT& area) {
    if (!Buf) return;
    // Another context (WM_PRINTCLIENT's) gets the window's font for the paint.
    HGDIOBJ oldFont = nullptr;
    if (dc != Dc && Dc) {
        oldFont = SelectObject(dc, GetCurrentObject(Dc, OBJ_FONT));
        SetBkMode(dc, OPAQUE);
    }
    const int depth = Buf->GetScrollDepth();
    const PaintSpan span = PaintSpanFor(area.top, area.bottom, area.right, Cw, Ch, depth);
    for (int w = span.First; w <= span.Last; ++w) {
        const unsigned* line = Buf->LineAt(Screen::History - depth + w);
        if (!line) continue;
        int col = 0;
        while (col < span.EndCol) {
            const unsigned attr = PaintAttrBits(line[col]);
            int end = col + 1;
            while (end < span.EndCol && PaintAttrBits(line[end]) == attr) ++end;
            SelectColours(dc, attr);
            DrawRun(dc, w, col, line + col, end - col);
            col = end;
        }
    }
    // The highlight over what was just drawn: the rows and columns the span
    // took, which may reach past the area asked for.
    if (span.First <= span.Last) {
        const RECT drawn{0, span.First * Ch, span.EndCol * Cw, (span.Last + 1) * Ch};
        InvertSelection(dc, &drawn);
    }
    if (oldFont) SelectObject(dc, oldFont);
}

void CZtTWWin::OnPaint() {
    FlushPaint(FlushMode::InvalidateOnly);  // the pending moves first: what is painted now must not move
                                            // after
    const int focus = Buf && Buf->HasWindowFocus();
    const int caretHidden = focus && !Buf->IsCaretHidden();
    if (caretHidden) HideCaret(Wnd);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Wnd, &ps);
    if (!IsIconic(Wnd)) PaintInto(dc, ps.rcPaint);
    EndPaint(Wnd, &ps);
    SelectClipRgn(dc, nullptr);
    SyncScrollPosition();
    if (caretHidden) ::ShowCaret(Wnd);
    if (focus) SetCaretCell(Buf->GetCaretRow(), Buf->GetCaretCol());
}
