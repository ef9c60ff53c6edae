// The Winsock channel and the plain-socket channel against scripted hosts on
// 127.0.0.1: large reads handed over in blocks of at most 500 bytes in order,
// the close and fault paths, lookups, the login line, and connecting again
// afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "comms/cztphantom.h"
#include "comms/czttelnet.h"
#include "comms/login_line.h"
#include "control/czttctl.h"
#include "settings/settings.h"
#include "support/channel_rig.h"
#include "support/loopback_host.h"
#include "support/recording_channel.h"

namespace {

std::string Pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return s;
}

void Set(const char* key, const char* value) {
    WriteSetting(key, "Tcp", SettingsBaseName, value);
}

using PlainRig = ChannelRig<CZtPhantom>;

// A channel with a settable address that answers as CZtWSock does: the
// address only when it fits, else nothing.
struct AddressChannel : RecordingChannel {
    void GetLocalAddress(char* buf, unsigned size) override {
        buf[0] = 0;
        if (LocalAddress.size() < size) std::memcpy(buf, LocalAddress.c_str(), LocalAddress.size() + 1);
    }
};

// What waits in the socket is read in large reads in one event and handed
// over in blocks of at most 500 bytes, in order, the pacer told between two
// blocks of one read (and never after the last).
TEST(WinsockChannel, DrainsLargeReadsInBlocksOf500InOrderAndReportsACleanClose) {
    struct CountPacer : ReceiveBlockPacer {
        KeepBytes* Host = nullptr;
        std::vector<std::size_t> At;  // the bytes delivered when told
        void BetweenBlocks() override { At.push_back(Host->Got.size()); }
    };
    PlainRig rig;
    CountPacer pacer;
    pacer.Host = &rig.Host;
    rig.Chan.SetBlockPacer(&pacer);
    LoopbackHost host;
    const std::string data = Pattern(20000);
    host.Serve([&](LoopbackHost::Peer& peer) {
        peer.Send(data);
        peer.Read(1, 500);  // gives the terminal time to read before the close
    });
    ASSERT_EQ(rig.Chan.ConnectTo("127.0.0.1", host.Port()), 1);
    EXPECT_STREQ(rig.Chan.GetHostName(), "127.0.0.1");
    ASSERT_TRUE(rig.PumpUntilClosed());
    host.Finish();
    EXPECT_EQ(rig.Host.Got, data);
    ASSERT_GE(rig.Host.Pieces.size(), 40u);
    for (int piece : rig.Host.Pieces) EXPECT_LE(piece, 500);
    // Far fewer events than blocks: most blocks came out of a read of many.
    EXPECT_LT(rig.Events * 4, static_cast<int>(rig.Host.Pieces.size()));
    ASSERT_FALSE(pacer.At.empty());
    for (std::size_t at : pacer.At) EXPECT_TRUE(at > 0 && at < data.size());
    EXPECT_EQ(rig.Messages(), std::vector<std::string>{"ShowMessage \"Connection lost\" \"RiZizu\" 0x0"});
    EXPECT_EQ(rig.Chan.IsConnected(), 0);
    EXPECT_STREQ(rig.Chan.GetHostName(), "");
}

