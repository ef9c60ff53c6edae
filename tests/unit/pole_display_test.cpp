// The pole display's settings: the Pole Com Port dialog's choice read from and
// stored into "Port" of "DispPole" (on the registry in the Windows build, the
// INI file elsewhere), and a text with no usable port dropped at once.
#include <gtest/gtest.h>

#include "settings/settings.h"
#include "support/settings_scratch.h"
#include "view/pole_display.h"

namespace {

TEST(PolePort, ChoiceIsComTwoOnlyForExactlyCom2) {
    SettingsScratch settings;
    EXPECT_EQ(ReadPolePortChoice(), 1);  // no setting
    const struct {
        const char* Stored;
        int Choice;
    } cases[] = {{"com2", 2}, {"com1", 1}, {"COM2", 1}, {"com22", 1}, {"NULL", 1}, {"", 1}};
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteSetting("Port", "DispPole", SettingsBaseName, c.Stored));
        EXPECT_EQ(ReadPolePortChoice(), c.Choice) << c.Stored;
    }
}

TEST(PolePort, StoresCom1OrCom2) {
    SettingsScratch settings;
    char port[20];
    ASSERT_TRUE(StorePolePortChoice(2));
    ReadSetting("Port", "NULL", "DispPole", SettingsBaseName, port, sizeof port);
    EXPECT_STREQ(port, "com2");
    ASSERT_TRUE(StorePolePortChoice(1));
    ReadSetting("Port", "NULL", "DispPole", SettingsBaseName, port, sizeof port);
    EXPECT_STREQ(port, "com1");
}

// No setting, a port that does not exist, and a plain file (no serial line
// settings): each returns, and the file is not written.
TEST(PoleDisplay, NoUsablePortDropsTheText) {
    SettingsScratch settings;
    WritePoleText("HELLO");
    ASSERT_TRUE(WriteSetting("Port", "DispPole", SettingsBaseName, "no-such-port"));
    WritePoleText("HELLO");
    std::FILE* file = std::fopen("plain-file", "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    ASSERT_TRUE(WriteSetting("Port", "DispPole", SettingsBaseName, "plain-file"));
    WritePoleText("HELLO");
    file = std::fopen("plain-file", "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fgetc(file), EOF);
    std::fclose(file);
}

}  // namespace
