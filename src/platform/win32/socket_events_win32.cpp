// The socket events on Windows: WSAAsyncSelect posts FD_READ and FD_CLOSE
// for the selected socket to the event window, the program's registered
// window or else a hidden message-only one of this file. WaitSocketEvent
// pumps the thread's messages and delivers the socket's one at a time.
// FD_CLOSE ends the selection: the closed event is delivered once, after
// which no more come.
#include <winsock.h>

#include "comms/socket_events.h"
#include "platform/win32/socket_select.h"
#include "platform/win32/socket_window.h"

namespace {

constexpr long SelectedEvents = FD_READ | FD_CLOSE;
constexpr const char* HiddenClassName = "DavoredeSocketEvents";
// Bounds the moves of posted messages between windows and queue; far more
// than Winsock ever has waiting for one socket.
constexpr int MaxPostedMessages = 4096;

SocketEventSink* Sink = nullptr;
SOCKET Selected = INVALID_SOCKET;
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

int Deliver(int closed) {
    if (Sink) Sink->OnSocketEvent(closed);
    return 1;
}

}  // namespace

int SelectSocket(SOCKET s) {
    HWND window = EventWindow();
    if (!window) return 0;
    if (WSAAsyncSelect(s, window, EventMessage(), SelectedEvents) != 0) return 0;
    Selected = s;
    return 1;
}

void UnselectSocket(SOCKET s) {
    if (s == INVALID_SOCKET || s != Selected) return;
    Selected = INVALID_SOCKET;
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
    // reads that follow give the error of the connection).
    if (WSAGETSELECTEVENT(lParam) == FD_READ) return Deliver(0);
    UnselectSocket(s);
    return Deliver(1);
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
        if (now >= deadline) return 0;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
    }
}
