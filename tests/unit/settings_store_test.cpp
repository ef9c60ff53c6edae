// ReadSetting and WriteSetting: the two back ends side by side. The INI file
// runs everywhere (natively the portable engine in a scratch directory, under
// Wine the profile API); the registry runs where there is one (under Wine).
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/settings_scratch.h"

namespace {

std::string Read(int backend, const char* section, const char* key, const char* def, unsigned size) {
    std::string buffer(size + 8, '#');
    unsigned n = ReadSettingFrom(backend, key, def, section, SettingsBaseName, buffer.data(), size);
    EXPECT_EQ(buffer[size], '#') << section << ": written past the buffer";
    std::string text = buffer.c_str();
    EXPECT_EQ(n, text.size()) << section;
    return text;
}

bool HaveRegistry() {
    return SettingsBackend() != SettingsIniFile;
}

struct BackendCase {
    const char* Section;  // each case its own section
    const char* Written;  // null: nothing written
    const char* Default;
    unsigned Size;
    std::string Registry;
    std::string Ini;
};

const std::string Long25 = "abcdefghijklmnopqrstuvwxy";

const BackendCase BackendCases[] = {
    {"NeverWritten", nullptr, "NULL", 20, "", "NULL"},
    {"NeverWrittenNoDefault", nullptr, nullptr, 20, "", ""},
    {"WrittenThenRead", "23", "NULL", 20, "23", "23"},
    {"WrittenEmpty", "", "NULL", 20, "", ""},
    {"LongerThanBuffer", "abcdefghijklmnopqrstuvwxy", "NULL", 20, "", Long25.substr(0, 19)},
    {"FillsBufferExactly", "abcdefghijklmnopqrst", "NULL", 20, "", Long25.substr(0, 19)},
    {"FitsBuffer", "abcdefghijklmnopqrs", "NULL", 20, Long25.substr(0, 19), Long25.substr(0, 19)},
};

TEST(SettingsStore, BackEndsSideBySide) {
    SettingsScratch scratch;
    const int backends[] = {SettingsIniFile, SettingsRegistryNt};
    for (int backend : backends) {
        if (backend != SettingsIniFile && !HaveRegistry()) continue;
        for (const BackendCase& c : BackendCases) {
            if (c.Written) {
                ASSERT_TRUE(WriteSettingTo(backend, "Key", c.Section, SettingsBaseName, c.Written))
                    << c.Section;
            }
            const std::string& expected = backend == SettingsIniFile ? c.Ini : c.Registry;
            EXPECT_EQ(Read(backend, c.Section, "Key", c.Default, c.Size), expected)
                << c.Section << (backend == SettingsIniFile ? " (INI)" : " (registry)");
        }
        // A second write is seen by the next read: nothing is cached.
        ASSERT_TRUE(WriteSettingTo(backend, "Port", "Tcp", SettingsBaseName, "23"));
        EXPECT_EQ(Read(backend, "Tcp", "Port", "NULL", 20), "23");
        ASSERT_TRUE(WriteSettingTo(backend, "Port", "Tcp", SettingsBaseName, "2323"));
        EXPECT_EQ(Read(backend, "Tcp", "Port", "NULL", 20), "2323");
        // The flush call succeeds on both and changes no value.
        EXPECT_TRUE(WriteSettingTo(backend, nullptr, nullptr, SettingsBaseName, nullptr));
        EXPECT_EQ(Read(backend, "Tcp", "Port", "NULL", 20), "2323");
    }
}

TEST(SettingsStore, ThisSystemsBackEndThroughReadAndWriteSetting) {
    SettingsScratch scratch;
    char buffer[20];
    ReadSetting("Method", "NULL", "Tcp", SettingsBaseName, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, HaveRegistry() ? "" : "NULL");
    ASSERT_TRUE(WriteSetting("Method", "Tcp", SettingsBaseName, "telnet"));
    ReadSetting("Method", "NULL", "Tcp", SettingsBaseName, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "telnet");
}

// The INI file after a write and the flush call holds the value as text.
TEST(SettingsStore, IniFileHoldsTheValueAfterTheFlushCall) {
    SettingsScratch scratch;
    ASSERT_TRUE(WriteSettingTo(SettingsIniFile, "Screen", "Display", SettingsBaseName, "large"));
    ASSERT_TRUE(WriteSettingTo(SettingsIniFile, nullptr, nullptr, SettingsBaseName, nullptr));
    std::ifstream in(scratch.IniPath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[Display]"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("Screen=large"), std::string::npos) << text.str();
}

// A host name typed by the user names a section: it cannot add lines to the
// file, whichever system writes it.
TEST(SettingsStore, IniRefusesTextThatWouldBecomeOtherLines) {
    SettingsScratch scratch;
    EXPECT_FALSE(WriteSettingTo(SettingsIniFile, "User", "host]\r\n[Tcp", SettingsBaseName, "x"));
    EXPECT_FALSE(WriteSettingTo(SettingsIniFile, "User", "host", SettingsBaseName, "x\r\nMethod=evil"));
    EXPECT_EQ(Read(SettingsIniFile, "Tcp", "Method", "NULL", 20), "NULL");
}

TEST(SettingsStore, NullsAndSmallBuffers) {
    SettingsScratch scratch;
    char buffer[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(ReadSetting("k", "d", "s", SettingsBaseName, buffer, 0), 0u);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(ReadSetting(nullptr, "dflt", "s", SettingsBaseName, buffer, sizeof buffer),
              HaveRegistry() ? 0u : 3u);
    EXPECT_EQ(ReadSetting("k", "d", nullptr, SettingsBaseName, buffer, sizeof buffer),
              HaveRegistry() ? 0u : 1u);
    EXPECT_FALSE(WriteSetting("k", nullptr, SettingsBaseName, "v"));
}

}  // namespace
