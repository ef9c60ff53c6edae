// The keyboard: what OnKey sends, ESC z function-key programming and labels.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "emulation/cztew50.h"
#include "emulation/cztkeys.h"
#include "support/emulator_on_controller.h"

namespace {

using Calls = std::vector<std::string>;

using Keyboard = EmulatorOnController;

struct KeyCase {
    const char* Name;
    unsigned Code;
    std::string Sent;
};

class BuiltInKey : public ::testing::TestWithParam<KeyCase> {};

// Unprogrammed keys send their built-in sequence, one byte per SendToHost.
TEST_P(BuiltInKey, SendsItsSequenceByteByByte) {
    const KeyCase& c = GetParam();
    Keyboard k;
    ASSERT_EQ(k.Error, 0);
    EXPECT_EQ(k.Press(c.Code), c.Sent);
    EXPECT_EQ(k.Channel->Sends, static_cast<int>(c.Sent.size()));
    EXPECT_TRUE(k.Emu->IsGround());
}

const KeyCase kBuiltIn[] = {
    // Function keys in the four groups.
    {"F1", 0x10A, "\x01@\r"},
    {"F16", 0x119, "\x01O\r"},
    {"ShiftF1", 0x110A, "\x01`\r"},
    {"ShiftF16", 0x1119, "\x01o\r"},
    {"CtrlF1", 0x210A, "\x01`\r"},
    {"CtrlF16", 0x2119, "\x01o\r"},
    {"AltF1", 0x410A, "\x01j\r"},
    {"AltF6", 0x410F, "\x01o\r"},
    {"AltF7", 0x4110, ""},
    {"AltF16", 0x4119, ""},
    // Editing keys.
    {"Left", 0x100, "\x15"},
    {"Right", 0x101, "\x0c"},
    {"Up", 0x102, "\x0b"},
    {"Down", 0x103, "\x0a"},
    {"Insert", 0x104, "\x0e"},
    {"Delete", 0x105, "\x0f"},
    {"Home", 0x106, "\x1e"},
    {"End", 0x107, "\x17"},
    {"PageUp", 0x108, "\x1c"},
    {"PageDown", 0x109, "\x1d"},
    {"CtrlLeft", 0x2100, ""},
    {"CtrlRight", 0x2101, ""},
    {"CtrlUp", 0x2102, "\x1b{"},
    {"CtrlDown", 0x2103, ""},
    {"CtrlInsert", 0x2104, "\x19"},
    {"CtrlDelete", 0x2105, "\x19"},
    {"CtrlHome", 0x2106, ""},
    {"CtrlEnd", 0x2107, ""},
    {"CtrlPageUp", 0x2108, ""},
    {"CtrlPageDown", 0x2109, ""},
    {"ShiftLeft", 0x1100, ""},
    {"AltHome", 0x4106, ""},
    // The first modifier in the order Shift, Alt, Ctrl decides.
    {"ShiftCtrlUp", 0x3102, ""},
    {"ShiftAltF1", 0x510A, "\x01`\r"},
    {"AltCtrlF1", 0x610A, "\x01j\r"},
    {"AltCtrlUp", 0x6102, ""},
    {"ShiftCtrlF7", 0x3110, "\001f\r"},
    // Break sends DEL alone, whatever the modifiers.
    {"CtrlBreak", 0x11B, "\x7f"},
    {"CtrlBreakWithModifiers", 0x711B, "\x7f"},
    // Codes that are no key send nothing; bits above the modifiers are ignored.
    {"BelowTheKeys", 0xFF, ""},
    {"BetweenF16AndBreak", 0x11A, ""},
    {"PastBreak", 0x11C, ""},
    {"HighBitIgnored", 0x8100, "\x15"},
};

INSTANTIATE_TEST_SUITE_P(Keys, BuiltInKey, ::testing::ValuesIn(kBuiltIn),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ProgrammedKeys, WinOverTheBuiltInSequenceOfTheirGroupOnly) {
    Keyboard k;
    k.Feed("\x1bz@abc\x7f");
    EXPECT_EQ(k.Press(0x10A), "abc");
    EXPECT_EQ(k.Channel->Sends, 3);
    EXPECT_EQ(k.Press(0x110A), "\x01`\r");
    EXPECT_EQ(k.Press(0x10B), "\001A\r");

    // The grave accent selects Shift+F1, not F11; Ctrl+F1 keeps its sequence.
    k.Feed("\x1bz`x\x7f");
    EXPECT_EQ(k.Press(0x110A), "x");
    EXPECT_EQ(k.Press(0x114), "\x01J\r");
    EXPECT_EQ(k.Press(0x210A), "\x01`\r");
    k.Feed("\x1bzo16\x7f");
    EXPECT_EQ(k.Press(0x1119), "16");
    k.Feed("\x1bzOf16\x7f");
    EXPECT_EQ(k.Press(0x119), "f16");

    // An empty string is no string: the built-in sequence is back.
    k.Feed("\x1bz@\x7f");
    EXPECT_EQ(k.Press(0x10A), "\x01@\r");
    EXPECT_TRUE(k.View.Take().empty());
}

// Control characters and ESC are part of the string; after DEL the bytes are
// text again. A new string replaces the whole old one.
TEST(ProgrammedKeys, StoreEveryByteUpToDel) {
    Keyboard k;
    k.Feed(std::string("\x1bzA\x1b=\r\0\x01\x7fZ", 10));
    EXPECT_EQ(k.Press(0x10B), std::string("\x1b=\r", 3));  // the NUL ends the stored string
    EXPECT_EQ(k.View.Take(), (Calls{"WriteText 1 Z"}));
    k.Feed("\x1bzAlonger\x7f\x1bzAab\x7f");
    EXPECT_EQ(k.Press(0x10B), "ab");
}

TEST(ProgrammedKeys, SplitOverBlocks) {
    Keyboard k;
    for (const char* block : {"\x1b", "z", "@a", "b", "c\x7f", "Q"}) k.Feed(block);
    EXPECT_EQ(k.Press(0x10A), "abc");
    EXPECT_EQ(k.View.Take(), (Calls{"WriteText 1 Q"}));
}

// 80 bytes or more before DEL: the first 79 are kept, the rest dropped up to
// the DEL, which still ends the string.
TEST(ProgrammedKeys, LongStringIsCutToItsEntry) {
    Keyboard k;
    std::string text;
    for (int i = 0; i < 100; ++i) text += static_cast<char>('0' + i % 10);
    k.Feed("\x1bzO" + text + "\x7fZ");
    EXPECT_EQ(k.Press(0x119), text.substr(0, 79));
    EXPECT_EQ(k.Channel->Sends, 79);
    EXPECT_EQ(k.View.Take(), (Calls{"WriteText 1 Z"}));
    EXPECT_EQ(k.Press(0x110A), "\x01`\r");  // the next entry (Shift+F1) is untouched
}

// In local mode each key byte comes back into the emulator. A key pressed
// while ESC z is still programming that same key sends what has arrived so
// far, once, into the string being programmed.
TEST(ProgrammedKeys, LocalModeFeedsTheKeyBack) {
    Keyboard k;
    k.Feed("\x1bz@hi\x7f");
    k.Controller.SetLocalMode(1);
    EXPECT_EQ(k.Press(0x10A), "");
    EXPECT_EQ(k.View.Take(), (Calls{"WriteText 1 h", "WriteText 1 i"}));

    k.Feed("\x1bz@ab");
    k.Emu->OnKey(0x10A);
    k.Controller.SetLocalMode(0);
    k.Feed("\x7f");
    EXPECT_EQ(k.Press(0x10A), "abab");
    EXPECT_TRUE(k.View.Take().empty());
}

// --- Labels ---

struct LabelCase {
    const char* Name;
    std::string Stream;
    int Offset;         // the first status-text character written
    std::string Label;  // the characters written from there
    Calls Expected;     // the view calls
};

class Label : public ::testing::TestWithParam<LabelCase> {};

TEST_P(Label, WritesItsWholeFieldThenShowsTheLine) {
    const LabelCase& c = GetParam();
    Keyboard k;
    char* status = k.View.GetStatusText();
    std::memset(status, '#', Screen::StatusTextSize);
    k.Feed(c.Stream);
    const std::string before(c.Offset, '#');
    const std::string after(Screen::StatusTextSize - c.Offset - c.Label.size(), '#');
    EXPECT_EQ(std::string(status, Screen::StatusTextSize), before + c.Label + after);
    EXPECT_EQ(k.View.Take(), c.Expected);
    EXPECT_TRUE(k.Emu->IsGround());
}

std::string Letters(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('A' + i % 26);
    return s;
}

const LabelCase kLabels[] = {
    {"CrPadsWithSpaces", "\x1bz0F1\r", 1, "F1     ", {"ShowStatusLine"}},
    {"EighthByteEnds", "\x1bz1ABCDEFGHIJ", 9, "ABCDEFG", {"ShowStatusLine", "WriteText 2 IJ"}},
    {"CrAfterSevenIsTheEighth", "\x1bz2ABCDEFG\rX", 17, "ABCDEFG", {"ShowStatusLine", "WriteText 1 X"}},
    {"EmptyLabel", "\x1bz3\r", 25, "       ", {"ShowStatusLine"}},
    {"ControlBytesAreStored", "\x1bz4\x1b\n\x01\r", 33, "\x1b\n\x01    ", {"ShowStatusLine"}},
    {"LastField", "\x1bz?xyz\r", 121, "xyz    ", {"ShowStatusLine"}},
    {"WholeLineShort", "\x1bz(AB\r", 0, "AB" + std::string(129, ' '), {"ShowStatusLine"}},
    {"WholeLine140Letters",
     "\x1bz(" + Letters(140),
     0,
     Letters(131),
     {"ShowStatusLine", "WriteText 8 " + Letters(140).substr(132)}},
};

INSTANTIATE_TEST_SUITE_P(Labels, Label, ::testing::ValuesIn(kLabels),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(LabelBytes, SplitOverBlocks) {
    Keyboard k;
    for (const char* block : {"\x1b", "z", "5", "a", "b\r", "c"}) k.Feed(block);
    EXPECT_EQ(std::string(k.View.GetStatusText() + 41, 8), std::string("ab     \0", 8));
    EXPECT_EQ(k.View.Take(), (Calls{"ShowStatusLine", "WriteText 1 c"}));
}

// A selector outside the four ranges ends the sequence; the next byte is text.
TEST(ProgramSelector, OtherBytesDoNothing) {
    for (unsigned char s : {0x2F, 0x50, 0x5F, 0x70, 0x7F, 0x0D, 0x1B, 0xC0}) {
        Keyboard k;
        k.Feed(std::string("\x1bz") + static_cast<char>(s) + "x");
        EXPECT_EQ(k.View.Take(), (Calls{"WriteText 1 x"})) << "selector " << int(s);
        EXPECT_EQ(k.View.GetStatusText()[0], 0);
        for (unsigned key = 0x10A; key <= 0x119; ++key) EXPECT_EQ(k.Press(key).size(), 3u);
    }
}

// --- The key names ---

TEST(KeyNames, EightyUniqueNamesInTheirOrder) {
    const KeyName* names = KeyNames();
    EXPECT_EQ(names[0].Code, 0x108u);
    EXPECT_STREQ(names[0].Name, "KBD_PAGE_UP");
    EXPECT_STREQ(names[15].Name, "KBD_CTL_RIGHT");
    EXPECT_EQ(names[15].Code, 0x2101u);
    std::set<unsigned> codes;
    std::set<std::string> texts;
    for (int i = 0; i < KeyNameCount; ++i) {
        codes.insert(names[i].Code);
        texts.insert(names[i].Name);
    }
    EXPECT_EQ(codes.size(), 80u);
    EXPECT_EQ(texts.size(), 80u);
    // The function keys: 16 per group, F1..F16 in order.
    const char* prefixes[] = {"KBD_F", "KBD_SHFT_F", "KBD_CTL_F", "KBD_ALT_F"};
    const unsigned modifiers[] = {0, 0x1000, 0x2000, 0x4000};
    for (int g = 0; g < 4; ++g) {
        for (int n = 0; n < 16; ++n) {
            const KeyName& e = names[16 + 16 * g + n];
            EXPECT_EQ(e.Code, modifiers[g] + 0x10A + n);
            EXPECT_EQ(std::string(e.Name), prefixes[g] + std::to_string(n + 1));
        }
    }
}

}  // namespace
