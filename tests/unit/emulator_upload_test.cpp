// The upload over the line as the view sees it: the file choice, the progress
// window's range and steps, the wait for "C" swallowing the host's other
// bytes, the end of an upload that a new connection leaves unfinished or
// whose connection ends, and the user's Cancel.
// (The bytes the host receives are checked by tests/headless/run_transfer.py.)
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "control/czttctl.h"
#include "support/emulator_fixture.h"
#include "support/recording_channel.h"

namespace {

using Calls = std::vector<std::string>;

void WriteFile(const char* name, std::size_t size) {
    std::ofstream(name, std::ios::binary) << std::string(size, 'x');
}

TEST(EmulatorUpload, ProgressFollowsTheBlocks) {
    EmulatorOnRecordingView t;
    WriteFile("up.csv", 250);
    t.View.ChosenFile = "up.csv";
    EXPECT_EQ(t.Feed("\033FU100\x1a"),
              (Calls{"BrowseCsvFile", "OpenProgress", "SetProgressRange 0 2", "StepProgress"}));
    EXPECT_EQ(t.Feed("ab\x1b"
                     "C"),
              (Calls{"StepProgress"}));  // all but "C" swallowed
    EXPECT_EQ(t.Feed("C"), (Calls{"StepProgress", "CloseProgress"}));
    EXPECT_TRUE(t.Emu.IsGround());
}

TEST(EmulatorUpload, ShortFilesNothingChosenAndSizesThatCannotBeSent) {
    struct Case {
        const char* Bytes;
        std::size_t FileSize;
        const char* Chosen;
        Calls Want;
    } cases[] = {
        {"\033FU100\x1a",
         50,
         "up.csv",
         {"BrowseCsvFile", "OpenProgress", "SetProgressRange 0 1", "StepProgress", "CloseProgress"}},
        {"\033FU100\x1a",
         0,
         "up.csv",
         {"BrowseCsvFile", "OpenProgress", "SetProgressRange 0 1", "StepProgress", "CloseProgress"}},
        {"\033FU100\x1a", 50, "", {"BrowseCsvFile"}},
        {"\033FU100\x1a", 50, "missing.csv", {"BrowseCsvFile"}},
        {"\033FU\x1a", 50, "up.csv", {}},
        {"\033FU10001\x1a", 50, "up.csv", {}},
        {"\033FU99999999999999999999\x1a", 50, "up.csv", {}},
    };
    for (const Case& c : cases) {
        EmulatorOnRecordingView t;
        WriteFile("up.csv", c.FileSize);
        t.View.ChosenFile = c.Chosen;
        EXPECT_EQ(t.Feed(c.Bytes), c.Want) << c.Bytes;
        EXPECT_TRUE(t.Emu.IsGround()) << c.Bytes;
    }
}

TEST(EmulatorUpload, ADeviceNameIsNoFileToSend) {
    EmulatorOnRecordingView t;
    WriteFile("nul.csv", 50);  // where names are no devices, a real file
    t.View.ChosenFile = "nul.csv";
    EXPECT_EQ(t.Feed("\033FU100\x1a"), Calls{"BrowseCsvFile"});
    EXPECT_TRUE(t.Emu.IsGround());
}

TEST(EmulatorUpload, ANewConnectionEndsAnUnfinishedUpload) {
    EmulatorOnRecordingView t;
    WriteFile("up.csv", 500);
    t.View.ChosenFile = "up.csv";
    t.Feed("\033FU100\x1a");
    EXPECT_FALSE(t.Emu.IsGround());
    t.Emu.OnConnect("other");
    EXPECT_EQ(t.View.Take(), (Calls{"CloseProgress"}));
    EXPECT_TRUE(t.Emu.IsGround());
}

}  // namespace