// A block whose handling closes the connection (a host request that
// reconnects does so) ends the read it came in: the rest of that read is
// dropped, as it stayed in the closed socket when every read was one block.
TEST(WinsockChannel, ABlockThatClosesTheConnectionEndsItsRead) {
    struct CloseAfterFirst : KeepBytes {
        CZtTComm* Chan = nullptr;
        void OnReceive(const char* buf, int len) override {
            KeepBytes::OnReceive(buf, len);
            if (Pieces.size() == 1) Chan->Close();
        }
    };
    SettingsScratch settings;
    RecordingView view;
    CloseAfterFirst receiver;
    int error = -1;
    CZtPhantom chan(&error, &view, &receiver);
    receiver.Chan = &chan;
    LoopbackHost host;
    const std::string data = Pattern(5000);
    host.Serve([&](LoopbackHost::Peer& peer) {
        peer.Send(data);
        peer.Read(1, 500);
    });
    ASSERT_EQ(chan.ConnectTo("127.0.0.1", host.Port()), 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (receiver.Pieces.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        chan.OnNetworkEvent(0);
    }
    host.Finish();
    ASSERT_EQ(receiver.Pieces.size(), 1u);
    EXPECT_EQ(receiver.Got, data.substr(0, static_cast<std::size_t>(receiver.Pieces[0])));
    EXPECT_EQ(chan.IsConnected(), 0);
}

TEST(WinsockChannel, ADataEventWithNothingWaitingDoesNothing) {
    PlainRig rig;
    LoopbackHost host;
    host.Serve([](LoopbackHost::Peer& peer) { peer.Read(1, 2000); });
    ASSERT_EQ(rig.Chan.ConnectTo("127.0.0.1", host.Port()), 1);
    rig.Chan.OnNetworkEvent(0);
    char buf[500];
    int len = 500;
    EXPECT_EQ(rig.Chan.Receive(buf, &len), 1);
    EXPECT_EQ(len, 0);
    EXPECT_EQ(rig.Chan.CheckError(), 0);  // would-block is never an error
    EXPECT_TRUE(rig.Host.Got.empty());
    EXPECT_TRUE(rig.Messages().empty());
    EXPECT_EQ(rig.Chan.IsConnected(), 1);
    rig.Chan.Send("x", 1);
    rig.Chan.Close();
}

// Bytes 0x00 and 0xFF pass the plain socket unchanged both ways; a 10 MB burst
// and a stream of one-byte segments arrive whole and in order.
TEST(WinsockChannel, PlainSocketCarriesEveryByteValue) {
    PlainRig rig;
    LoopbackHost host;
    const std::string burst = Pattern(10 << 20);
    std::string echoed;
    host.Serve([&](LoopbackHost::Peer& peer) {
        echoed = peer.Read(4);
        peer.Send(burst);
        for (int i = 0; i < 200; ++i) {
            peer.Send(std::string(1, static_cast<char>(i % 2 ? 0xFF : 0x00)));
            if (i % 20 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        peer.Read(1, 500);
    });
    ASSERT_EQ(rig.Chan.ConnectTo("127.0.0.1", host.Port()), 1);
    const char out[4] = {0, '\xFF', '\xFF', 0};
    EXPECT_EQ(rig.Chan.Send(out, 4), 4);
    ASSERT_TRUE(rig.PumpUntilClosed(60000));
    host.Finish();
    EXPECT_EQ(echoed, std::string(out, 4));
    ASSERT_EQ(rig.Host.Got.size(), burst.size() + 200);
    EXPECT_TRUE(rig.Host.Got.compare(0, burst.size(), burst) == 0);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(rig.Host.Got[burst.size() + i], static_cast<char>(i % 2 ? 0xFF : 0));
}

// A reset in the middle of a stream: what arrived before it is delivered in
// order, the socket is closed, and the channel connects again.
TEST(WinsockChannel, ResetMidStreamThenConnectAgain) {
    PlainRig rig;
    LoopbackHost host;
    const std::string data = Pattern(300000);
    host.Serve([&](LoopbackHost::Peer& peer) {
        peer.Send(data);
        peer.Reset();
    });
    ASSERT_EQ(rig.Chan.ConnectTo("127.0.0.1", host.Port()), 1);
    ASSERT_TRUE(rig.PumpUntilClosed(20000));
    host.Finish();
    EXPECT_LE(rig.Host.Got.size(), data.size());
    EXPECT_TRUE(data.compare(0, rig.Host.Got.size(), rig.Host.Got) == 0);
    EXPECT_LE(rig.Messages().size(), 1u);  // "Connection lost" or "Connection broken", never both

    rig.Host.Got.clear();
    host.Serve([](LoopbackHost::Peer& peer) { peer.Send("again"); });
    ASSERT_EQ(rig.Chan.ConnectTo("127.0.0.1", host.Port()), 1);
    ASSERT_TRUE(rig.PumpUntilClosed());
    host.Finish();
    EXPECT_EQ(rig.Host.Got, "again");
}

TEST(WinsockChannel, ConnectingWhileConnectedClosesTheOldSocketQuietly) {
    PlainRig rig;
    LoopbackHost first, second;
    std::string firstSaw = "not closed";
    first.Serve([&](LoopbackHost::Peer& peer) { firstSaw = peer.ReadUntilQuiet(3000); });
    second.Serve([](LoopbackHost::Peer& peer) { peer.Read(1, 1000); });
    ASSERT_EQ(rig.Chan.ConnectTo("127.0.0.1", first.Port()), 1);
    ASSERT_EQ(rig.Chan.ConnectTo("127.0.0.1", second.Port()), 1);
    first.Finish();
    EXPECT_EQ(firstSaw, "");
    EXPECT_TRUE(rig.Messages().empty());
    rig.Chan.Close();
}

TEST(WinsockChannel, RefusedAndUnknownHostsLeaveItUnconnected) {
    PlainRig rig;
    int port;
    {
        LoopbackHost gone;
        port = gone.Port();
    }
    EXPECT_EQ(rig.Chan.ConnectTo("127.0.0.1", port), 0);
    EXPECT_EQ(rig.Chan.IsConnected(), 0);
    EXPECT_TRUE(rig.Messages().empty());  // the controller shows the failure
    EXPECT_EQ(rig.Chan.HasToldFailure(), 0);

#ifndef _WIN32
    // The empty name is looked up like any other and found nowhere. (Winsock
    // answers it with this machine's own address, which a test may not
    // connect to, so the Windows build leaves this part out.)
    EXPECT_EQ(rig.Chan.ConnectWithLogin("", port, ""), 0);
    EXPECT_EQ(rig.Messages(),
              std::vector<std::string>{"ShowMessage \"[11001] Host not found.\\x0DMake sure '' is "
                                       "listed in the 'hosts' file.\" \"Network Message\" 0x30"});
    EXPECT_EQ(rig.Chan.HasToldFailure(), 1) << "the controller adds no message of its own";
    EXPECT_EQ(rig.Chan.IsConnected(), 0);
#endif
}

TEST(WinsockChannel, DottedAddressesResolve) {
    PlainRig rig;
    char host[16] = "127.0.0.1";
    const HostEntry* entry = rig.Chan.ResolveHost(host);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Length, 4);
    EXPECT_EQ(entry->Address[0], 127);
    EXPECT_EQ(entry->Address[3], 1);
    EXPECT_STREQ(host, "127.0.0.1");
}

TEST(PlainSocket, PortTextRule) {
    const struct {
        const char* Text;
        int Port;
    } cases[] = {{"23", 23},
                 {"65535", 65535},
                 {" 2001 ", 2001},
                 {"00023", 23},
                 {"NULL", 0},
                 {"", 0},
                 {"8O8", 0},
                 {"65536", 0},
                 {"70000", 0},
                 {"0", 0},
                 {"-23", 0},
                 {"2 3", 0},
                 {"99999999999999999999", 0}};
    for (const auto& c : cases) EXPECT_EQ(PortFromText(c.Text), c.Port) << c.Text;
}

// A "Port" that names no port: the connect gives one message naming the
// setting (the controller adds none) and tries no connection; the wrapped
// number (70000 was port 4464) is never used.
TEST(PlainSocket, APortSettingThatNamesNoPortGivesOneMessage) {
    PlainRig rig;
    CZtTCtl controller;
    controller.AdoptChannel(&rig.Chan);
    const struct {
        const char* Value;
        const char* Message;
    } cases[] = {
        {"70000",
         R"(ShowMessage "Unable to connect - (127.0.0.1)\x0DThe "Port" setting "70000" is not a port: )"
         R"(it needs a number from 1 to 65535." "Connection Failed!" 0x0)"},
        {"", R"(ShowMessage "Unable to connect - (127.0.0.1)\x0DNo port is set: the "Port" setting )"
             R"((Connect > Remote System...) needs a number from 1 to 65535." "Connection Failed!" 0x0)"},
    };
    Set("Method", "socket");
    for (const auto& c : cases) {
        rig.View.Calls.clear();
        Set("Port", c.Value);
        EXPECT_EQ(controller.Connect("127.0.0.1"), 0);
        EXPECT_EQ(rig.Messages(), std::vector<std::string>{c.Message});
        EXPECT_EQ(rig.Chan.IsConnected(), 0);
    }
    controller.AdoptChannel(nullptr);
}

