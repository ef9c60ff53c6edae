// The receive state machine: which view calls a byte stream makes, in which
// order, through the ground state, EscState and ExtensionState.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "emulation/czttemu.h"
#include "support/emulator_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Its callers join the result to a literal such as "WriteText 80 ", so the expected call carries
// its full text without being typed out.
std::string Repeat(char c, int n) {
    return std::string(static_cast<size_t>(n), c);
}

// The cases fill this by position, so one that gives Rows must first spell out StartCol and Marks,
// as in 0, {}. Fields left off at the end keep their defaults.
struct StreamCase {
    const char* Name;
    // Cutting a sequence between blocks, as in "\x1b" then "=$%hello", checks that the emulator
    // keeps its state from one block to the next.
    std::vector<std::string> Blocks;
    Calls Expected;  // less the cursor settings: where the text landed (Rows) shows them
    int StartCol = 0;
    // Pairs of row and column. The column may be 80, one past the last cell, which is where the
    // cursor stands after a full row.
    std::vector<std::pair<int, int>> Marks = {};         // attribute marks set before the stream
    std::vector<std::pair<int, std::string>> Rows = {};  // rows as they end, trailing blanks removed
};

// For a blank or empty row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
// is erased and the row compares equal to "".
std::string Trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

class ReceiveOrder : public ::testing::TestWithParam<StreamCase> {};

TEST_P(ReceiveOrder, MakesTheseViewCalls) {
    const StreamCase& c = GetParam();
    // One Expected list serves both passes, so batching may not change the calls. The fixture is
    // built anew inside the loop to keep cursor, marks and pending bytes of the first pass out of
    // the second.
    for (bool batching : {true, false}) {
        EmulatorOnRecordingView t;
        t.Emu.SetTextBatching(batching);
        t.View.Col = c.StartCol;
        // This value returns as "SetFieldAttr 0x100" in the cases where the text runs into a mark.
        t.View.FieldAttr = 0x100;
        for (auto [row, col] : c.Marks) t.View.SetMarkAt(row, col);
        const Calls calls = t.Feed(c.Blocks);
        const Calls seen = WithoutCursorSets(calls);
        EXPECT_EQ(seen, c.Expected) << (batching ? "batched" : "byte by byte");
        // A shorter filtered list means cursor settings were removed. Their positions would then
        // go unchecked, so such a case has to state where its text landed.
        if (seen.size() != calls.size()) {
            EXPECT_FALSE(c.Rows.empty()) << "the stream sets the cursor: the case must give the rows";
        }
        for (const auto& [row, text] : c.Rows) EXPECT_EQ(Trimmed(t.View.RowText(row)), text) << "row " << row;
        EXPECT_TRUE(t.Emu.IsGround());
        // Text still held back after the last block would be missing from the screen until more
        // bytes came.
        EXPECT_EQ(t.Emu.GetPendingCount(), 0);
    }
}

