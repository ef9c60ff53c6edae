// The command set on a recording view: which view calls each sequence makes,
// how parameter bytes end, are ignored by or keep a sequence waiting, the
// protect-mode variants, and the bounds on host counts and positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/emulator_fixture.h"

namespace {

using Calls = std::vector<std::string>;

struct At {
    int Row = -1;  // -1: not checked
    int Col = -1;
};

struct CmdCase {
    const char* Name;
    std::string Stream;
    Calls Expected;    // less the cursor settings, which ZLandsAt checks
    int Protect = 0;   // 1: the stream runs in protect mode
    At ZLandsAt = {};  // where the cursor ended, seen by where the "Z" after the stream is written
};

class Command : public ::testing::TestWithParam<CmdCase> {};

// Each stream ends with "Z": text proves the sequence is over and the ground
// state current again.
TEST_P(Command, MakesTheseViewCalls) {
    const CmdCase& c = GetParam();
    EmulatorOnRecordingView t;
    t.View.DefaultAttr = 0x72000000;
    t.View.Row = 3;
    t.View.Col = 10;
    if (c.Protect) {
        t.Emu.SetProtect();
        t.Emu.ReturnToGround();
    }
    // In protect mode the ground state tabs after the ESC that starts each
    // stream, too.
    Calls expected;
    if (c.Protect) expected.push_back("TabToUnprotected");
    expected.insert(expected.end(), c.Expected.begin(), c.Expected.end());
    expected.push_back("WriteText 1 Z");
    if (c.Protect) expected.push_back("TabToUnprotected");
    const Calls calls = t.Feed(c.Stream + "Z");
    const Calls seen = WithoutCursorSets(calls);
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(t.Emu.IsGround());
    if (c.ZLandsAt.Row >= 0)
        EXPECT_EQ(t.View.CellAt(c.ZLandsAt.Row, c.ZLandsAt.Col) & Cell::CharMask, unsigned('Z'))
            << "the cursor did not end at " << c.ZLandsAt.Row << "," << c.ZLandsAt.Col;
    else
        EXPECT_EQ(seen.size(), calls.size()) << "the stream sets the cursor: the case must say where Z lands";
}

Calls ForRows(const std::string& call, int from = 0) {
    Calls calls;
    for (int row = from; row < 25; ++row) {
        std::string c = call;
        c.replace(c.find('#'), 1, std::to_string(row));
        calls.push_back(c);
    }
    return calls;
}

Calls Join(std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

const CmdCase kCommands[] = {
    // Cursor movement and addressing.
    {"TabForward", "\x1bi", {"TabForward"}},
    {"ReverseLineFeed", "\x1bj", {"CursorUp"}},
    {"ReverseLineFeedOnRowZeroScrollsDown",
     "\x1b=  \x1bj",
     {"UpdateCursor", "InsertLine", "ScrollAttrMarksDown"},
     0,
     {0, 0}},
    {"Home", "\x1b{", {"CursorHome", "UpdateCursor"}},
    {"HomeInProtectMode", "\x1b{", {"CursorHome", "TabToUnprotected", "UpdateCursor"}, 1},
    {"BackTab", "\x1bI", {"SetCursorPos 3 8"}},  // the recording view's stops are every 8 columns
    {"CursorRefresh",
     "\x1bJ\x1bK\x1b]\x1b}",
     {"UpdateCursor", "UpdateCursor", "UpdateCursor", "UpdateCursor"}},
    {"PageAddress", "\x1b-0$%", {"SetCursorPos 4 5"}},
    {"PageAddressPageOne", "\x1b-1\r\n", {"SetCursorPos -19 -22"}},
    {"PageAddressInProtectMode", "\x1b-1$%", {"TabToUnprotected", "SetCursorPos 4 5"}, 1},
    {"PageAddressOtherPageEndsTheSequence", "\x1b-2$%\r", {"WriteText 2 $%", "CarriageReturn"}},
    {"DecimalAddress",
     "\x1b"
     "a12R40C",
     {"UpdateCursor"},
     0,
     {11, 39}},
    // Row and column 0 are one above and left of the screen: the view keeps
    // the cursor on it.
    {"DecimalAddressZeroEndsInTheCorner",
     "\x1b"
     "aRC",
     {"UpdateCursor"},
     0,
     {0, 0}},
    {"Tabs",
     "\x1b"
     "0\x1b"
     "1\x1b"
     "2",
     {"ClearAllTabStops", "SetTabStop", "ClearTabStop"}},
    // Clearing and filling.
    {"ClearScreenModeWordZero", "\x1b*\x1b+", {"ClearScreen", "ClearScreen"}},
    {"ProtectedSpaces", "\x1b,", {"FillScreen 0x2020"}},
    {"ClearToNul", "\x1b:", {"FillScreen 0x72000000", "ClearAttrMarks", "CursorHome", "UpdateCursor"}},
    {"ClearToSpaces", "\x1b;", {"FillScreen 0x72000020", "ClearAttrMarks", "CursorHome", "UpdateCursor"}},
    {"ClearToSpacesInProtectMode", "\x1b;",
     Join({ForRows("SetCellUnprotectedAt # 0 0x72000020"),
           {"CursorHome", "TabToUnprotected", "UpdateCursor"}}),
     1},
    {"FillCharacter", "\x1b.\x01", {"SetCharScreen 0x1"}},
    {"FillCharacterInProtectMode", "\x1b.*", ForRows("SetCharUnprotectedAt # 0 0x2A"), 1},
    {"ClearLine",
     "\x1bT\x1bt",
     {"SetCellToEol 0x72000020", "UpdateCursor", "RepaintCursorRow", "SetCellToEol 0x72000020",
      "UpdateCursor", "RepaintCursorRow"}},
    {"ClearLineInProtectMode", "\x1bT", {"FillCharToProtected 0x20", "UpdateCursor", "RepaintCursorRow"}, 1},
    {"ClearScreenEnd", "\x1bY",
     Join({{"SetCellToEol 0x72000020"},
           ForRows("SetCellToEolAt # 0 0x72000020", 4),
           {"RepaintCells 3 0 25 80"}})},
    {"ClearScreenEndInProtectMode", "\x1by",
     Join({{"SetCellUnprotected 0x72000020"}, ForRows("SetCellUnprotectedAt # 0 0x72000020", 4)}), 1},
    {"DisplayFormatZero", "\x1bx0", {"ClearScreen"}},
    {"DisplayFormatWaitsForZeroOrOne",
     "\x1bx5\r\x1b"
     "0",
     {"ClearScreen"}},
    {"DisplayFormatOneTakesOneMoreByte", "\x1bx17", {"ClearScreen"}},
    // Editing.
    {"InsertLine",
     "\x1b"
     "E",
     {"InsertLine", "ScrollAttrMarksDown", "UpdateCursor"},
     0,
     {3, 0}},
    {"DeleteLine", "\x1bR", {"DeleteLine", "ScrollAttrMarksUp", "UpdateCursor"}, 0, {3, 0}},
    {"InsertAndDeleteLineInProtectMode",
     "\x1b"
     "E\x1bR",
     {"TabToUnprotected"},
     1},
    {"InsertBlank", "\x1bQ", {"InsertCell 0x20", "InsertAttrMarkColumn"}},
    {"InsertBlankInProtectMode", "\x1bQ", {"InsertCellInRange 80 0x20"}, 1},
    {"DeleteCharacter", "\x1bW", {"DeleteChars 1", "DeleteAttrMarkColumn"}},
    {"DeleteCharacterInProtectModeToTheRowEnd", "\x1bW", {"DeleteCharsInRange 80 1"}, 1},
    {"InsertMode", "\x1bq\x1br", {"InsertModeOn", "InsertModeOff"}},
    // Attributes.
    {"AreaScreen",
     "\x1b"
     "A04",
     {"SetAttrScreen 0x72000100"}},
    {"AreaRowBelowTheScreen",
     "\x1b"
     "A1p",
     {"SetAttrRunAt 25 0 80 0x72000200"}},
    {"AreaOtherIsIgnored",
     "\x1b"
     "A24",
     {}},
    {"ScreenAttribute", "\x1b!8", {"SetAttrScreen 0x72000800"}},
    {"ScreenAttributeInProtectMode", "\x1b!2", ForRows("SetAttrUnprotectedAt # 0 0x72000400"), 1},
    {"WriteAttributeDefault",
     "\x1b/0\x1b"
     "F/x",
     {"SetWriteAttr 0x72000000", "SetWriteAttr 0x72000000"}},
    {"WriteAttributeReset",
     "\x1b"
     "f\x1b"
     "Ff",
     {"SetWriteAttr 0x0", "SetWriteAttr 0x0"}},
    {"ProtectColumn", "\x1bV", {"ApplyProtectAttrDown"}},
    {"ReverseScreen", "\x1b^1\x1b^0\x1b^2", {"ReverseScreenOn", "ReverseScreenOff"}},
    {"CursorShapes",
     "\x1b`0\x1b`1\x1b`2\x1b`3\x1b`4\x1b`5",
     {"HideCursor", "ShowCursor", "BlockCursor", "LineCursor", "LineCursor", "BlockCursor"}},
    {"ProtectAttributes",
     "\x1b`6\x1b`7\x1b`A\x1b`B\x1b`C\x1b`D\x1b`E\x1b`F",
     {"SetProtectAttr 0x2100", "SetProtectAttr 0x2000", "SetProtectAttr 0x8002000", "SetProtectAttr 0x2100",
      "SetProtectAttr 0x8002800", "SetProtectAttr 0x2800", "SetProtectAttr 0x8002900",
      "SetProtectAttr 0x2900"}},
    {"BacktickClears", "\x1b`:\x1b`;", {"ClearScreen", "ClearScreen"}},
    {"ScrollModes",
     "\x1b`c<\x1b`c?\x1b`c@\x1b`cA",
     {"SetFastScroll 0", "SetFastScroll 0", "SetFastScroll 1"}},
    {"BacktickOtherIsIgnored", "\x1b`8\x1b`\r", {}},
    // Modes.
    {"WriteProtect", "\x1b)\x1b(", {"ProtectModeOn", "ProtectModeOff"}},
    // Cells.
    {"CharacterIntoCell",
     "\x1bv\x1b\x1b"
     "Fv\x01",
     {"SetChar 0x1B", "RepaintCells 3 10 4 11", "SetChar 0x1", "RepaintCells 3 10 4 11"}},
    {"BlanksStopAtTheRowEndCursorAsCounted",
     "\x1b=#Dsome\x1b"
     "C*",
     {"UpdateCursor", "WriteText 4 some", "SetCharAt 3 40 0x20", "SetCharAt 3 41 0x20", "SetCharAt 3 42 0x20",
      "SetCharAt 3 43 0x20", "SetCharAt 3 44 0x20", "SetCharAt 3 45 0x20", "SetCharAt 3 46 0x20",
      "SetCharAt 3 47 0x20", "SetCharAt 3 48 0x20", "SetCharAt 3 49 0x20", "RepaintCursorRow",
      "SetCursorPos 3 50"},
     0,
     {3, 50}},
    {"BlanksBelowOneOnlySetTheCursor",
     "\x1b"
     "C\x1f",
     {"SetCursorPos 3 10"}},
    // Replies the view makes.
    {"ViewReplies",
     "\x1b?\x1b"
     "b\x1b"
     "4\x1b"
     "5\x1b"
     "6\x1b"
     "7",
     {"ReportCursor", "ReportCursorDecimal", "SendUnmarkedLine", "SendUnmarkedPage", "SendLine", "SendPage"}},
    // The typing lock: the byte's value less "0", whatever the byte (an ESC
    // there starts nothing).
    {"TypingLock",
     "\x1b"
     "FK1\x1b"
     "FK0\x1b"
     "FK9",
     {"SetTypingLock 1", "SetTypingLock 0", "SetTypingLock 9"}},
    {"TypingLockTakesAnyByte",
     "\x1b"
     "FK\x1b",
     {"SetTypingLock -21"}},
    // Swallowed bytes and commands without effect.
    {"SwallowedBytes",
     "\x1b"
     "8A\x1b\\B\x1b"
     "FSC",
     {}},
    {"NoEffect",
     "\x1bN\x1bO\x1b"
     "d\x1b"
     "e\x1bw\x1b|\x1b"
     "F#\x1b"
     "F&\x1b"
     "Fd\x1b"
     "Fo\x1b"
     "F|",
     {}},
};

INSTANTIATE_TEST_SUITE_P(Streams, Command, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.Name); });

