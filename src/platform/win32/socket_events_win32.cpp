// The socket events on Windows: WSAAsyncSelect posts FD_READ and FD_CLOSE
// for the selected socket to the event window, the program's registered
// window or else a hidden message-only one of this file. WaitSocketEvent
// pumps the thread's messages and delivers the socket's one at a time.
// FD_CLOSE ends the selection: the closed event is delivered once, after
// which no more come.
//
// Winsock under Wine now and then posts nothing for a socket that has bytes
// waiting (seen after a peer's reset with data still in flight: neither
// FD_READ nor FD_CLOSE came, for good), and the bytes would wait unread
// until the host sent more, which a host waiting for the terminal never
// does. PostLostSocketEvent is the safety net: WaitSocketEvent calls it
// whenever a wait ends with nothing, the program's window on a timer.
//
// FD_WRITE is selected as well: Winsock posts it once the socket can take
// bytes again after a send that would have blocked. It is delivered as the
// writable event only while the channel has bytes waiting; the safety net
// looks for a writable socket then too.
#include <winsock.h>

#include "comms/socket_events.h"
#include "platform/win32/socket_select.h"
#include "platform/win32/socket_window.h"

namespace {

constexpr long SelectedEvents = FD_READ | FD_WRITE | FD_CLOSE;
// The error half of the events PostLostSocketEvent posts (Winsock's own
// carry a Winsock error code there, 0 or 10000 and above).
constexpr int LostEventMark = 1;
constexpr const char* HiddenClassName = "DavoredeSocketEvents";
// Bounds the moves of posted messages between windows and queue; far more
// than Winsock ever has waiting for one socket.
constexpr int MaxPostedMessages = 4096;

SocketEventSink* Sink = nullptr;
SOCKET Selected = INVALID_SOCKET;
int WantWrite = 0;
HWND Program = nullptr;
UINT ProgramMessage = SocketMessage;
HWND Hidden = nullptr;

LRESULT CALLBACK HiddenProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Reached only when another message loop dispatches the event.
    if (message == SocketMessage) {
        HandleSocketMessage(wParam, lParam);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND HiddenWindow() {
    if (Hidden) return Hidden;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = HiddenProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = HiddenClassName;
    RegisterClassA(&windowClass);  // fails harmlessly when it is registered already
    Hidden = CreateWindowExA(0, HiddenClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    return Hidden;
}

HWND EventWindow() {
    return Program ? Program : HiddenWindow();
}

UINT EventMessage() {
    return Program ? ProgramMessage : SocketMessage;
}

// Takes the posted events of window off the queue; those for keep (unless
// it is INVALID_SOCKET) are posted again to target as targetMessage.
void MovePosted(HWND window, UINT message, SOCKET keep, HWND target, UINT targetMessage) {
    MSG kept[64];
    int keptCount = 0;
    MSG msg;
    for (int i = 0; i < MaxPostedMessages && PeekMessageA(&msg, window, message, message, PM_REMOVE); ++i) {
        if (keep != INVALID_SOCKET && static_cast<SOCKET>(msg.wParam) == keep && keptCount < 64)
            kept[keptCount++] = msg;
    }
    for (int i = 0; i < keptCount; ++i) PostMessageA(target, targetMessage, kept[i].wParam, kept[i].lParam);
}

// The depth of deliveries: the sink's handling of an event can run a
// message loop (a dialog, a wait for a started program) that dispatches the
// next event while the first is still being handled. The channel holds such
// an event until the first is done and then reads (so Winsock posts FD_READ
// again); the safety net stays quiet meanwhile, since a read it asked for
// would only be held too, and asked for again at once, for as long as the
// dialog is up.
int Delivering = 0;

int Deliver(int closed) {
    ++Delivering;
    if (Sink) Sink->OnSocketEvent(closed);
    --Delivering;
    return 1;
}

}  // namespace

int SelectSocket(SOCKET s) {
    HWND window = EventWindow();
    if (!window) return 0;
    if (WSAAsyncSelect(s, window, EventMessage(), SelectedEvents) != 0) return 0;
    Selected = s;
    WantWrite = 0;
    return 1;
}

void WatchSocketWritable(SOCKET s, int on) {
    if (s == Selected) WantWrite = on ? 1 : 0;
}

namespace {
// 1 when the selected socket can take bytes now (a select that does not wait).
int SelectedIsWritable() {
    fd_set writable;
    FD_ZERO(&writable);
    FD_SET(Selected, &writable);
    timeval none = {0, 0};
    return select(0, nullptr, &writable, nullptr, &none) > 0 ? 1 : 0;
}
}  // namespace

void UnselectSocket(SOCKET s) {
    if (s == INVALID_SOCKET || s != Selected) return;
    Selected = INVALID_SOCKET;
    WantWrite = 0;
    WSAAsyncSelect(s, EventWindow(), 0, 0);  // the socket stays non-blocking
    // A new socket may get the same handle; its events must not be mixed
    // with this one's.
    MovePosted(EventWindow(), EventMessage(), INVALID_SOCKET, nullptr, 0);
}

HWND RegisteredSocketWindow() {
    return Program;
}

void RegisterSocketWindow(HWND window, UINT message) {
    HWND oldWindow = EventWindow();
    UINT oldMessage = EventMessage();
    Program = window;
    ProgramMessage = window && message ? message : SocketMessage;
    HWND newWindow = EventWindow();
    UINT newMessage = EventMessage();
    if (Selected == INVALID_SOCKET || (newWindow == oldWindow && newMessage == oldMessage)) return;
    if (!newWindow || WSAAsyncSelect(Selected, newWindow, newMessage, SelectedEvents) != 0) {
        Selected = INVALID_SOCKET;  // no events can reach anyone now
        return;
    }
    MovePosted(oldWindow, oldMessage, Selected, newWindow, newMessage);
}

int HandleSocketMessage(WPARAM wParam, LPARAM lParam) {
    SOCKET s = static_cast<SOCKET>(wParam);
    if (Selected == INVALID_SOCKET || s != Selected) return 0;
    // Only FD_READ is a readable event; the error half is not used (the
    // reads that follow give the error of the connection), but for the mark
    // of an event the safety net posted: Winsock may post nothing for the
    // bytes still waiting after its read either, so the net looks again at
    // once, and a burst that Winsock left unannounced is read in one chain
    // of posted events instead of one read a timer tick.
    if (WSAGETSELECTEVENT(lParam) == FD_WRITE) {
        if (!WantWrite) return 0;  // nothing waits to be sent
        if (Sink) Sink->OnSocketWritable();
        return 1;
    }
    if (WSAGETSELECTEVENT(lParam) == FD_READ) {
        Deliver(0);
        if (WSAGETSELECTERROR(lParam) == LostEventMark) PostLostSocketEvent();
        return 1;
    }
    UnselectSocket(s);
    return Deliver(1);
}

// With no event of the selected socket in the queue, the socket is looked at
// (a one-byte peek): bytes waiting post FD_READ, the peer's close FD_CLOSE,
// an error FD_READ (its read meets the error and ends the connection). An
// event Winsock posts as well is harmless: a read that finds nothing does
// nothing, and the first FD_CLOSE takes the rest off the queue. The
// socket's last error is kept for the channel.
int PostLostSocketEvent() {
    if (Selected == INVALID_SOCKET || Delivering) return 0;
    HWND window = EventWindow();
    UINT message = EventMessage();
    MSG queued;
    if (PeekMessageA(&queued, window, message, message, PM_NOREMOVE)) return 0;
    const int lastError = WSAGetLastError();
    if (WantWrite && SelectedIsWritable()) {
        WSASetLastError(lastError);
        return PostMessageA(window, message, static_cast<WPARAM>(Selected), WSAMAKESELECTREPLY(FD_WRITE, 0))
                   ? 1
                   : 0;
    }
    char byte;
    const int n = recv(Selected, &byte, 1, MSG_PEEK);
    const int peekError = n < 0 ? WSAGetLastError() : 0;
    WSASetLastError(lastError);
    if (n < 0 && peekError == WSAEWOULDBLOCK) return 0;
    const LPARAM event = WSAMAKESELECTREPLY(n == 0 ? FD_CLOSE : FD_READ, LostEventMark);
    return PostMessageA(window, message, static_cast<WPARAM>(Selected), event) ? 1 : 0;
}

void SetSocketEventSink(SocketEventSink* sink) {
    Sink = sink;
}

int WaitSocketEvent(int timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs > 0 ? timeoutMs : 0);
    for (;;) {
        if (Selected == INVALID_SOCKET) return 0;
        HWND window = EventWindow();
        UINT message = EventMessage();
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));  // it belongs to the loop outside
                return 0;
            }
            if (msg.hwnd == window && msg.message == message) {
                if (HandleSocketMessage(msg.wParam, msg.lParam)) return 1;
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (Selected == INVALID_SOCKET) return 0;
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) {
            // Nothing came: a lost event is posted now and delivered on the
            // next wait.
            PostLostSocketEvent();
            return 0;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
    }
}
