// The user-defined keys: the key string format, where each key's string
// goes, and a connect that loads a host's keyboard section from the settings.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "control/czttctl.h"
#include "emulation/cztew50.h"
#include "emulation/cztkeys.h"
#include "settings/settings.h"
#include "support/emulator_on_controller.h"

namespace {

const std::string Message =
    "ShowMessage \"Invalid Hex Number Found in Custom String\" \"Read in Custom User Defined Keys\" 0x30";

// The emulator on a controller whose SendToHost records, with its settings
// in a scratch directory (or, under Wine, the test prefix's registry).
struct Terminal : EmulatorOnController {
    int Messages() {
        int n = 0;
        for (const std::string& call : View.Take()) n += call == Message ? 1 : 0;
        return n;
    }
    static void Set(const char* section, const char* key, const char* value) {
        ASSERT_TRUE(WriteSetting(key, section, SettingsBaseName, value)) << section << "/" << key;
    }
};

TEST(UserKeys, HexDigitValue) {
    const std::string digits = "0123456789ABCDEF";
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(CZtTEw50::HexDigitValue(digits[i]), i);
        EXPECT_EQ(CZtTEw50::HexDigitValue(static_cast<char>(std::tolower(digits[i]))), i);
    }
    for (char c : std::string("gGxX \\,/:@`\x7f\x80\xff")) EXPECT_EQ(CZtTEw50::HexDigitValue(c), -1) << c;
    EXPECT_EQ(CZtTEw50::HexDigitValue(0), -1);
}

TEST(UserKeys, ParseKeyStringFormats) {
    struct Case {
        const char* Text;
        std::string Bytes;
        int Messages;
    } cases[] = {
        {"\\x1B,\\x41", "\x1b\x41", 0},
        {"\\0x1b \\0x41", "\x1b\x41", 0},
        {"\\x1b\\0x41", "\x1b\x41", 0},
        {"41", "\x41", 0},
        {"1B\\x44", "\x1b\x44", 0},
        {"1b 44", "\x44", 0},  // digits run on over blanks: one number, its low byte
        {"\\x1G", "\x01", 1},
        {"\\x1G\\xZ2", "\x01\x02", 2},
        {"zz", "", 2},
        {"\\41", "\x01", 0},  // the character after a backslash is skipped, whatever it is
        {"\\x4142", "\x42", 0},
        {" , ,", "", 0},
        {"", "", 0},
        {"\\x1b\\x5b\\x41\\x42\\x43\\x44\\x45\\x46", "\x1b\x5b\x41\x42\x43\x44\x45", 0},  // 7 kept
        {"\\x31\\", "\x31", 0},  // a backslash at the end opens a 0 byte, which ends the string
    };
    for (const Case& c : cases) {
        Terminal t;
        char out[CZtTEw50::EditKeySize + 4];
        std::memset(out, '#', sizeof out);
        t.Emu->ParseKeyString(out, c.Text, CZtTEw50::EditKeySize);
        EXPECT_EQ(std::string(out), c.Bytes) << c.Text;
        EXPECT_EQ(out[CZtTEw50::EditKeySize], '#') << c.Text << ": written past the entry";
        EXPECT_EQ(t.Messages(), c.Messages) << c.Text;
    }
}

