// CZtTWWin: the fonts that are made rather than taken from stock: the big
// screen's font, and the font chosen in the font dialog applied to the window.
#include "dialogs/font_dialog.h"
#include "view/cztscrbuf.h"
#include "view/font_geometry.h"
#include "view/win32/cztwwin.h"

namespace {
// The big screen's fonts all have this form; only the height and width vary.
HFONT MakeLargeFont(const FontRequest& request) {
    return CreateFontA(request.Height, request.Width, 0, 0, 0, FALSE, FALSE, FALSE, OEM_CHARSET,
                       OUT_CHARACTER_PRECIS, CLIP_CHARACTER_PRECIS, PROOF_QUALITY, FIXED_PITCH, nullptr);
}

// The cells of the font the system makes for a request, measured in a
// memory context so that the window's own context keeps its font.
class SystemFonts : public FontMeasure {
public:
    explicit SystemFonts(HDC like) : Dc(CreateCompatibleDC(like)) {}
    ~SystemFonts() override {
        if (Dc) DeleteDC(Dc);
    }
    SystemFonts(const SystemFonts&) = delete;
    SystemFonts& operator=(const SystemFonts&) = delete;

    int Measure(const FontRequest& request, CellSize* cell) override {
        HFONT font = Dc ? MakeLargeFont(request) : nullptr;
        if (!font) return 0;
        HGDIOBJ old = SelectObject(Dc, font);
        TEXTMETRICA tm{};
        const int ok = GetTextMetricsA(Dc, &tm) && tm.tmAveCharWidth > 0 && tm.tmHeight > 0;
        SelectObject(Dc, old);
        DeleteObject(font);
        if (!ok) return 0;
        cell->Width = tm.tmAveCharWidth;
        cell->Height = tm.tmHeight + tm.tmExternalLeading;
        return 1;
    }

private:
    HDC Dc;
};
}  // namespace

// The three resolutions the big screen was made for keep their fonts. On any
// other display the big screen is the largest font of the same form whose
// 80 x 25 cells, with the window's frame, fit the desktop's work area: the
// frame is what the window's style and menu add, and at least what the
// start-up size adds to the cells (4 x 44), so that the window made for the
// font fits too.
HFONT CZtTWWin::CreateLargeFont() {
    FontRequest request{};
    if (TableLargeFont(GetDeviceCaps(Dc, HORZRES), GetDeviceCaps(Dc, VERTRES), GetDeviceCaps(Dc, LOGPIXELSY),
                       &request))
        return MakeLargeFont(request);
    RECT work{};
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
        work = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(Wnd, GWL_STYLE)), GetMenu(Wnd) != nullptr,
                       static_cast<DWORD>(GetWindowLongA(Wnd, GWL_EXSTYLE)));
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    const FitArea area{work.right - work.left, work.bottom - work.top, frameWidth > 4 ? frameWidth : 4,
                       frameHeight > 44 ? frameHeight : 44};
    SystemFonts fonts(Dc);
    CellSize cell{};
    if (!LargestFittingFont(area, fonts, &request, &cell)) return nullptr;
    return MakeLargeFont(request);
}

// The client area exactly 80 x 25 cells (while the scroll bar is hidden):
// the frame that the style and menu add is a first guess, and the client
// area the window then has corrects it (a menu bar that wraps on a narrow
// window is taller), at most twice.
void CZtTWWin::SizeWindowToCells() {
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(Wnd, GWL_STYLE)), GetMenu(Wnd) != nullptr,
                       static_cast<DWORD>(GetWindowLongA(Wnd, GWL_EXSTYLE)));
    WindowSize size =
        ChosenFontWindowSize(Cw, Ch, frame.right - frame.left, frame.bottom - frame.top, sw, sh);
    MoveWindow(Wnd, 0, 0, size.Width, size.Height, TRUE);
    for (int i = 0; i < 2; ++i) {
        RECT client{};
        GetClientRect(Wnd, &client);
        int clientWidth = client.right - client.left;
        if (ScrollBarShown) clientWidth += GetSystemMetrics(SM_CXVSCROLL);
        const WindowSize corrected =
            CorrectedWindowSize(size, clientWidth, client.bottom - client.top, Cw, Ch, sw, sh);
        if (corrected.Width == size.Width && corrected.Height == size.Height) break;
        size = corrected;
        MoveWindow(Wnd, 0, 0, size.Width, size.Height, TRUE);
    }
}

void CZtTWWin::OnFontCommand() {
    const HWND window = Wnd;
    FlushPaint(FlushMode::Now);  // the screen as it is under the dialog
    LOGFONTA chosen;
    RunFontDialog(window, &chosen);
    // The main window (and this view with it) may have been closed while the
    // dialog was open.
    if (!IsWindow(window)) return;
    ApplyChosenFont(chosen);
}

// The face name is not used: the system picks a fixed-pitch OEM font of the
// chosen size. The drawing still goes through the code page 437 glyphs.
void CZtTWWin::ApplyChosenFont(const LOGFONTA& chosen) {
    LOGFONTA font = chosen;
    font.lfCharSet = OEM_CHARSET;
    font.lfOutPrecision = OUT_CHARACTER_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = FIXED_PITCH;
    font.lfFaceName[0] = 0;
    HFONT made = CreateFontIndirectA(&font);
    if (!made) return;
    FlushPaint(FlushMode::Now);  // pending moves and repaints are in cells of the old size
    if (!Dc) Dc = GetDC(Wnd);
    SelectObject(Dc, made);
    if (Font) DeleteObject(Font);
    Font = made;
    TakeCellSize();
    SizeWindowToCells();
    KeepSelection = 1;  // the same cells in another size
    InvalidateAll();
    KeepSelection = 0;
    // A block caret of the new size; one the host hid stays hidden, as when the
    // window gains the focus.
    MakeCaret(0);
    if (Buf && Buf->IsCaretHidden()) HideCaret(Wnd);
}
