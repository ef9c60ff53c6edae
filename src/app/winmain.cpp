// The entry point: the window class, the main window, the message loop with
// the accelerator table.
#include <windows.h>

#include <cstring>

#include "app/main_window.h"
#include "app/resource_ids.h"
#include "control/ftp_transfer.h"

namespace {
void RegisterMainClass(HINSTANCE instance) {
    WNDCLASSA wc{};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC;
    wc.lpfnWndProc = MainWindowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_MAIN));
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    wc.lpszMenuName = "ZevAzIdoz";
    wc.lpszClassName = MainWindowClass;
    RegisterClassA(&wc);
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int) {
    // The whole argument text is one host name, cut to 51 characters.
    // The FTP script of earlier versions held the password; one left by a
    // killed run goes now.
    RemoveStaleFtpScript();
    MainWindowState& state = MainState();
    const char* host = commandLine ? commandLine : "";
    std::strncpy(state.StartupHost, host, StartupHostSize - 1);
    state.StartupHost[StartupHostSize - 1] = 0;

    if (!previous) RegisterMainClass(instance);
    HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDA_MAIN));
    HWND window = CreateWindowExA(0, MainWindowClass, "Tessary Terminal Emulator",
                                  WS_OVERLAPPED | WS_SYSMENU | WS_MINIMIZEBOX | WS_VSCROLL, 0, 0,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    // The show command the program was given is not used.
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (!TranslateAcceleratorA(window, accelerators, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
}
