// The connection dialogs' settings: the hosts offered from section "MRU" on
// either back end, the method's choice of dialog, and the plain-socket login
// stored and read back.
#include "settings/connect_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings.h"
#include "support/settings_scratch.h"

namespace {

bool HaveRegistry() {
    return SettingsBackend() != SettingsIniFile;
}

std::vector<std::string> Listed(const ConnectHosts& hosts) {
    return std::vector<std::string>(hosts.Listed, hosts.Listed + hosts.Count);
}

TEST(ConnectHosts, EmptyValuesAreSkippedAndTheRestStillRead) {
    SettingsScratch scratch;
    // File1 and File3 only; the others stored empty, so that a missing value
    // (the INI file's "NULL") plays no part here.
    const char* files[] = {"File1", "File2", "File3", "File4", "File5", "File6", "File7", "File8", "File9"};
    for (const char* key : files) ASSERT_TRUE(WriteSetting(key, "MRU", SettingsBaseName, ""));
    ASSERT_TRUE(WriteSetting("File1", "MRU", SettingsBaseName, "alpha.example"));
    ASSERT_TRUE(WriteSetting("File3", "MRU", SettingsBaseName, "gamma"));
    ConnectHosts hosts;
    ReadConnectHosts(&hosts);
    EXPECT_EQ(Listed(hosts), (std::vector<std::string>{"alpha.example", "gamma"}));
    EXPECT_STREQ(hosts.Edit, "alpha.example");

    // A last entry is read after any number of empty ones; with File1 empty
    // the edit field is left alone.
    ASSERT_TRUE(WriteSetting("File1", "MRU", SettingsBaseName, ""));
    ASSERT_TRUE(WriteSetting("File3", "MRU", SettingsBaseName, ""));
    ASSERT_TRUE(WriteSetting("File9", "MRU", SettingsBaseName, "last"));
    ReadConnectHosts(&hosts);
    EXPECT_EQ(Listed(hosts), (std::vector<std::string>{"last"}));
    EXPECT_STREQ(hosts.Edit, "");
}

TEST(ConnectHosts, NoSectionAtAllGivesEachBackEndsMissingValue) {
    SettingsScratch scratch;
    ConnectHosts hosts;
    ReadConnectHosts(&hosts);
    if (HaveRegistry()) {
        EXPECT_EQ(hosts.Count, 0u);
        EXPECT_STREQ(hosts.Edit, "");
    } else {
        EXPECT_EQ(Listed(hosts), std::vector<std::string>(9, "NULL"));
        EXPECT_STREQ(hosts.Edit, "NULL");
    }
}

TEST(ConnectHosts, ANameLongerThanTheReadSizeIsNeverWrittenPastItsEntry) {
    SettingsScratch scratch;
    const std::string longName(150, 'h');
    ASSERT_TRUE(WriteSetting("File1", "MRU", SettingsBaseName, longName.c_str()));
    ASSERT_TRUE(WriteSetting("File2", "MRU", SettingsBaseName, "next"));
    ConnectHosts hosts;
    ReadConnectHosts(&hosts);
    // The INI file cuts it to 99 characters, the registry reads it as empty.
    const std::vector<std::string> first =
        HaveRegistry() ? std::vector<std::string>{} : std::vector<std::string>{longName.substr(0, 99)};
    ASSERT_GE(hosts.Count, first.size() + 1);
    EXPECT_EQ(std::vector<std::string>(hosts.Listed, hosts.Listed + first.size()), first);
    EXPECT_STREQ(hosts.Listed[first.size()], "next");
}

TEST(ConnectMethod, OnlyExactlySocketOpensSocketConnect) {
    SettingsScratch scratch;
    EXPECT_EQ(MethodUsesSocketConnect(), 0) << "never written";
    const struct {
        const char* Method;
        int Socket;
    } cases[] = {{"socket", 1}, {"telnet", 0}, {"Socket", 0}, {"sockets", 0}, {"", 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteSetting("Method", "Tcp", SettingsBaseName, c.Method));
        EXPECT_EQ(MethodUsesSocketConnect(), c.Socket) << '"' << c.Method << '"';
    }
}

TEST(SocketLogin, StoredPortAndUserAreReadBackUnchanged) {
    SettingsScratch scratch;
    char port[SocketPortSize], user[SocketUserSize];
    ReadSocketLogin(port, user);
    EXPECT_STREQ(port, HaveRegistry() ? "" : "NULL");
    EXPECT_STREQ(user, HaveRegistry() ? "" : "NULL");

    // The longest texts the dialog lets the user type come back whole.
    const std::string longestPort(SocketPortSize - 1, '7');
    const std::string longestUser(SocketUserSize - 1, 'u');
    const struct {
        std::string Port, User;
    } cases[] = {{"2323", "alice"}, {"", ""}, {longestPort, longestUser}};
    for (const auto& c : cases) {
        StoreSocketLogin(c.Port.c_str(), c.User.c_str());
        ReadSocketLogin(port, user);
        EXPECT_EQ(port, c.Port);
        EXPECT_EQ(user, c.User);
    }
}

}  // namespace
