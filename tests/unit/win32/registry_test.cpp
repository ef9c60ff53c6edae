// The registry back end on the real registry (Wine's, in the test prefix):
// where values lie, how they are stored, and what the flush call leaves.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "settings/mru.h"
#include "settings/settings.h"

namespace {

std::string SectionKey(const char* section) {
    char program[300];
    ProgramKeyName(program, sizeof program);
    return std::string("SOFTWARE\\") + program + "\\" + section;
}

struct Raw {
    LONG Result = 0;
    DWORD Type = 0;
    std::string Data;
};

// The value as the registry holds it: the wide-character query gives the
// stored length as it is (the ANSI query may add a terminator of its own).
Raw Query(const std::string& keyPath, const char* name) {
    Raw raw;
    HKEY key;
    raw.Result = RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &key);
    if (raw.Result != ERROR_SUCCESS) return raw;
    std::wstring wideName(name, name + std::strlen(name));
    wchar_t data[512];
    DWORD length = sizeof data;
    raw.Result =
        RegQueryValueExW(key, wideName.c_str(), nullptr, &raw.Type, reinterpret_cast<BYTE*>(data), &length);
    if (raw.Result == ERROR_SUCCESS) {
        for (DWORD i = 0; i < length / sizeof(wchar_t); ++i) raw.Data += static_cast<char>(data[i]);
    }
    RegCloseKey(key);
    return raw;
}

void SetRaw(const std::string& keyPath, const char* name, DWORD type, const void* data, DWORD length) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), length), ERROR_SUCCESS);
    RegCloseKey(key);
}

// Subkeys and values under a key, to see that nothing was added.
std::pair<DWORD, DWORD> Size(const char* keyPath) {
    HKEY key;
    DWORD subkeys = 0, values = 0;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                         nullptr, nullptr, nullptr);
        RegCloseKey(key);
    }
    return {subkeys, values};
}

// The stored text: the registry adds a terminator of its own when the byte
// after the counted text is NUL (NT does, and Wine with it), so a text written
// with its length alone may come back with one.
std::string Text(const Raw& raw) {
    std::string text = raw.Data;
    if (!text.empty() && text.back() == 0) text.pop_back();
    return text;
}

std::string Read(const char* section, const char* key, unsigned size = 20) {
    char buffer[200];
    ReadSetting(key, "NULL", section, SettingsBaseName, buffer, size);
    return buffer;
}

TEST(Registry, IsTheStoreOnThisWindows) {
    EXPECT_NE(SettingsBackend(), SettingsIniFile);
    char program[300];
    ProgramKeyName(program, sizeof program);
    EXPECT_STRCASEEQ(program, "davorede_tests.exe");
}

TEST(Registry, TextStoredWithoutItsTerminatorUnderTheProgramKey) {
    ASSERT_TRUE(WriteSetting("Port", "RegTcp", SettingsBaseName, "23"));
    Raw raw = Query(SectionKey("RegTcp"), "Port");
    ASSERT_EQ(raw.Result, ERROR_SUCCESS);
    EXPECT_EQ(raw.Type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(Text(raw), "23");
    EXPECT_EQ(Read("RegTcp", "Port"), "23");
}

TEST(Registry, ValuesWrittenByOthers) {
    const std::string key = SectionKey("RegOthers");
    SetRaw(key, "WithNul", REG_SZ, "telnet", 7);
    // A byte other than NUL after the counted text: stored without a terminator.
    SetRaw(key, "Full", REG_SZ, "0123456789X", 10);
    SetRaw(key, "FullWithNul", REG_SZ, "012345678", 10);
    DWORD number = 2323;
    SetRaw(key, "Number", REG_DWORD, &number, sizeof number);
    ASSERT_EQ(Query(key, "Full").Data, "0123456789");
    EXPECT_EQ(Read("RegOthers", "WithNul"), "telnet");
    EXPECT_EQ(Read("RegOthers", "Full", 10), "");  // no room for the terminator: too long
    EXPECT_EQ(Read("RegOthers", "Full", 11), "0123456789");
    EXPECT_EQ(Read("RegOthers", "FullWithNul", 10), "012345678");
    EXPECT_EQ(Read("RegOthers", "Number"), "");
}

TEST(Registry, FlushCallCreatesNothing) {
    char program[300];
    ProgramKeyName(program, sizeof program);
    std::string programKey = std::string("SOFTWARE\\") + program;
    ASSERT_TRUE(WriteSetting("Port", "RegFlush", SettingsBaseName, "23"));
    auto software = Size("SOFTWARE");
    auto mine = Size(programKey.c_str());
    EXPECT_TRUE(WriteSetting(nullptr, nullptr, SettingsBaseName, nullptr));
    EXPECT_EQ(Size("SOFTWARE"), software);
    EXPECT_EQ(Size(programKey.c_str()), mine);
}

struct ListDeleter {
    void operator()(MruList* list) const { MruFree(list); }
};

TEST(Registry, RecentHostsRoundTripAndStopAtTheFirstEmptyValue) {
    std::unique_ptr<MruList, ListDeleter> saved(MruCreateDefault());
    for (const char* host : {"c.example", "b.example", "a.example"}) MruAdd(saved.get(), host);
    ASSERT_TRUE(MruSaveToStore(saved.get()));
    Raw first = Query(MruRegistryKey, "File1");
    EXPECT_EQ(first.Type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(Text(first), "a.example");
    Raw unused = Query(MruRegistryKey, "File9");
    EXPECT_EQ(unused.Result, ERROR_SUCCESS);
    EXPECT_EQ(Text(unused), "");

    std::unique_ptr<MruList, ListDeleter> loaded(MruCreateDefault());
    MruLoadFromStore(loaded.get());
    ASSERT_EQ(loaded->Count, 3);
    char host[128];
    MruGetItem(loaded.get(), 8001, 1, host, sizeof host);
    EXPECT_STREQ(host, "a.example");

    SetRaw(MruRegistryKey, "File2", REG_SZ, "", 0);
    std::unique_ptr<MruList, ListDeleter> partial(MruCreateDefault());
    MruLoadFromRegistry(partial.get(), MruRegistryKey);
    EXPECT_EQ(partial->Count, 1);
}

}  // namespace
