// The test driver's link to the program: its main window found by its class,
// and the automation's requests (WM_COPYDATA) with the replies they bring to a
// message-only window of the driver (the screen, the picture in strips).
#include <cstring>

#include "driver.h"

namespace {
// Found at the first request and then reused; DriverSeekMainWindow looks it up afresh, which is
// the way to pick up a new window after the old one closed.
HWND Target = nullptr;
HWND Me = nullptr;
ScreenSnapshot Snap;
bool HaveSnap = false;
DriverPicture Picture;
int PictureRows = 0;  // rows of the picture the strips so far gave

// A strip with a wrong byte count or with rows past the picture's end is dropped without a word;
// the row count then falls short and DriverTakePicture fails. For 640 by 50 rows, n is 32000, so
// the data must be the header plus 128000 bytes.
void TakeStrip(const COPYDATASTRUCT* c) {
    // A strip of rows; the first one sizes the picture.
    PictureHeader h;
    std::memcpy(&h, c->lpData, sizeof h);
    const size_t n = static_cast<size_t>(h.Width) * h.Rows;
    if (c->cbData != sizeof h + n * 4 || h.FirstRow + h.Rows > h.Height) return;
    if (h.FirstRow == 0) {
        Picture.Pixels.assign(static_cast<size_t>(h.Width) * h.Height, 0);
        Picture.Width = static_cast<int>(h.Width);
        Picture.Height = static_cast<int>(h.Height);
        PictureRows = 0;
    }
    // The place of a row is FirstRow times Width, so a strip of another size than the one the
    // first strip set would land in the wrong rows.
    if (static_cast<int>(h.Width) != Picture.Width || static_cast<int>(h.Height) != Picture.Height) return;
    const unsigned* px = reinterpret_cast<const unsigned*>(static_cast<const char*>(c->lpData) + sizeof h);
    unsigned* to = Picture.Pixels.data() + static_cast<size_t>(h.FirstRow) * h.Width;
    // The top byte is cleared so that pixels compare equal to plain 24-bit colours.
    for (size_t i = 0; i < n; ++i) to[i] = px[i] & 0xFFFFFF;
    PictureRows += static_cast<int>(h.Rows);
}

// Runs on the driver's own thread while DriverRequest waits in its send, since a waiting sender
// still handles messages sent to its windows. The data of WM_COPYDATA is valid only during the
// message, hence the copies.
LRESULT CALLBACK ReplyProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_COPYDATA) {
        const COPYDATASTRUCT* c = reinterpret_cast<const COPYDATASTRUCT*>(lp);
        if (c->dwData == Automation::ReplyScreen && c->cbData == sizeof Snap) {
            std::memcpy(&Snap, c->lpData, sizeof Snap);
            HaveSnap = true;
        } else if (c->dwData == Automation::ReplyPicture && c->cbData >= sizeof(PictureHeader)) {
            TakeStrip(c);
        }
        return 1;
    }
    return DefWindowProcA(w, m, wp, lp);
}

// The window the replies come to, made at the first request.
HWND ReplyWindow() {
    if (!Me) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ReplyProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "DavoredeDriverReply";
        RegisterClassA(&wc);
        Me = CreateWindowA("DavoredeDriverReply", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                           nullptr);
    }
    return Me;
}
}  // namespace

HWND DriverMainWindow() {
    // The cached handle is not checked again here; only a null one leads to a search, and a failed
    // search ends in DriverFail.
    if (!Target) {
        Target = FindWindowA("ZevAzIdoz", nullptr);
        if (!Target) DriverFail("no main window");
    }
    return Target;
}

HWND DriverSeekMainWindow() {
    Target = FindWindowA("ZevAzIdoz", nullptr);
    return Target;
}

// Like DriverMainWindow, but hands back null when there is no window, for callers that can do
// without one.
HWND DriverMainWindowIfAny() {
    if (!Target) Target = FindWindowA("ZevAzIdoz", nullptr);
    return Target;
}

namespace {
struct WindowSearch {
    DWORD Thread;
    const char* Class;
    const std::function<bool(HWND)>* Match;
    HWND Found;
};

BOOL CALLBACK TryWindow(HWND w, LPARAM lp) {
    auto* s = reinterpret_cast<WindowSearch*>(lp);
    char cls[32] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (std::strcmp(cls, s->Class) != 0) return TRUE;
    // A thread of 0 takes windows of any thread.
    if (s->Thread && GetWindowThreadProcessId(w, nullptr) != s->Thread) return TRUE;
    if (!(*s->Match)(w)) return TRUE;
    s->Found = w;
    // FALSE ends the enumeration, so the first match wins.
    return FALSE;
}
}  // namespace

HWND DriverFindWindow(DWORD thread, const char* cls, const std::function<bool(HWND)>& match) {
    WindowSearch s{thread, cls, &match, nullptr};
    EnumWindows(TryWindow, reinterpret_cast<LPARAM>(&s));
    return s.Found;
}

// The reply window is made first, because its handle goes along as the sender and tells the
// program where to answer. The return value is the program's own result for the message; a timeout
// of 5 s or a hung program fails instead.
LRESULT DriverRequest(std::uint32_t code, const std::string& data) {
    HWND me = ReplyWindow();
    HWND target = DriverMainWindow();
    COPYDATASTRUCT c{code, static_cast<DWORD>(data.size()),
                     data.empty() ? nullptr : const_cast<char*>(data.data())};
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(target, WM_COPYDATA, reinterpret_cast<WPARAM>(me), reinterpret_cast<LPARAM>(&c),
                             SMTO_ABORTIFHUNG, 5000, &result))
        DriverFail("WM_COPYDATA timed out");
    return static_cast<LRESULT>(result);
}

// The flag is cleared first so that an older snapshot can't pass for the answer. The reference is
// to the one shared snapshot, which the next call overwrites.
const ScreenSnapshot& DriverScreen() {
    HaveSnap = false;
    DriverRequest(Automation::RequestScreen, "");
    if (!HaveSnap) DriverFail("no screen came back");
    return Snap;
}

// The old pixels and count are cleared before asking, and the strips must have arrived by the time
// the request returns. Their rows have to add up to the height, so a lost strip is noticed.
const DriverPicture& DriverTakePicture(std::uint32_t request) {
    DriverMainWindow();
    Picture.Pixels.clear();
    PictureRows = 0;
    DriverRequest(request, "");
    if (Picture.Pixels.empty() || PictureRows != Picture.Height) DriverFail("no whole picture came back");
    return Picture;
}

const DriverPicture& DriverLastPicture() {
    return Picture;
}
