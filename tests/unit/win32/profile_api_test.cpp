// The real profile API (under Wine) against the same cases as the portable
// INI engine: reads of the same text agree, and each side reads what the
// other wrote.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "settings/ini_text.h"
#include "settings/settings.h"
#include "support/ini_read_cases.h"

namespace {

std::string TempFile(const std::string& name) {
    char dir[MAX_PATH];
    GetTempPathA(sizeof dir, dir);
    return std::string(dir) + "davorede-" + name + ".ini";
}

void Put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ApiRead(const std::string& path, const char* section, const char* key, const char* def = "NULL",
                    unsigned size = 100) {
    std::string buffer(size + 8, '#');
    GetPrivateProfileStringA(section, key, def, buffer.data(), size, path.c_str());
    EXPECT_EQ(buffer[size], '#') << "written past the buffer";
    return buffer.c_str();
}

std::string EngineRead(const std::string& text, const char* section, const char* key) {
    char buffer[100];
    IniGetString(text, section, key, "NULL", buffer, sizeof buffer);
    return buffer;
}

TEST(ProfileApi, ReadsTheCasesLikeTheEngine) {
    int n = 0;
    for (const IniReadCase& c : IniReadCases) {
        std::string path = TempFile("read-" + std::to_string(n++));  // a file per case: no cached copy
        Put(path, c.Text);
        std::string buffer(c.Size + 8, '#');
        DWORD got =
            GetPrivateProfileStringA(c.Section, c.Key, c.Default, buffer.data(), c.Size, path.c_str());
        EXPECT_EQ(std::string(buffer.c_str()), c.Expected) << c.Name;
        EXPECT_EQ(got, c.Expected.size()) << c.Name;
        DeleteFileA(path.c_str());
    }
}

struct Write {
    const char* Section;
    const char* Key;
    const char* Value;
};

// The same writes on a file through the profile API and on a text through
// the engine; then every key is read from both, each with the other's reader.
TEST(ProfileApi, WritesAgreeWithTheEngine) {
    const std::string start = "; kept\r\n[Tcp]\r\n  Port = 23\r\nUser=ann\r\n\r\n[Colors]\r\nFore=RED";
    const Write writes[] = {
        {"tcp", "PORT", "2323"},        {"Tcp", "Method", "socket"},     {"Colors", "Back", "BLUE"},
        {"New Host", "keyboard", "k"},  {"Tcp", "User", nullptr},        {"Colors", nullptr, nullptr},
        {"Display", "Screen", "large"}, {"display", "screen", "normal"},
    };
    const std::vector<std::pair<const char*, const char*>> reads = {
        {"Tcp", "Port"},    {"Tcp", "Method"},        {"Tcp", "User"},       {"Colors", "Fore"},
        {"Colors", "Back"}, {"New Host", "keyboard"}, {"Display", "Screen"}, {"Nowhere", "x"},
    };
    std::string path = TempFile("write");
    Put(path, start);
    std::string text = start;
    for (const Write& w : writes) {
        EXPECT_TRUE(WritePrivateProfileStringA(w.Section, w.Key, w.Value, path.c_str()));
        EXPECT_TRUE(IniSetString(&text, w.Section, w.Key, w.Value));
    }
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
    std::string engineFile = TempFile("engine-written");
    Put(engineFile, text);
    std::string apiText = Contents(path);
    for (const auto& [section, key] : reads) {
        std::string api = ApiRead(path, section, key);
        EXPECT_EQ(EngineRead(text, section, key), api) << section << "/" << key;
        EXPECT_EQ(ApiRead(engineFile, section, key), api) << section << "/" << key << " (engine's file)";
        EXPECT_EQ(EngineRead(apiText, section, key), api) << section << "/" << key << " (API's file)";
    }
    DeleteFileA(path.c_str());
    DeleteFileA(engineFile.c_str());
}

// Given without a directory the settings file lies in the Windows directory,
// and after the flush call the file holds the value.
TEST(ProfileApi, SettingsFileInTheWindowsDirectory) {
    SetSettingsDirectory(nullptr);
    ASSERT_TRUE(WriteSettingTo(SettingsIniFile, "Screen", "Display", SettingsBaseName, "large"));
    ASSERT_TRUE(WriteSettingTo(SettingsIniFile, nullptr, nullptr, SettingsBaseName, nullptr));
    char dir[MAX_PATH];
    GetWindowsDirectoryA(dir, sizeof dir);
    std::string text = Contents(std::string(dir) + "\\RIZIZU.INI");
    EXPECT_NE(text.find("[Display]"), std::string::npos) << text;
    EXPECT_NE(text.find("Screen=large"), std::string::npos) << text;
    char buffer[20];
    ReadSettingFrom(SettingsIniFile, "Screen", "NULL", "Display", SettingsBaseName, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "large");
}

}  // namespace
