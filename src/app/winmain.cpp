// The entry point: the window class, the main window, the message loop with
// the accelerator table.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "app/main_window.h"
#include "app/user_folder.h"
#include "dialogs/resource_ids.h"
#include "emulation/ftp_transfer.h"
#include "platform/win32/child_wait_window.h"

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
    // The FTP script of earlier versions held the password; one left by a
    // killed run goes now.
    RemoveStaleFtpScript();
    // The host to connect to at start and how (control/command_line.h). A
    // bad command line is told once, with the usage; the program then starts
    // without connecting.
    // The files the program writes go to its current directory: the
    // user's own folder when it was started where the user's files do not belong.
    ChooseWorkingFolder();
    MainWindowState& state = MainState();
    StartupCommand command;
    char error[200];
    char message[400];
    const int good = ParseStartupCommandLine(commandLine, &command, error, sizeof error);
    if (good) {
        std::memcpy(state.StartupHost, command.Host, sizeof state.StartupHost);
        state.StartupOverrides = command.Overrides;
    } else {
        std::snprintf(message, sizeof message, "%s\n\n%s", error, StartupUsage);
        MessageBoxA(nullptr, message, MainWindowClass, MB_ICONEXCLAMATION | MB_OK);
    }

    if (!previous) RegisterMainClass(instance);
    HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDA_MAIN));
    HWND window = CreateWindowExA(0, MainWindowClass, "Tessary Terminal Emulator",
                                  WS_OVERLAPPED | WS_SYSMENU | WS_MINIMIZEBOX | WS_VSCROLL, 0, 0,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    // A wait for a started program shows its window over this one and
    // translates the same accelerators.
    SetChildWaitOwner(window, accelerators);
    // Without a host the user is asked for one once the window is shown
    // (the first paint connects to a host given, and forgets its name);
    // Cancel leaves the terminal unconnected.
    const bool askForHost = !state.StartupHost[0];
    // The show command the program was given is not used.
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    if (window && askForHost) PostMessageA(window, StartConnectMessage, 0, 0);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (!TranslateAcceleratorA(window, accelerators, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
}
