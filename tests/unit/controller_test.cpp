// The controller: the road back to the host (local mode, channel, beep), the
// connect messages, emulator creation and the order of destruction.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "control/czttctl.h"
#include "emulation/czttemu.h"
#include "support/recording_channel.h"
#include "support/recording_view.h"

namespace {

std::vector<std::string>* Order = nullptr;

// A view whose end is noted in Order and whose file choice (ESC F U's) runs
// WhileChoosing first: what the user does while the choice's message loop
// runs.
struct NotedView : RecordingView {
    std::function<void()> WhileChoosing;
    ~NotedView() override {
        if (Order) Order->push_back("view");
    }
    const char* BrowseCsvFile() override {
        if (WhileChoosing) WhileChoosing();
        return RecordingView::BrowseCsvFile();
    }
};
// A channel whose end is noted in Order and which reads the bytes a test puts
// in Next.
struct NotedChannel : RecordingChannel {
    std::string Next;
    ~NotedChannel() override {
        if (Order) Order->push_back("channel");
    }
    int Receive(char* buf, int* len) override {
        const std::size_t n = Next.size() < static_cast<std::size_t>(*len) ? Next.size() : *len;
        Next.copy(buf, n);
        Next.erase(0, n);
        *len = static_cast<int>(n);
        return 1;
    }
};

// A controller wired as the program wires it: its view, a Wyse 50 emulator
// and the channel (a NotedChannel unless the test gives one). The calls of
// the set-up are not kept.
struct Terminal {
    CZtTCtl Ctl;
    NotedView* View = new NotedView;
    NotedChannel* Channel;
    explicit Terminal(NotedChannel* channel = new NotedChannel) : Channel(channel) {
        Ctl.AdoptView(View);
        int error = -1;
        Ctl.CreateEmulator(&error, View, Channel, 1);
        Ctl.AdoptChannel(Channel);
        View->Take();
    }
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : View->Calls) n += c == call;
        return n;
    }
};

TEST(Controller, SendToHostGoesToTheEmulatorTheChannelOrABeep) {
    Terminal t;
    t.Ctl.SetLocalMode(1);
    t.Channel->Connected = 0;
    t.Ctl.SendToHost("hi", 2);
    EXPECT_EQ(t.Count("Beep"), 0);
    EXPECT_EQ(t.View->RowText(0).substr(0, 2), "hi");
    EXPECT_EQ(t.Channel->Sent, "");

    t.Ctl.SetLocalMode(0);
    t.Ctl.SendToHost("a", 1);
    t.Ctl.SendToHost("b", 1);
    EXPECT_EQ(t.Count("Beep"), 2);
    EXPECT_EQ(t.Channel->Sent, "");

    t.Channel->Connected = 1;
    t.Ctl.SendToHost("x\0\xFF", 3);
    EXPECT_EQ(t.Channel->Sent, std::string("x\0\xFF", 3));
    EXPECT_EQ(t.Channel->Sends, 1);
}

// A failed channel connect: "Unable to connect - (host)", the title without a
// host, the host list untouched; only the channel's message when it showed
// one. A good one names the host.
TEST(Controller, ConnectReportsAFailureAndNamesTheHostOnSuccess) {
    struct Refusing : NotedChannel {
        int Connect(const char*) override { return 0; }
    };
    Terminal t(new Refusing);
    EXPECT_EQ(t.Ctl.Connect("far"), 0);
    EXPECT_EQ(t.View->Take(),
              (std::vector<std::string>{
                  "ShowMessage \"Unable to connect - (far)\" \"Connection Failed!\" 0x0", "SetTitle "}));
    EXPECT_EQ(t.Ctl.IsConnected(), 1);  // the double stays "connected"; only Connect refuses

    // A channel that told the user why (a host it could not look up): that
    // one message, and no second one from the controller.
    struct Telling : NotedChannel {
        int Connect(const char*) override {
            ToldFailure = 1;
            return 0;
        }
    };
    Terminal told(new Telling);
    EXPECT_EQ(told.Ctl.Connect("nowhere"), 0);
    EXPECT_EQ(told.View->Take(), std::vector<std::string>{"SetTitle "});

    Terminal ok;
    EXPECT_EQ(ok.Ctl.Connect("near"), 1);
    EXPECT_EQ(ok.Count("SetHostName near"), 1);
    ok.Ctl.Disconnect();
    EXPECT_EQ(ok.Ctl.IsConnected(), 0);
}