// A view that keeps any cursor address it is given: the digits of ESC a are
// not checked, and their sum must stay defined whatever the view answers.
class UnboundedCursorView : public RecordingView {
public:
    void SetCursorRow(int row) override { Row = row; }
    void SetCursorCol(int col) override { Col = col; }
};

TEST(CommandSet, DecimalAddressDigitsAreUnboundedWithoutOverflow) {
    ScratchDir dir;
    UnboundedCursorView view;
    int error = -1;
    CZtTEw50 emu(&error, nullptr, &view, nullptr, nullptr);
    std::string stream =
        "\x1b"
        "a";
    for (int i = 0; i < 40; ++i) stream += "9\xff";
    stream += "R";
    for (int i = 0; i < 40; ++i) stream += "\xff";
    stream += "C";
    emu.OnReceive(stream.data(), static_cast<int>(stream.size()));
    EXPECT_TRUE(emu.IsGround());
    EXPECT_GT(view.Row, 1000000);  // far off the screen: the real view bounds it
    EXPECT_GT(view.Col, 1000000);
}

// Wyse attribute codes: four bits set or cleared, the blank bit copies the
// back colour index into the fore index; the colours come from the default.
struct CodeCase {
    char Code;
    unsigned Default;
    unsigned Attr;
};

class AttrCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(AttrCode, GivesTheFieldAttribute) {
    const CodeCase& c = GetParam();
    EmulatorOnRecordingView t;
    t.View.DefaultAttr = c.Default;
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%X", c.Attr);
    EXPECT_EQ(t.Feed(std::string("\x1bG") + c.Code),
              (Calls{std::string("SetFieldAttr ") + hex, "SetAttrMark", "RepaintCursorRow", "UpdateCursor"}));
}