TEST(UserKeys, InstallKeyStringGoesWhereOnKeyReadsIt) {
    Terminal t;
    struct Case {
        unsigned Code;
        const char* Text;
        std::string Sent;
    } cases[] = {
        {Key::Left, "\\x1b\\x44", "\x1b\x44"},
        {Key::PageDown, "\\x1b\\x50", "\x1b\x50"},
        {Key::Ctrl | Key::Left, "\\x1b\\x4c", "\x1b\x4c"},
        {Key::Ctrl | Key::Delete, "\\x7f", "\x7f"},
        {Key::F1, "\\x02\\x41\\x0d", "\x02\x41\x0d"},
        {Key::Shift | Key::F16, "50", "\x50"},
        {Key::Ctrl | (Key::F1 + 2), "51", "\x51"},
        {Key::Alt | Key::F16, "52", "\x52"},
    };
    for (const Case& c : cases) t.Emu->InstallKeyString(c.Code, c.Text);
    for (const Case& c : cases) EXPECT_EQ(t.Press(c.Code), c.Sent) << std::hex << c.Code;
    // Other keys keep their sequences: Left without Ctrl is not Ctrl+Left,
    // Ctrl+F3 is not Shift+F3.
    EXPECT_EQ(t.Press(Key::Shift | (Key::F1 + 2)), "\x01\x62\x0d");
    EXPECT_EQ(t.Press(Key::Right), "\x0c");
    // A function key holds up to 79 bytes.
    std::string text;
    for (int i = 0; i < 90; ++i) text += "\\x41";
    t.Emu->InstallKeyString((Key::F1 + 1), text.c_str());
    EXPECT_EQ(t.Press((Key::F1 + 1)), std::string(79, 'A'));
    // Ctrl+Home has no entry: its value is checked and dropped.
    t.Emu->InstallKeyString(Key::Ctrl | Key::Home, "\\x41\\xQ");
    EXPECT_EQ(t.Messages(), 1);
    EXPECT_EQ(t.Press(Key::Ctrl | Key::Home), "");
    EXPECT_EQ(t.Press(Key::Home), "\x1e");
    // A value without digits empties the string: the built-in sequence is back.
    t.Emu->InstallKeyString(Key::Left, " ");
    EXPECT_EQ(t.Press(Key::Left), "\x15");
}

TEST(UserKeys, ConnectLoadsTheHostsKeyboardSection) {
    Terminal t;
    Terminal::Set("payroll", "keyboard", "vt keys");
    Terminal::Set("vt keys", "KBD_LEFT", "\\x1B\\x44");
    Terminal::Set("vt keys", "KBD_CTL_LEFT", "\\0x1b,\\0x4c");
    Terminal::Set("vt keys", "KBD_SHFT_F1", "\\x02\\x60\\x0d");
    Terminal::Set("vt keys", "KBD_DOWN", "\\x1G");
    t.Emu->OnConnect("payroll");
    EXPECT_STREQ(t.Emu->GetHostField(), "payroll");
    EXPECT_EQ(t.Messages(), 1);  // the G of KBD_DOWN
    EXPECT_EQ(t.Press(Key::Left), "\x1b\x44");
    EXPECT_EQ(t.Channel->Sends, 2);
    EXPECT_EQ(t.Press(Key::Ctrl | Key::Left), "\x1b\x4c");
    EXPECT_EQ(t.Press(Key::Shift | Key::F1), "\x02\x60\x0d");
    EXPECT_EQ(t.Press(Key::Down), "\x01");
    EXPECT_EQ(t.Press(Key::Ctrl | Key::Up), "\x1b\x7b");  // no key name: built-in
    EXPECT_EQ(t.Press(Key::F1), "\x01\x40\x0d");

    // Another host's section changes only the keys it names.
    Terminal::Set("inventory", "keyboard", "other");
    Terminal::Set("other", "KBD_RIGHT", "\\x1b\\x43");
    t.Emu->OnConnect("inventory");
    EXPECT_STREQ(t.Emu->GetHostField(), "inventory");
    EXPECT_EQ(t.Press(Key::Right), "\x1b\x43");
    EXPECT_EQ(t.Press(Key::Left), "\x1b\x44");
}

// A host without a "keyboard" key: the INI file reads the default "NULL", so
// a section of that name serves it; the registry reads nothing.
TEST(UserKeys, HostWithoutKeyboardKey) {
    Terminal t;
    Terminal::Set("NULL", "KBD_LEFT", "\\x1b\\x44");
    t.Emu->OnConnect("unknown.example");
    bool registry = SettingsBackend() != SettingsIniFile;
    EXPECT_EQ(t.Press(Key::Left), registry ? "\x15" : "\x1b\x44");
    t.Emu->OnConnect(nullptr);
    EXPECT_STREQ(t.Emu->GetHostField(), "");
}

}  // namespace