TEST(Controller, CreateEmulatorByType) {
    Terminal t;
    int error = -1;
    t.Ctl.CreateEmulator(&error, t.View, t.Channel, 0);
    EXPECT_EQ(error, 0);
    EXPECT_NE(t.Ctl.GetEmulator(), nullptr);
    t.Ctl.CreateEmulator(&error, t.View, t.Channel, 2);
    EXPECT_EQ(error, 1);
    EXPECT_EQ(t.Ctl.GetEmulator(), nullptr);
    t.Ctl.SetLocalMode(1);
    t.Ctl.SendToHost("z", 1);  // no emulator: nothing to feed, nothing breaks
}

TEST(Controller, DestroysEmulatorChannelPrinterViewInOrder) {
    std::vector<std::string> order;
    Order = &order;
    { Terminal t; }
    {
        CZtTCtl onlyView;
        onlyView.AdoptView(new NotedView);
    }
    Order = nullptr;
    EXPECT_EQ(order, (std::vector<std::string>{"channel", "view", "view"}));
}

// Local mode: what is typed while the emulator is inside a host request
// (here the file choice of ESC F U) is held and fed once the host's block is
// done. Fed at once, it would land in the upload's block size. The user
// types during the choice and pastes a text too long to be held.
TEST(Controller, LocalBytesTypedWhileHostBytesAreHandledWaitUntilTheyAreDone) {
    Terminal t;
    int pasted = -1;
    t.View->WhileChoosing = [&t, &pasted] {
        t.Ctl.SendToHost("Y", 1);
        const std::string big(9000, 'z');
        pasted = t.Ctl.PasteToHost(big.data(), static_cast<int>(big.size()));
    };
    t.Ctl.SetLocalMode(1);
    t.Channel->Next =
        "\x1b"
        "FU100\x1a"
        "AB";
    t.Ctl.OnNetworkEvent(0);
    EXPECT_EQ(t.View->RowText(0).substr(0, 4), "ABY ");
    EXPECT_EQ(t.Ctl.IsReceiving(), 0);
    EXPECT_EQ(pasted, 0);
    EXPECT_EQ(
        t.Count("ShowMessage \"The text is 9000 bytes: 809 bytes more than the terminal can keep while it "
                "handles the host's request. Nothing was pasted.\" \"Paste\" 0x30"),
        1);
}

// The other way round: host bytes whose event comes while a local feed is
// inside a request (its file choice) wait until the feed is done.
TEST(Controller, HostBytesThatComeDuringALocalFeedWaitUntilItIsDone) {
    Terminal t;
    t.View->WhileChoosing = [&t] { t.Ctl.OnNetworkEvent(0); };
    t.Ctl.SetLocalMode(1);
    t.Channel->Next = "AB";
    t.Ctl.SendToHost(
        "\x1b"
        "FU100\x1a"
        "L",
        8);
    EXPECT_EQ(t.View->RowText(0).substr(0, 3), "LAB");
}

// The user connects elsewhere while a host request's file choice is up: the
// connect is refused with a message, and the request goes on with its host.
TEST(Controller, AConnectWhileHostBytesAreHandledIsRefused) {
    Terminal t;
    int result = -1;
    t.View->WhileChoosing = [&t, &result] { result = t.Ctl.Connect("elsewhere"); };
    t.Channel->Next =
        "\x1b"
        "FU100\x1a"
        "AB";
    t.Ctl.OnNetworkEvent(0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(t.Channel->Sent, "\x02");
    EXPECT_EQ(
        t.Count("ShowMessage \"The host's request is still being handled: let it end (or cancel it) first.\" "
                "\"Connection Failed!\" 0x30"),
        1);
    EXPECT_EQ(t.View->RowText(0).substr(0, 2), "AB");
    EXPECT_EQ(t.Ctl.Connect("elsewhere"), 1);
}

}  // namespace