// An address byte is the position plus 0x20: '$' (0x24) is row 4 and '%' (0x25) is column 5, hence
// the five blanks in Rows. Runs are cut at the margin: from column 75, ABCDE fills 75 to 79, then
// F is written alone. Some literals are split in two because a \x escape would swallow hex digits
// that follow it.
const StreamCase kStreams[] = {
    {"TextThenCrLf", {"ABC\r\n"}, {"WriteText 3 ABC", "CarriageReturn", "LineFeed"}},
    {"HundredBytesFromColumnZero",
     {Repeat('x', 100)},
     {"WriteText 80 " + Repeat('x', 80), "WriteText 1 x", "WriteText 19 " + Repeat('x', 19)}},
    {"SevenBytesFromColumn75", {"ABCDEFG"}, {"WriteText 5 ABCDE", "WriteText 1 F", "WriteText 1 G"}, 75},
    {"EscSplitOverBlocks",
     {"\x1b", "=$%hello"},
     {"UpdateCursor", "WriteText 5 hello"},
     0,
     {},
     {{4, "     hello"}}},
    {"EveryByteAlone",
     {"\x1b", "=", "$", "%", "h", "i"},
     {"UpdateCursor", "WriteText 1 h", "WriteText 1 i"},
     0,
     {},
     {{4, "     hi"}}},
    // The dropped bytes leave the address whole: the text after it lands there.
    {"ControlInsideEscIsDropped",
     {"\x1b\r=$%x"},
     {"UpdateCursor", "WriteText 1 x"},
     0,
     {},
     {{0, ""}, {4, "     x"}}},
    {"SecondEscIsDropped",
     {"\x1b\x1b=$%x"},
     {"UpdateCursor", "WriteText 1 x"},
     0,
     {},
     {{0, ""}, {4, "     x"}}},
    {"TextFlushedBeforeEsc",
     {"ab\x1b=$%cd"},
     {"WriteText 2 ab", "UpdateCursor", "WriteText 2 cd"},
     0,
     {},
     {{0, "ab"}, {4, "     cd"}}},
    {"GraphicsModeOnAndOff",
     {"\x1bH\x02"
      "0123\x1bH\x03"
      "0"},
     {"WriteText 4 \\xC2\\xC0\\xDA\\xBF", "WriteText 1 0"}},
    {"GraphicsModeMapsOnlyZeroToQuestionMark", {"\x1bH\x02/0?@\x1bH\x03"}, {"WriteText 4 /\\xC2\\xB0@"}},
    {"EscHWritesOneGraphicsCharacterAsText", {"ab\x1bH:cd"}, {"WriteText 2 ab", "WriteText 3 \\xC4cd"}},
    {"EscHOtherByteDoesNothing", {"\x1bHAb"}, {"WriteText 1 b"}},
    {"DelAndHighBytesAreText", {"\x7f\x80\xff"}, {"WriteText 3 \\x7F\\x80\\xFF"}},
    {"UnknownEscByteEndsTheSequence", {"\x1b\"AB"}, {"WriteText 2 AB"}},
    {"HighByteAfterEscEndsTheSequence",
     {"\x1b\x80"
      "AB"},
     {"WriteText 2 AB"}},
    {"HighByteAfterEscFEndsTheSequence",
     {"\x1b"
      "F\xC1"
      "AB"},
     {"WriteText 2 AB"}},
    {"ControlInsideEscFIsDropped",
     {"\x1b"
      "F\r\n#AB"},
     {"WriteText 2 AB"}},
    {"MarkAtRunStartExtendsTheField",
     {"AB"},
     {"ClearAttrMark", "SetFieldAttr 0x100", "WriteText 2 AB"},
     0,
     {{0, 0}}},
    {"MarkInsidePendingRunWritesTheRunFirst",
     {"ABCD"},
     {"WriteText 2 AB", "ClearAttrMark", "SetFieldAttr 0x100", "WriteText 2 CD"},
     0,
     {{0, 2}}},
    {"MarkAfterMarginFlushIsSeen",
     {"ABCDEF"},
     {"WriteText 5 ABCDE", "ClearAttrMark", "SetFieldAttr 0x100", "WriteText 1 F"},
     75,
     {{0, 80}}},
    {"MarkSeenAgainAfterEachBlock",
     {"AB", "CD"},
     {"ClearAttrMark", "SetFieldAttr 0x100", "WriteText 2 AB", "ClearAttrMark", "SetFieldAttr 0x100",
      "WriteText 2 CD"},
     0,
     {{0, 0}, {0, 2}}},
};

// The name becomes part of the test's name, so it must be unique in the table and use only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Streams, ReceiveOrder, ::testing::ValuesIn(kStreams),
                         [](const auto& info) { return std::string(info.param.Name); });

// Each printable byte is written before the tab, so that the next byte lands
// on the unprotected cell the tab found.
TEST(ReceiveProtectMode, TabToUnprotectedFollowsEveryByte) {
    EmulatorOnRecordingView t;
    t.Emu.SetProtect();
    // SetProtect alone does not yet change how text is handled; without this return to ground no
    // tabs would follow the bytes.
    t.Emu.ReturnToGround();
    EXPECT_EQ(t.Feed("AB\r"), (Calls{"WriteText 1 A", "TabToUnprotected", "WriteText 1 B", "TabToUnprotected",
                                     "CarriageReturn", "TabToUnprotected"}));
    // ESC is handled by the ground state (a tab after it); the bytes of the
    // sequence are not, and the column byte tabs in protect mode itself.
    EXPECT_EQ(t.Feed("\x1b=$%"), (Calls{"TabToUnprotected", "SetCursorRow 4", "SetCursorCol 5",
                                        "TabToUnprotected", "UpdateCursor"}));
}

