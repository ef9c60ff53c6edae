// window_shot.exe: a picture of a top-level window as the screen shows it,
// frame, menu bar and dialogs' controls included, for the user's guide
// (scripts/guide-screenshots):
//
//   window_shot.exe TITLE OUT.bmp
//
// Waits up to 5 s for a visible top-level window whose title is TITLE, then
// copies its rectangle (the part on the screen) from the screen into a
// 24-bit BMP file. Exit status 0
// when the file is written; 1 with a message on standard error otherwise.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Search {
    const char* Title;
    HWND Found;
};

BOOL CALLBACK MatchTitle(HWND w, LPARAM lp) {
    Search* s = reinterpret_cast<Search*>(lp);
    char title[256];
    if (!IsWindowVisible(w) || !GetWindowTextA(w, title, sizeof title)) return TRUE;
    if (std::strcmp(title, s->Title) != 0) return TRUE;
    s->Found = w;
    return FALSE;
}

HWND WaitForWindow(const char* title) {
    Search s = {title, nullptr};
    for (int t = 0; t <= 5000 && !s.Found; t += 50) {
        EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&s));
        if (!s.Found) Sleep(50);
    }
    return s.Found;
}

// The window's rectangle from the screen device context as bottom-up 24-bit rows.
bool WriteShot(HWND w, const char* path) {
    RECT r;
    if (!GetWindowRect(w, &r)) return false;
    // Only what lies on the screen: the main window starts 2 pixels left of
    // it, and a copy that reaches outside the screen gives no pixels at all.
    RECT screenRect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (!IntersectRect(&r, &r, &screenRect)) return false;
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return false;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = bitmap && bits;
    if (ok) {
        HGDIOBJ old = SelectObject(mem, bitmap);
        ok = BitBlt(mem, 0, 0, width, height, screen, r.left, r.top, SRCCOPY) != 0;
        GdiFlush();
        SelectObject(mem, old);
    }
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    const DWORD size = stride * static_cast<DWORD>(height);
    if (ok) {
        BITMAPFILEHEADER file = {};
        file.bfType = 0x4D42;  // "BM"
        file.bfOffBits = sizeof file + sizeof info.bmiHeader;
        file.bfSize = file.bfOffBits + size;
        info.bmiHeader.biSizeImage = size;
        std::FILE* out = std::fopen(path, "wb");
        ok = out && std::fwrite(&file, sizeof file, 1, out) == 1 &&
             std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
             std::fwrite(bits, 1, size, out) == size;
        if (out && std::fclose(out) != 0) ok = false;
    }
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_shot.exe TITLE OUT.bmp\n");
        return 2;
    }
    HWND w = WaitForWindow(argv[1]);
    if (!w) {
        std::fprintf(stderr, "window_shot: no window titled \"%s\" within 5 s\n", argv[1]);
        return 1;
    }
    // Painted whole, controls and frame, before the pixels are read.
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(200);
    if (!WriteShot(w, argv[2])) {
        std::fprintf(stderr, "window_shot: the picture could not be written to %s\n", argv[2]);
        return 1;
    }
    return 0;
}
