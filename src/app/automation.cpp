// The automation interface: WM_COPYDATA requests from another local program.
// It can do only what the user at the keyboard can: type (the typing lock
// applies), feed bytes to the emulator while local mode is on (as typing does
// then), read what the window shows, and close the window as File > Exit
// does once answered. It never fakes host output on a live connection.
#include <cstring>
#include <vector>

#include "app/main_window.h"
#include "control/typed_chars.h"
#include "control/win32/cztwctl.h"
#include "dialogs/resource_ids.h"
#include "view/screen_snapshot.h"
#include "view/win32/cztwvw.h"

namespace {
LRESULT TypeBytes(const COPYDATASTRUCT* request) {
    MainWindowState& state = MainState();
    if (state.View->GetTypingLock()) return 0;
    static char bytes[2 * Automation::RequestBytesMax];
    const char* in = static_cast<const char*>(request->lpData);
    const TypingRules rules = TypingRulesFor(state.Controller->GetConnection());
    int n = 0;
    for (DWORD i = 0; i < request->cbData; ++i)
        n += TypedBytes(static_cast<unsigned char>(in[i]), 1, bytes + n, nullptr, rules);
    state.Controller->SendToHost(bytes, n);
    return 1;
}

LRESULT FeedLocal(const COPYDATASTRUCT* request) {
    MainWindowState& state = MainState();
    if (!state.Controller->IsLocalMode()) return 0;
    state.Controller->SendToHost(static_cast<const char*>(request->lpData),
                                 static_cast<int>(request->cbData));
    return 1;
}

LRESULT SendScreen(HWND window, HWND sender) {
    if (!sender || !IsWindow(sender)) return 0;
    MainWindowState& state = MainState();
    static ScreenSnapshot snap;
    TakeSnapshot(*state.View, &snap);
    GetWindowTextA(window, snap.Title, sizeof snap.Title);
    snap.LocalMode = state.Controller->IsLocalMode() ? 1 : 0;
    snap.Connected = state.Controller->IsConnected() ? 1 : 0;
    snap.TextOutputs = static_cast<std::uint32_t>(state.View->GetTextOutputs());
    snap.CellWidth = static_cast<std::uint32_t>(state.View->CellWidth());
    snap.CellHeight = static_cast<std::uint32_t>(state.View->CellHeight());
    COPYDATASTRUCT reply{Automation::ReplyScreen, sizeof snap, &snap};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(sender, WM_COPYDATA, reinterpret_cast<WPARAM>(window),
                        reinterpret_cast<LPARAM>(&reply), SMTO_ABORTIFHUNG, 5000, &ignored);
    return 1;
}
// The client area into a bitmap, as a user sees it: painted afresh through
// PrintWindow (which asks the window procedure for WM_PRINTCLIENT), or, for
// shown, copied from the window as it is once its pending paints are done,
// so that the pixels scrolls and cell shifts moved are seen where they went.
LRESULT SendPicture(HWND window, HWND sender, bool shown) {
    if (!sender || !IsWindow(sender)) return 0;
    RECT client;
    GetClientRect(window, &client);
    const int width = client.right, height = client.bottom;
    if (width <= 0 || height <= 0) return 0;
    HDC windowDc = GetDC(window);
    HDC mem = CreateCompatibleDC(windowDc);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // top-down rows
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    LRESULT result = 0;
    if (bitmap && bits) {
        HGDIOBJ old = SelectObject(mem, bitmap);
        if (shown) {
            MainState().View->FlushPaint(CZtTWWin::FlushMode::Now);
            UpdateWindow(window);
            BitBlt(mem, 0, 0, width, height, windowDc, 0, 0, SRCCOPY);
        } else {
            PrintWindow(window, mem, PW_CLIENTONLY);
        }
        GdiFlush();
        const size_t rowBytes = static_cast<size_t>(width) * 4;
        const int stripRows =
            static_cast<int>(PictureStripBytes / rowBytes > 0 ? PictureStripBytes / rowBytes : 1);
        std::vector<unsigned char> reply(sizeof(PictureHeader) + static_cast<size_t>(stripRows) * rowBytes);
        for (int first = 0; first < height; first += stripRows) {
            const int rows = height - first < stripRows ? height - first : stripRows;
            const PictureHeader header{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                                       static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(rows)};
            std::memcpy(reply.data(), &header, sizeof header);
            std::memcpy(reply.data() + sizeof header,
                        static_cast<const unsigned char*>(bits) + first * rowBytes,
                        static_cast<size_t>(rows) * rowBytes);
            COPYDATASTRUCT data{Automation::ReplyPicture,
                                static_cast<DWORD>(sizeof header + static_cast<size_t>(rows) * rowBytes),
                                reply.data()};
            DWORD_PTR ignored = 0;
            if (!SendMessageTimeoutA(sender, WM_COPYDATA, reinterpret_cast<WPARAM>(window),
                                     reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000, &ignored))
                break;  // the asker is gone or hung: the rest would not arrive either
        }
        SelectObject(mem, old);
        result = 1;
    }
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(mem);
    ReleaseDC(window, windowDc);
    return result;
}
}  // namespace

LRESULT OnAutomationRequest(HWND window, HWND sender, const COPYDATASTRUCT* request) {
    MainWindowState& state = MainState();
    if (!request || !state.View || !state.Controller) return 0;
    const bool hasBytes = request->lpData && request->cbData > 0 &&
                          request->cbData <= static_cast<DWORD>(Automation::RequestBytesMax);
    switch (request->dwData) {
        case Automation::RequestTypeBytes:
            return hasBytes ? TypeBytes(request) : 0;
        case Automation::RequestFeedLocal:
            return hasBytes ? FeedLocal(request) : 0;
        case Automation::RequestScreen:
            return SendScreen(window, sender);
        case Automation::RequestPicture:
            return SendPicture(window, sender, false);
        case Automation::RequestShown:
            return SendPicture(window, sender, true);
        case Automation::RequestClose:
            // As File > Exit once answered: no question, also while connected.
            PostMessageA(window, WM_CLOSE, CLOSE_UNASKED, 0);
            return 1;
        default:
            return 0;
    }
}