// The host's reconnect to a port out of range (its digits are not checked)
// is refused: the connection stays where it is, and nothing is shown.
TEST(PlainSocket, ConnectWithLoginToNoPortKeepsTheConnection) {
    PlainRig rig;
    LoopbackHost host;
    std::string got;
    host.Serve([&](LoopbackHost::Peer& peer) { got = peer.ReadUntilQuiet(500); });
    ASSERT_EQ(rig.Chan.ConnectWithLogin("127.0.0.1", host.Port(), ""), 1);
    for (int port : {0, 65536, 70000, -1, 1000000})
        EXPECT_EQ(rig.Chan.ConnectWithLogin("", port, "x"), 0) << port;
    EXPECT_EQ(rig.Chan.IsConnected(), 1);
    rig.Chan.Send("still", 5);
    rig.Chan.Close();
    host.Finish();
    EXPECT_EQ(got, "still");
    EXPECT_TRUE(rig.Messages().empty());
}

// Connect reads "Port" and, with "Method" "socket", sends the login line.
TEST(PlainSocket, ConnectSendsTheLoginLine) {
    PlainRig rig;
    LoopbackHost host;
    std::string line;
    host.Serve([&](LoopbackHost::Peer& peer) { line = peer.ReadUntilQuiet(500); });
    Set("Port", std::to_string(host.Port()).c_str());
    Set("Method", "socket");
    Set("User", "alice");
    ASSERT_EQ(rig.Chan.Connect("127.0.0.1"), 1);
    char address[15];
    rig.Chan.GetLocalAddress(address, sizeof address);
    rig.Chan.Close();
    host.Finish();
    EXPECT_EQ(line, std::string(address) + "~alice~W~" + DefaultLoginTag + "\r\n");
}

