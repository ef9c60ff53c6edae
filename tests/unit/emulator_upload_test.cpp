// The upload over the line as the view sees it: the file choice, the progress
// window's range and steps, the wait for "C" swallowing the host's other
// bytes, and the end of an upload that a new connection leaves unfinished.
// (The bytes the host receives are checked by tests/headless/run_transfer.py.)
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/emulator_fixture.h"

namespace {

using Calls = std::vector<std::string>;

void WriteFile(const char* name, std::size_t size) {
    std::ofstream(name, std::ios::binary) << std::string(size, 'x');
}

TEST(EmulatorUpload, ProgressFollowsTheBlocks) {
    EmulatorOnRecordingView t;
    WriteFile("up.csv", 250);
    t.View.ChosenFile = "up.csv";
    EXPECT_EQ(t.Feed("\x1b" "FU100\x1a"),
              (Calls{"BrowseCsvFile", "OpenProgress", "SetProgressRange 0 2", "StepProgress"}));
    EXPECT_EQ(t.Feed("ab\x1b" "C"), (Calls{"StepProgress"}));  // all but "C" swallowed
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
        {"\x1b" "FU100\x1a", 50, "up.csv",
         {"BrowseCsvFile", "OpenProgress", "SetProgressRange 0 1", "StepProgress", "CloseProgress"}},
        {"\x1b" "FU100\x1a", 0, "up.csv",
         {"BrowseCsvFile", "OpenProgress", "SetProgressRange 0 1", "StepProgress", "CloseProgress"}},
        {"\x1b" "FU100\x1a", 50, "", {"BrowseCsvFile"}},
        {"\x1b" "FU100\x1a", 50, "missing.csv", {"BrowseCsvFile"}},
        {"\x1b" "FU\x1a", 50, "up.csv", {}},
        {"\x1b" "FU10001\x1a", 50, "up.csv", {}},
        {"\x1b" "FU99999999999999999999\x1a", 50, "up.csv", {}},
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
    EXPECT_EQ(t.Feed("\x1b" "FU100\x1a"), Calls{"BrowseCsvFile"});
    EXPECT_TRUE(t.Emu.IsGround());
}

TEST(EmulatorUpload, ANewConnectionEndsAnUnfinishedUpload) {
    EmulatorOnRecordingView t;
    WriteFile("up.csv", 500);
    t.View.ChosenFile = "up.csv";
    t.Feed("\x1b" "FU100\x1a");
    EXPECT_FALSE(t.Emu.IsGround());
    t.Emu.OnConnect("other");
    EXPECT_EQ(t.View.Take(), (Calls{"CloseProgress"}));
    EXPECT_TRUE(t.Emu.IsGround());
}

}  // namespace
