// The exit question as the user reads it: File > Exit's own text while no
// host is connected, and while connected a line naming the host the exit
// disconnects from (a real plain-socket channel to a host on 127.0.0.1), or
// the host in general for a channel that keeps no name.
#include <gtest/gtest.h>

#include <string>

#include "comms/cztphantom.h"
#include "control/czttctl.h"
#include "control/exit_question.h"
#include "emulation/cztew50.h"
#include "support/loopback_host.h"
#include "support/recording_channel.h"
#include "support/recording_view.h"
#include "support/settings_scratch.h"

namespace {

std::string Question(CZtTCtl& controller) {
    char text[ExitQuestionSize];
    ExitQuestion(controller, text, sizeof text);
    return text;
}

TEST(ExitQuestion, NamesTheConnectedHostAndOnlyWhileConnected) {
    SettingsScratch settings;
    RecordingView view;
    CZtTCtl controller;
    int error = -1;
    controller.CreateEmulator(&error, &view, nullptr, 1);
    auto* emu = static_cast<CZtTEw50*>(controller.GetEmulator());
    int channelError = -1;
    auto* channel = new CZtPhantom(&channelError, &view, emu);
    controller.AdoptChannel(channel);
    emu->SetChannel(channel);
    EXPECT_EQ(Question(controller), "Are You Sure You Want To Exit?");

    LoopbackHost host;
    host.Serve([](LoopbackHost::Peer& peer) { peer.ReadUntilQuiet(1000); });
    ASSERT_EQ(channel->ConnectWithLogin("127.0.0.1", host.Port(), ""), 1);
    EXPECT_EQ(Question(controller), "Are You Sure You Want To Exit?\n\nThis disconnects from 127.0.0.1.");
    controller.Disconnect();
    host.Finish();
    EXPECT_EQ(Question(controller), "Are You Sure You Want To Exit?");
}

TEST(ExitQuestion, AChannelWithoutANameDisconnectsFromTheHost) {
    RecordingView view;
    CZtTCtl controller;
    controller.AdoptChannel(new RecordingChannel);
    EXPECT_EQ(Question(controller), "Are You Sure You Want To Exit?\n\nThis disconnects from the host.");
    char small[8];
    ExitQuestion(controller, small, sizeof small);
    EXPECT_STREQ(small, "Are You");
}

}  // namespace