const CodeCase kCodes[] = {
    {'0', 0x72000000, 0x72000000}, {'4', 0x72000000, 0x72000100},    {'p', 0x72000000, 0x72000200},
    {'2', 0x72000000, 0x72000400}, {'8', 0x72000000, 0x72000800},    {'1', 0x72000000, 0x77000000},
    {'1', 0x00000000, 0x00000000}, {'\x7f', 0x35000000, 0x33000F00},
};

INSTANTIATE_TEST_SUITE_P(Codes, AttrCode, ::testing::ValuesIn(kCodes));

// ESC G in protect mode moves on to an unprotected cell after marking.
TEST(CommandSet, FieldAttributeInProtectMode) {
    EmulatorOnRecordingView t;
    t.Emu.SetProtect();
    t.Emu.ReturnToGround();
    EXPECT_EQ(t.Feed("\x1bG4"), (Calls{"TabToUnprotected", "SetFieldAttr 0x100", "SetAttrMark",
                                       "RepaintCursorRow", "TabToUnprotected", "UpdateCursor"}));
}

// ESC W in protect mode closes up the cells of the cursor's field only: up to
// the column before the next mark.
TEST(CommandSet, DeleteCharacterInProtectModeStopsBeforeTheNextMark) {
    EmulatorOnRecordingView t;
    t.View.Row = 2;
    t.View.Col = 5;
    t.View.SetMarkAt(2, 12);
    t.Emu.SetProtect();
    t.Emu.ReturnToGround();
    EXPECT_EQ(t.Feed("\x1bW"), (Calls{"TabToUnprotected", "DeleteCharsInRange 11 1"}));
}

