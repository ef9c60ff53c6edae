// Per-host connections: each host's method, port, login user, profile and
// Backspace from its own settings, "Tcp" as the default for hosts without
// them (its old layout read as it always was), storing only what differs,
// the recently-used list keeping how a host was connected, and the
// controller connecting a real channel of the host's method on loopback.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "comms/cztphantom.h"
#include "comms/czttelnet.h"
#include "control/czttctl.h"
#include "emulation/cztew50.h"
#include "settings/host_connection.h"
#include "settings/mru.h"
#include "settings/settings.h"
#include "support/loopback_host.h"
#include "support/recording_view.h"
#include "support/settings_scratch.h"

namespace {

void Set(const char* section, const char* key, const char* value) {
    ASSERT_TRUE(WriteSetting(key, section, SettingsBaseName, value)) << section << "/" << key;
}

std::string Get(const char* section, const char* key) {
    char value[100];
    ReadSetting(key, "", section, SettingsBaseName, value, sizeof value);
    return value;
}

HostConnection Read(const char* host) {
    HostConnection conn;
    ReadHostConnection(host, &conn);
    return conn;
}

TEST(HostConnection, DefaultsAreTheTerminalOfToday) {
    SettingsScratch s;
    const HostConnection conn = Read("anyhost");
    EXPECT_EQ(conn.Method, ConnectMethod::Telnet);
    EXPECT_EQ(conn.Port, 23);
    EXPECT_EQ(conn.Profile, HostProfile::HostApplication);
    EXPECT_EQ(conn.BackspaceDel, 0);
    EXPECT_STREQ(conn.User, "");
}

// The stored layout of before: "Method", "Port" and "User" of "Tcp".
TEST(HostConnection, TheOldTcpSettingsStayTheDefault) {
    SettingsScratch s;
    Set("Tcp", "Method", "socket");
    Set("Tcp", "Port", "8080");
    const HostConnection conn = Read("anyhost");
    EXPECT_EQ(conn.Method, ConnectMethod::Socket);
    EXPECT_EQ(conn.Port, 8080);
    // A value that names no port (once read with the letter as 31: 1118)
    // gives 0, which the channel reports naming the setting.
    Set("Tcp", "Port", "8O8");
    EXPECT_EQ(Read("anyhost").Port, 0);
    Set("Tcp", "Method", "phantom");
    EXPECT_EQ(Read("anyhost").Method, ConnectMethod::Telnet);
    EXPECT_EQ(Read("anyhost").Port, 23);
}

// A key file is one host's own: "Tcp" names none for every host, and a
// stored path reads back whole and goes again when stored empty.
TEST(HostConnection, TheKeyFileIsTheHostsOwn) {
    SettingsScratch s;
    Set("Tcp", "KeyFile", "C:\\keys\\everyone");
    EXPECT_STREQ(Read("anyhost").KeyFile, "");
    HostConnection conn = Read("unixbox");
    conn.Method = ConnectMethod::Ssh;
    const std::string path(HostKeyFileSize - 1, 'k');
    std::snprintf(conn.KeyFile, sizeof conn.KeyFile, "%s", path.c_str());
    StoreHostConnection("unixbox", conn);
    EXPECT_EQ(std::string(Read("unixbox").KeyFile), path);
    EXPECT_STREQ(Read("otherbox").KeyFile, "");
    conn.KeyFile[0] = 0;
    StoreHostConnection("unixbox", conn);
    EXPECT_STREQ(Read("unixbox").KeyFile, "");
}

TEST(HostConnection, AHostsOwnValuesWin) {
    SettingsScratch s;
    Set("Tcp", "Method", "socket");
    Set("Tcp", "Port", "5000");
    Set("Tcp", "Profile", "unix");
    Set("unixbox", "Method", "telnet");
    Set("unixbox", "Port", "2323");
    Set("shop", "LoginUser", "till4");
    Set("shop", "Profile", "host");
    Set("shop", "Backspace", "del");
    Set("odd", "Port", "99999");  // no port: every host's
    Set("odd", "Profile", "vt100");

    const HostConnection unix = Read("unixbox");
    EXPECT_EQ(unix.Method, ConnectMethod::Telnet);
    EXPECT_EQ(unix.Port, 2323);
    EXPECT_EQ(unix.Profile, HostProfile::Unix);  // every host's
    EXPECT_EQ(unix.BackspaceDel, 1);             // the Unix profile's
    const HostConnection shop = Read("shop");
    EXPECT_EQ(shop.Method, ConnectMethod::Socket);
    EXPECT_EQ(shop.Port, 5000);
    EXPECT_STREQ(shop.User, "till4");
    EXPECT_EQ(shop.Profile, HostProfile::HostApplication);
    EXPECT_EQ(shop.BackspaceDel, 1);
    const HostConnection odd = Read("odd");
    EXPECT_EQ(odd.Port, 5000);
    EXPECT_EQ(odd.Profile, HostProfile::Unix);
    ConnectMethod telnet = ConnectMethod::Telnet;
    HostConnection forced;
    ReadHostConnection("shop", &forced, &telnet);
    EXPECT_EQ(forced.Method, ConnectMethod::Telnet);
    EXPECT_EQ(forced.Port, 23);
}

// Only what differs from every host's is a host's own; the rest is stored
// empty, so that the host follows every host's values from then on.
TEST(HostConnection, StoresWhatDiffersFromEveryHost) {
    SettingsScratch s;
    Set("Tcp", "User", "carol");
    HostConnection conn;
    conn.Method = ConnectMethod::Socket;
    conn.Port = 6000;
    std::snprintf(conn.User, sizeof conn.User, "carol");
    conn.Profile = HostProfile::Unix;
    conn.BackspaceDel = 0;
    StoreHostConnection("box", conn);
    EXPECT_EQ(Get("box", "Method"), "socket");
    EXPECT_EQ(Get("box", "Port"), "6000");
    EXPECT_EQ(Get("box", "LoginUser"), "");
    EXPECT_EQ(Get("box", "Profile"), "unix");
    EXPECT_EQ(Get("box", "Backspace"), "");  // BS is every host's (host applications) Backspace
    const HostConnection back = Read("box");
    EXPECT_EQ(back.Method, ConnectMethod::Socket);
    EXPECT_EQ(back.Port, 6000);
    EXPECT_EQ(back.Profile, HostProfile::Unix);
    EXPECT_EQ(back.BackspaceDel, 1);  // now the Unix profile's own DEL: BS was not kept
    StoreProfileForAllHosts(HostProfile::Unix, 1);
    StoreHostConnection("box", back);
    EXPECT_EQ(Get("box", "Profile"), "");
    EXPECT_EQ(Get("Tcp", "Profile"), "unix");
    EXPECT_EQ(Get("Tcp", "Backspace"), "del");
    EXPECT_EQ(Read("other").Profile, HostProfile::Unix);
}

TEST(HostConnection, EncodedForTheRecentHostsAndBack) {
    HostConnection conn;
    conn.Method = ConnectMethod::Socket;
    conn.Port = 2323;
    conn.Profile = HostProfile::Unix;
    conn.BackspaceDel = 0;
    std::snprintf(conn.User, sizeof conn.User, "a user");
    char text[128];
    EncodeConnection(conn, text, sizeof text);
    EXPECT_STREQ(text, "socket 2323 unix bs a user");
    HostConnection back;
    ASSERT_EQ(DecodeConnection(text, &back), 1);
    EXPECT_EQ(back.Method, ConnectMethod::Socket);
    EXPECT_EQ(back.Port, 2323);
    EXPECT_EQ(back.Profile, HostProfile::Unix);
    EXPECT_EQ(back.BackspaceDel, 0);
    EXPECT_STREQ(back.User, "a user");
    for (const char* bad : {"", "telnet", "telnet 23 host", "telnet 0 host bs ", "rlogin 22 host bs ",
                            "telnet 23 host xx ", "telnet 23 vt100 bs "})
        EXPECT_EQ(DecodeConnection(bad, &back), 0) << bad;
    char title[100];
    DescribeConnection("box", conn, title, sizeof title);
    EXPECT_STREQ(title, "box - Socket 2323 - Unix (wy50)");
    DescribeConnection("shop", HostConnection{}, title, sizeof title);
    EXPECT_STREQ(title, "shop - Telnet 23");
}

TEST(HostConnection, TheRecentHostsKeepHowTheyWereConnected) {
    SettingsScratch s;
    MruList* list = MruCreateDefault();
    ASSERT_NE(list, nullptr);
    MruAdd(list, "old");  // as an earlier version stored it: no details
    MruAddWith(list, "unixbox", "telnet 2323 unix del ");
    MruAddWith(list, "shop", "socket 5000 host bs till");
    MruAddWith(list, "UNIXBOX", "telnet 2424 unix del ");  // to the front, with its new values
    char text[128];
    ASSERT_EQ(MruGetItem(list, 0, 0, text, sizeof text), 1);
    EXPECT_STREQ(text, "UNIXBOX");
    ASSERT_EQ(MruGetDetails(list, 8001, 1, text, sizeof text), 1);
    EXPECT_STREQ(text, "telnet 2424 unix del ");
    ASSERT_EQ(MruGetDetails(list, 1, 0, text, sizeof text), 1);
    EXPECT_STREQ(text, "socket 5000 host bs till");
    ASSERT_EQ(MruGetDetails(list, 2, 0, text, sizeof text), 1);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(MruGetDetails(list, 3, 0, text, sizeof text), 0);
    ASSERT_EQ(MruSave(list, "MRU Text"), 1);
    MruFree(list);

    list = MruCreateDefault();
    MruLoad(list, "MRU Text");
    EXPECT_EQ(list->Count, 3);
    ASSERT_EQ(MruGetDetails(list, 1, 0, text, sizeof text), 1);
    EXPECT_STREQ(text, "socket 5000 host bs till");
    ASSERT_EQ(MruGetItem(list, 2, 0, text, sizeof text), 1);
    EXPECT_STREQ(text, "old");
    MruFree(list);
}

// A controller whose channel is Telnet connects a host stored with the plain
// socket through a new plain-socket channel, with the host's port and login
// user, and the emulator takes the host's profile; the title says so.
TEST(HostConnection, TheControllerConnectsByTheHostsMethod) {
    SettingsScratch s;
    RecordingView view;
    CZtTCtl controller;
    controller.AdoptView(&view);
    int error = -1;
    controller.CreateEmulator(&error, &view, nullptr, 1);
    ASSERT_EQ(error, 0);
    CZtTelnet* telnet = new CZtTelnet(&error, &view, controller.GetEmulator());
    controller.AdoptChannel(telnet, ConnectMethod::Telnet);
    controller.GetEmulator()->SetChannel(telnet);

    LoopbackHost host;
    std::string got;
    host.Serve([&](LoopbackHost::Peer& peer) { got = peer.ReadUntilQuiet(1000); });
    Set("127.0.0.1", "Method", "socket");
    Set("127.0.0.1", "Port", std::to_string(host.Port()).c_str());
    Set("127.0.0.1", "LoginUser", "till4");
    Set("127.0.0.1", "Profile", "unix");
    ASSERT_EQ(controller.Connect("127.0.0.1"), 1);
    EXPECT_NE(controller.GetChannel(), static_cast<CZtTComm*>(telnet));
    EXPECT_EQ(controller.GetEmulator()->GetProfile(), HostProfile::Unix);
    const std::string title = "SetTitle 127.0.0.1 - Socket " + std::to_string(host.Port()) + " - Unix (wy50)";
    bool titled = false;
    for (const std::string& call : view.Take()) titled |= call == title;
    EXPECT_TRUE(titled) << title;
    controller.SendToHost("\x7f", 1);
    controller.Disconnect();
    host.Finish();
    const std::size_t end = got.find("\r\n");
    ASSERT_NE(end, std::string::npos) << got;
    EXPECT_NE(got.substr(0, end).find("~till4~W~"), std::string::npos) << got;
    EXPECT_EQ(got.substr(end + 2), "\x7f");
    controller.AdoptView(nullptr);
}

}  // namespace
