// The control characters, ESC = r c and the replies to the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/czttctl.h"
#include "support/emulator_fixture.h"
#include "support/emulator_on_controller.h"

namespace {

using Calls = std::vector<std::string>;

struct ControlCase {
    unsigned char Byte;
    Calls Expected;  // between the flushes of "X" before and "Y" after the byte
};

class ControlCharacter : public ::testing::TestWithParam<ControlCase> {};

// Every control character writes the pending text first, then does its one
// thing, and leaves the ground state current.
TEST_P(ControlCharacter, FlushesThenActs) {
    const ControlCase& c = GetParam();
    EmulatorOnRecordingView t;
    t.View.Col = 10;
    Calls expected{"WriteText 1 X"};
    expected.insert(expected.end(), c.Expected.begin(), c.Expected.end());
    expected.push_back("WriteText 1 Y");
    const std::string stream = std::string("X") + static_cast<char>(c.Byte) + "Y";
    EXPECT_EQ(t.Feed(stream), expected);
    EXPECT_TRUE(t.Emu.IsGround());
}

const ControlCase kControls[] = {
    {0x07, {"Beep"}},
    {0x08, {"Backspace"}},
    {0x09, {"TabForward"}},
    {0x0A, {"LineFeed"}},
    {0x0B, {"CursorUp"}},
    {0x0C, {"CursorRight"}},
    {0x0D, {"CarriageReturn"}},
    {0x10, {"CursorLeft"}},
    {0x15, {"CursorLeft"}},
    {0x16, {"LineFeed"}},
    {0x1E, {"CursorHome"}},
    {0x1F, {"CarriageReturn", "LineFeed"}},
    {0x00, {}},
    {0x01, {}},
    {0x02, {}},
    {0x03, {}},
    {0x04, {}},
    {0x06, {}},
    {0x0E, {}},
    {0x0F, {}},
    {0x11, {}},
    {0x13, {}},
    {0x1C, {}},
    {0x1D, {}},
};

INSTANTIATE_TEST_SUITE_P(Bytes, ControlCharacter, ::testing::ValuesIn(kControls),
                         [](const auto& info) { return "Byte" + std::to_string(info.param.Byte); });

TEST(Substitute, FillsTheScreenWithDefaultSpacesThenHomes) {
    EmulatorOnRecordingView t;
    t.View.DefaultAttr = 0x72000000;
    EXPECT_EQ(t.Feed("\x1a"), (Calls{"FillScreen 0x72000020", "ClearAttrMarks", "CursorHome"}));
}

TEST(Substitute, InProtectModeBlanksOnlyUnprotectedCells) {
    EmulatorOnRecordingView t;
    t.Emu.SetProtect();
    t.Emu.ReturnToGround();
    Calls expected;
    for (int row = 0; row < 25; ++row)
        expected.push_back("SetCharUnprotectedAt " + std::to_string(row) + " 0 0x20");
    expected.push_back("CursorHome");
    expected.push_back("TabToUnprotected");
    EXPECT_EQ(t.Feed("\x1a"), expected);
}

struct AddressCase {
    const char* Name;
    std::string RowCol;
    int Row;
    int Col;
};

class CursorAddress : public ::testing::TestWithParam<AddressCase> {};

// The address goes to the view as it comes (less 0x20); the view keeps the
// cursor within rows 0..25 and columns 0..80, and the cursor is shown once,
// where it ends.
TEST_P(CursorAddress, MovesTheCursor) {
    const AddressCase& c = GetParam();
    EmulatorOnRecordingView t;
    EXPECT_EQ(WithoutCursorSets(t.Feed("\x1b=" + c.RowCol)), Calls{"UpdateCursor"});
    EXPECT_EQ(t.View.Row, c.Row);
    EXPECT_EQ(t.View.Col, c.Col);
    EXPECT_TRUE(t.Emu.IsGround());
}

const AddressCase kAddresses[] = {
    {"Home", "  ", 0, 0},
    {"LastRowLastColumn", "8o", 24, 79},
    {"BelowTheScreen", "9p", 25, 80},
    {"HighBytes", "\xff\xff", 25, 80},
    {"ControlBytesAreParameters", "\r\n", 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Addresses, CursorAddress, ::testing::ValuesIn(kAddresses),
                         [](const auto& info) { return std::string(info.param.Name); });

// The emulator wired to a real controller, whose SendToHost goes to a
// recording channel (or, in local mode, back into the emulator).
class Replies : public ::testing::Test, protected EmulatorOnController {
protected:
    Replies() { Emu->SetChannel(Channel); }
};

TEST_F(Replies, EnqSendsOneGraveAccent) {
    ASSERT_EQ(Error, 0);
    Feed("\x05");
    EXPECT_EQ(Channel->Sent, "`");
    EXPECT_EQ(Channel->Sends, 1);
    EXPECT_TRUE(View.Take().empty());
}

TEST_F(Replies, EmSendsTheLocalAddressAndCr) {
    Channel->LocalAddress = "10.1.2.3";
    Feed("\x19");
    EXPECT_EQ(Channel->Sent, "10.1.2.3\r");
    EXPECT_EQ(Channel->Sends, 1);
}

TEST_F(Replies, EmCutsTheAddressToFifteenCharacters) {
    Channel->LocalAddress = "255.255.255.2551234";
    Feed("\x19");
    EXPECT_EQ(Channel->Sent, "255.255.255.255\r");
}

TEST_F(Replies, EmWithoutAChannelSendsOnlyCr) {
    Emu->SetChannel(nullptr);
    Feed("\x19");
    EXPECT_EQ(Channel->Sent, "\r");
}

// In local mode the reply comes back as if the host had sent it; it meets the
// ground state and is shown as text.
TEST_F(Replies, LocalModeReplyIsShownAsText) {
    Controller.SetLocalMode(1);
    Feed(
        "\x05"
        "AB");
    EXPECT_EQ(View.Take(), (Calls{"WriteText 1 `", "WriteText 2 AB"}));
    Controller.SendToHost(
        "\x05"
        "AB",
        3);
    EXPECT_EQ(View.Take(), (Calls{"WriteText 2 AB", "WriteText 1 `"}));
    EXPECT_TRUE(Channel->Sent.empty());
    EXPECT_TRUE(Emu->IsGround());
}

}  // namespace
