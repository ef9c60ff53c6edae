// CZtTWWin: the font and cell size, the window's size, the colour cache and
// the paint by runs of equally attributed cells.
#include <cstring>

#include "view/cell_colours.h"
#include "view/cztscrbuf.h"
#include "view/win32/cztwwin.h"
#include "view/window_geometry.h"

namespace {
// A created large font's height and width for a screen resolution, in points
// at 72 per inch (the width as "offset - points").
struct LargeFont {
    int Width, Height;  // resolution
    int HeightPoints, WidthOffset, WidthPoints;
};
constexpr LargeFont LargeFonts[] = {
    {800, 600, 14, 1, 8},
    {640, 480, 13, 3, 8},
    {1024, 768, 15, 3, 11},
};
}  // namespace

void CZtTWWin::ChooseFont(int large) {
    Dc = GetDC(Wnd);  // CS_OWNDC: the window's own context, kept for its life
    HGDIOBJ chosen = GetStockObject(OEM_FIXED_FONT);
    if (large) {
        const int dpi = GetDeviceCaps(Dc, LOGPIXELSY);
        const int h = GetDeviceCaps(Dc, HORZRES);
        const int v = GetDeviceCaps(Dc, VERTRES);
        chosen = nullptr;  // any other resolution: the window's current font stays
        for (const LargeFont& f : LargeFonts) {
            if (f.Width != h || f.Height != v) continue;
            Font =
                CreateFontA(-MulDiv(f.HeightPoints, dpi, 72), f.WidthOffset - MulDiv(f.WidthPoints, dpi, 72),
                            0, 0, 0, FALSE, FALSE, FALSE, OEM_CHARSET, OUT_CHARACTER_PRECIS,
                            CLIP_CHARACTER_PRECIS, PROOF_QUALITY, FIXED_PITCH, nullptr);
            chosen = Font;
        }
    }
    if (chosen) SelectObject(Dc, chosen);
    TEXTMETRICA tm{};
    if (GetTextMetricsA(Dc, &tm) && tm.tmAveCharWidth > 0 && tm.tmHeight > 0) {
        Cw = tm.tmAveCharWidth;
        Ch = tm.tmHeight + tm.tmExternalLeading;
    }
    SetBkMode(Dc, OPAQUE);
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
    if (oldFont) SelectObject(dc, oldFont);
}

void CZtTWWin::OnPaint() {
    FlushPaint(FlushMode::InvalidateOnly);  // the pending moves first: what is painted now must not move after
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
