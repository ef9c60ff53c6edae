// The socket events through a window of the program's own, as the main
// window will receive them: registered while a socket is selected, handed
// on from the window procedure, and back to the hidden window afterwards.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "comms/cztphantom.h"
#include "platform/win32/socket_window.h"
#include "support/channel_rig.h"
#include "support/loopback_host.h"

namespace {

constexpr UINT ProgramMessage = 0x400;
int HandledByProgram = 0;

LRESULT CALLBACK ProgramProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == ProgramMessage) {
        HandledByProgram += HandleSocketMessage(wParam, lParam);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeProgramWindow() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ProgramProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "SocketWindowTest";
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, "SocketWindowTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           windowClass.hInstance, nullptr);
}

// The program's own loop: GetMessage-style dispatching, bounded.
template <class Done>
bool DispatchUntil(Done done, int ms = 5000) {
    const ULONGLONG deadline = GetTickCount64() + ms;
    while (!done()) {
        if (GetTickCount64() >= deadline) return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    return true;
}

TEST(SocketWindow, EventsFollowTheRegisteredWindowAndComeBack) {
    ChannelRig<CZtPhantom> rig;
    LoopbackHost host;
    host.Serve([](LoopbackHost::Peer& peer) {
        // The host waits for each byte of the terminal (at most 10 s, for a
        // busy machine): "second" and "third" must come in separate reads.
        peer.Send("first");
        peer.Read(1, 10000);  // "x": the terminal moved to its window
        peer.Send("second");
        peer.Read(1, 10000);  // "y": back to the hidden window
        peer.Send("third");
    });
    ASSERT_EQ(rig.Chan.ConnectTo("127.0.0.1", host.Port()), 1);
    // "first" is posted to the hidden window before the program's exists.
    Sleep(100);
    HWND window = MakeProgramWindow();
    ASSERT_NE(window, nullptr);
    HandledByProgram = 0;
    RegisterSocketWindow(window, 0);
    ASSERT_TRUE(DispatchUntil([&] { return rig.Host.Got == "first"; }));
    rig.Chan.Send("x", 1);
    ASSERT_TRUE(DispatchUntil([&] { return rig.Host.Got == "firstsecond"; }));
    EXPECT_GE(HandledByProgram, 2);

    RegisterSocketWindow(nullptr, 0);
    rig.Chan.Send("y", 1);
    ASSERT_TRUE(rig.PumpUntilClosed());
    host.Finish();
    EXPECT_EQ(rig.Host.Got, "firstsecondthird");
    EXPECT_EQ(rig.Messages(), std::vector<std::string>{"ShowMessage \"Connection lost\" \"RiZizu\" 0x0"});
    DestroyWindow(window);
}

// An event posted for a socket that is closed reaches no one, even when the
// next socket gets the same handle.
TEST(SocketWindow, EventsOfAClosedSocketAreDropped) {
    ChannelRig<CZtPhantom> rig;
    LoopbackHost host;
    host.Serve([](LoopbackHost::Peer& peer) {
        peer.Send("old");
        peer.Read(1, 1000);
    });
    ASSERT_EQ(rig.Chan.ConnectTo("127.0.0.1", host.Port()), 1);
    Sleep(100);  // FD_READ is posted now
    rig.Chan.Close();
    host.Finish();
    host.Serve([](LoopbackHost::Peer& peer) { peer.Read(1, 1000); });
    ASSERT_EQ(rig.Chan.ConnectTo("127.0.0.1", host.Port()), 1);
    for (int i = 0; i < 4; ++i) WaitSocketEvent(50);
    EXPECT_EQ(rig.Events, 0);
    EXPECT_EQ(HandleSocketMessage(0, FD_READ), 0);
    rig.Chan.Send("z", 1);
    rig.Chan.Close();
    host.Finish();
}

// Winsock under Wine sometimes posts nothing for bytes that are waiting. The
// loss is made here by taking every posted socket event off the queue before
// it is seen: the safety net then finds the bytes itself (once, while its
// event is queued), the whole burst is read, and the host's close after it
// still ends the connection.
TEST(SocketWindow, BytesWhoseEventsWereLostAreStillRead) {
    ChannelRig<CZtPhantom> rig;
    LoopbackHost host;
    const std::string burst(100000, 'b');
    host.Serve([&](LoopbackHost::Peer& peer) {
        peer.Send(burst);
        peer.Read(1, 10000);  // "x": the terminal read it all
    });
    ASSERT_EQ(rig.Chan.ConnectTo("127.0.0.1", host.Port()), 1);
    Sleep(200);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, SocketMessage, SocketMessage, PM_REMOVE)) {
    }
    EXPECT_EQ(PostLostSocketEvent(), 1);
    EXPECT_EQ(PostLostSocketEvent(), 0);  // its event is queued
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Host.Got.size() >= burst.size(); }, 10000));
    EXPECT_EQ(rig.Host.Got, burst);
    rig.Chan.Send("x", 1);
    ASSERT_TRUE(rig.PumpUntilClosed());
    host.Finish();
    EXPECT_EQ(rig.Messages(), std::vector<std::string>{"ShowMessage \"Connection lost\" \"RiZizu\" 0x0"});
}

}  // namespace
