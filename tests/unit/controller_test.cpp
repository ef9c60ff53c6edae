// The controller: the road back to the host (local mode, channel, beep), the
// connect messages, emulator creation and the order of destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/czttctl.h"
#include "emulation/czttemu.h"
#include "support/recording_channel.h"
#include "support/recording_view.h"

namespace {

std::vector<std::string>* Order = nullptr;

struct NotedView : RecordingView {
    ~NotedView() override {
        if (Order) Order->push_back("view");
    }
};
struct NotedChannel : RecordingChannel {
    ~NotedChannel() override {
        if (Order) Order->push_back("channel");
    }
};

struct Terminal {
    CZtTCtl Ctl;
    NotedView* View = new NotedView;
    NotedChannel* Channel = new NotedChannel;
    Terminal(int type = 1) {
        Ctl.AdoptView(View);
        int error = -1;
        Ctl.CreateEmulator(&error, View, Channel, type);
        Ctl.AdoptChannel(Channel);
        View->Take();
    }
    int Count(const std::string& call) {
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
    Terminal t;
    auto* refusing = new Refusing;
    t.Ctl.AdoptChannel(refusing);
    delete t.Channel;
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
    Terminal told;
    told.Ctl.AdoptChannel(new Telling);
    delete told.Channel;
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

}  // namespace