// ESC u: k cells from the cursor, k bound to the 100 entries of the buffer
// and the cells to the row; a NUL byte is no parameter.
TEST(CommandSet, SaveRestoreCellsKeepsWithinTheRowAndTheBuffer) {
    EmulatorOnRecordingView t;
    t.View.Row = 1;
    t.View.Col = 76;
    for (int c = 0; c < 80; ++c) t.View.Cells[1][c] = 0x100u * static_cast<unsigned>(c) + 'a';
    t.View.LogQueries = true;
    Calls saved;
    for (const std::string& call : t.Feed(std::string("\x1bu\xff\x00"
                                                      "0",
                                                      5)))
        if (call != "IsTraceOn") saved.push_back(call);
    EXPECT_EQ(saved, (Calls{"GetCursorRow", "GetCursorCol", "GetAttrAt 1 76", "GetAttrAt 1 77",
                            "GetAttrAt 1 78", "GetAttrAt 1 79"}));
    t.View.LogQueries = false;
    t.View.Col = 78;
    EXPECT_EQ(t.Feed("\x1b"
                     "Fu\x23"
                     "1"),
              (Calls{"SetAttrAt 1 78 0x4C00", "SetAttrAt 1 79 0x4D00", "RepaintCursorRow"}));
    EXPECT_TRUE(t.Emu.IsGround());
    t.View.Col = 0;
    EXPECT_EQ(t.Feed("\x1bu\x10"
                     "1"),
              (Calls{"RepaintCursorRow"}));  // a count below 0 is none
}

}  // namespace