namespace {

// The upload with a host behind it: the controller and a channel that
// records what the host gets.
struct UploadToHost {
    ScratchDir Dir;
    CZtTCtl Ctl;
    RecordingView* View = new RecordingView;
    RecordingChannel* Channel = new RecordingChannel;
    CZtTEw50* Emu = nullptr;
    UploadToHost() {
        Ctl.AdoptView(View);
        int error = -1;
        Ctl.CreateEmulator(&error, View, Channel, 1);
        Ctl.AdoptChannel(Channel);
        Emu = static_cast<CZtTEw50*>(Ctl.GetEmulator());
        Emu->SetChannel(Channel);
        std::ofstream("up.csv", std::ios::binary) << std::string(500, 'x');
        View->ChosenFile = "up.csv";
    }
    void Feed(const std::string& bytes) { Emu->OnReceive(bytes.data(), static_cast<int>(bytes.size())); }
};

// Cancel between blocks: the host gets STX, the end of the file, the window
// closes and the ground state takes the host's next bytes. Cancel with no
// upload waiting does nothing.
TEST(EmulatorUpload, CancelBetweenBlocksSendsStxAndEndsTheUpload) {
    UploadToHost t;
    EXPECT_EQ(t.Ctl.CancelTransfer(), 0);
    t.Feed(
        "\x1b"
        "FU100\x1a");
    EXPECT_EQ(t.Channel->Sent, std::string(100, 'x') + "\x01");
    t.View->Take();
    EXPECT_EQ(t.Ctl.CancelTransfer(), 1);
    EXPECT_EQ(t.Channel->Sent, std::string(100, 'x') + "\x01\x02");
    EXPECT_EQ(t.View->Take(), (Calls{"CloseProgress"}));
    EXPECT_TRUE(t.Emu->IsGround());
    EXPECT_EQ(t.Ctl.CancelTransfer(), 0);
}

// The connection ends between blocks (the user disconnects, or the host goes):
// the upload ends with it and sends nothing more.
TEST(EmulatorUpload, TheUploadEndsWithItsConnection) {
    UploadToHost t;
    t.Feed(
        "\x1b"
        "FU100\x1a");
    t.View->Take();
    t.Ctl.Disconnect();
    EXPECT_EQ(t.View->Take(), (Calls{"CloseProgress"}));
    EXPECT_TRUE(t.Emu->IsGround());
    EXPECT_EQ(t.Channel->Sent, std::string(100, 'x') + "\x01");

    UploadToHost lost;
    lost.Feed(
        "\x1b"
        "FU100\x1a");
    lost.View->Take();
    lost.Emu->OnConnectionEnded();  // as the channel reports a lost connection
    EXPECT_EQ(lost.View->Take(), (Calls{"CloseProgress"}));
    EXPECT_TRUE(lost.Emu->IsGround());
}

// The connection ends while the user picks the file: no file is opened, no
// window shown, nothing sent.
TEST(EmulatorUpload, AConnectionThatEndsDuringTheFileChoiceEndsTheUpload) {
    struct EndingView : RecordingView {
        CZtTCtl* Ctl = nullptr;
        const char* BrowseCsvFile() override {
            Ctl->Disconnect();
            return RecordingView::BrowseCsvFile();
        }
    };
    ScratchDir dir;
    std::ofstream("up.csv", std::ios::binary) << std::string(500, 'x');
    CZtTCtl ctl;
    auto* view = new EndingView;
    view->Ctl = &ctl;
    view->ChosenFile = "up.csv";
    ctl.AdoptView(view);
    auto* channel = new RecordingChannel;
    int error = -1;
    ctl.CreateEmulator(&error, view, channel, 1);
    ctl.AdoptChannel(channel);
    ctl.GetEmulator()->OnReceive(
        "\x1b"
        "FU100\x1a"
        "after",
        12);
    EXPECT_EQ(channel->Sent, "");
    EXPECT_EQ(view->Take(), (Calls{"BrowseCsvFile", "WriteText 5 after"}));
}

}  // namespace