TEST(ReceiveModes, ModeChangeTakesEffectAtReturnToGround) {
    EmulatorOnRecordingView t;
    t.Emu.SetProtect();
    // Protect is already set here, yet no tab follows: the ground state still works by the mode it
    // was entered with.
    EXPECT_EQ(t.Feed("A"), (Calls{"WriteText 1 A"}));
    t.Emu.ReturnToGround();
    EXPECT_EQ(t.Feed("A"), (Calls{"WriteText 1 A", "TabToUnprotected"}));
    t.Emu.ClearProtect();
    t.Emu.ReturnToGround();
    EXPECT_EQ(t.Feed("A"), (Calls{"WriteText 1 A"}));
    EXPECT_EQ(t.Emu.GetModeWord(), 0u);
}

TEST(ReceiveModes, WriteProtectTellsTheView) {
    EmulatorOnRecordingView t;
    t.Emu.SetWriteProtect();
    // Unlike the tabbing of protect mode, the mode word shows this bit at once, with no
    // ReturnToGround in between.
    EXPECT_EQ(t.Emu.GetModeWord(), CZtTEw50::ModeWriteProtect);
    t.Emu.ClearWriteProtect();
    EXPECT_EQ(t.View.Take(), (Calls{"ProtectModeOn", "ProtectModeOff"}));
    EXPECT_EQ(t.Emu.GetModeWord(), 0u);
}

TEST(ReceiveTrace, EveryByteIsTracedOnceAfterItsHandler) {
    EmulatorOnRecordingView t;
    t.View.TraceOn = 1;
    // A is traced before it is written because its handler only adds it to the pending run, which
    // ESC then flushes. The carriage return writes B and moves the cursor within its own handler,
    // so its trace comes last. The vector type is spelled out since two literals in bare braces
    // could also be taken as the iterator pair of a single string.
    EXPECT_EQ(WithoutCursorSets(t.Feed(std::vector<std::string>{"A\x1b=", "$%B\r"})),
              (Calls{"TraceByte 0x41", "WriteText 1 A", "TraceByte 0x1B", "TraceByte 0x3D", "TraceByte 0x24",
                     "UpdateCursor", "TraceByte 0x25", "TraceByte 0x42", "WriteText 1 B", "CarriageReturn",
                     "TraceByte 0x0D"}));
    EXPECT_EQ(Trimmed(t.View.RowText(4)), "     B");
}

TEST(PlainEmulator, WritesEveryByteAsText) {
    ScratchDir dir;
    RecordingView view;
    // Starting from -1, the 0 expected below can only come from the constructor.
    int error = -1;
    CZtTEmu emu(&error, nullptr, &view, nullptr, nullptr);
    EXPECT_EQ(error, 0);
    // The base class gives ESC and the carriage return no meaning: all five bytes reach the view
    // in a single call.
    emu.OnReceive("\x1b=$%\r", 5);
    EXPECT_EQ(view.Take(), (Calls{"WriteText 5 \\x1B=$%\\x0D"}));
}

TEST(ReceiveConstruction, StartsInGroundWithNothingPending) {
    EmulatorOnRecordingView t;
    EXPECT_EQ(t.Error, 0);
    EXPECT_TRUE(t.Emu.IsGround());
    EXPECT_EQ(t.Emu.GetModeWord(), 0u);
    EXPECT_EQ(t.Emu.GetPendingCount(), 0);
    EXPECT_STREQ(t.Emu.GetHostField(), "");
}

TEST(ReceiveConstruction, HostNameIsKeptAndCut) {
    EmulatorOnRecordingView t;
    t.Emu.OnConnect("payroll");
    EXPECT_STREQ(t.Emu.GetHostField(), "payroll");
    // The temporary string is gone before the field is read, so the emulator must hold its own
    // copy, cut here from 150 characters to 99.
    t.Emu.OnConnect(std::string(150, 'h').c_str());
    EXPECT_EQ(std::string(t.Emu.GetHostField()), std::string(99, 'h'));
    // Null comes after a long name, so the empty result shows that the old name was cleared.
    t.Emu.OnConnect(nullptr);
    EXPECT_STREQ(t.Emu.GetHostField(), "");
}

}  // namespace