TEST(PlainSocket, NoLoginLineUnlessTheMethodIsSocket) {
    PlainRig rig;
    LoopbackHost host;
    std::string line = "none read";
    host.Serve([&](LoopbackHost::Peer& peer) { line = peer.ReadUntilQuiet(500); });
    Set("Port", std::to_string(host.Port()).c_str());
    ASSERT_EQ(rig.Chan.Connect("127.0.0.1"), 1);
    rig.Chan.Close();
    host.Finish();
    EXPECT_EQ(line, "");
}

// ConnectWithLogin: with an extra field the line carries it (the "Method"
// setting is not asked); with none no line is sent; an empty host reuses the
// current one. A Telnet channel does the same on the port it is given.
TEST(PlainSocket, ConnectWithLogin) {
    ChannelRig<CZtTelnet> rig;
    LoopbackHost host;
    std::string first, second;
    host.Serve([&](LoopbackHost::Peer& peer) { first = peer.ReadUntilQuiet(500); });
    Set("User", "bob");
    Set("LoginTag", "ABCDEFGHIJ");
    ASSERT_EQ(rig.Chan.ConnectWithLogin("127.0.0.1", host.Port(), "PORT7"), 1);
    host.Serve([&](LoopbackHost::Peer& peer) { second = peer.ReadUntilQuiet(500); });
    ASSERT_EQ(rig.Chan.ConnectWithLogin("", host.Port(), ""), 1);
    EXPECT_STREQ(rig.Chan.GetHostName(), "127.0.0.1");
    rig.Chan.Close();
    host.Finish();
    EXPECT_NE(first.find("~bob~W~ABCDEFGHIJ~PORT7\r\n"), std::string::npos) << first;
    EXPECT_EQ(second, "");
}

TEST(PlainSocket, LoginLineFieldsAndBound) {
    SettingsScratch settings;
    AddressChannel channel;
    char line[LoginLineSize];
    // No "User" stored: the default text "NULL" from the INI file, the empty
    // text from the registry.
    const std::string noUser = SettingsBackend() == SettingsIniFile ? "NULL" : "";
    int n = BuildLoginLine(&channel, nullptr, line);
    EXPECT_EQ(std::string(line, n), "127.0.0.1~" + noUser + "~W~" + DefaultLoginTag + "\r\n");
    // An address of 15 characters does not fit: the line starts with "~".
    channel.LocalAddress = "192.168.100.200";
    n = BuildLoginLine(&channel, "X", line);
    EXPECT_EQ(std::string(line, n), "~" + noUser + "~W~" + DefaultLoginTag + "~X\r\n");
    // A tag that is not ten printable characters without "~" is not used.
    Set("LoginTag", "ABC~EFGHIJ");
    Set("User", std::string(99, 'u').c_str());
    n = BuildLoginLine(&channel, std::string(150, 'e').c_str(), line);
    EXPECT_EQ(n, LoginLineSize);
    EXPECT_EQ(std::string(line, n).substr(0, 113), "~" + std::string(99, 'u') + "~W~" + DefaultLoginTag);
    EXPECT_EQ(std::string(line + n - 3, 3), "e\r\n");
}

}  // namespace
