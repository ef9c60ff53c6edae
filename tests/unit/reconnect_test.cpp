// ESC F P through the emulator, the controller and a real plain-socket
// channel: the terminal is connected to one scripted host on 127.0.0.1 and
// the host's request moves the connection to a second one, on the port the
// request names, with the login line when text follows "~".
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "settings/settings.h"
#include "support/loopback_host.h"
#include "support/socket_terminal.h"

namespace {

struct ConnectedTerminal : SocketTerminal {
    ConnectedTerminal() { WriteSetting("User", "Tcp", SettingsBaseName, "carol"); }
};

struct ReconnectCase {
    const char* Name;
    const char* Tail;     // after the port's digits
    const char* LineEnd;  // how the second host's login line ends; null: no line
};

class Reconnect : public ::testing::TestWithParam<ReconnectCase> {};

TEST_P(Reconnect, MovesToTheNewPortOfTheSameHost) {
    const ReconnectCase& c = GetParam();
    ConnectedTerminal t;
    LoopbackHost first, second;
    std::string firstGot = "unread", secondGot = "unread";
    first.Serve([&](LoopbackHost::Peer& peer) { firstGot = peer.ReadUntilQuiet(3000); });
    ASSERT_EQ(t.Channel->ConnectWithLogin("127.0.0.1", first.Port(), ""), 1);
    second.Serve([&](LoopbackHost::Peer& peer) {
        secondGot = peer.ReadUntilQuiet(500);
        peer.Send("X");
    });
    t.Feed("\033FP" + std::to_string(second.Port()) + c.Tail);
    EXPECT_TRUE(t.Emu->IsGround());
    EXPECT_EQ(t.Channel->IsConnected(), 1);
    EXPECT_STREQ(t.Channel->GetHostName(), "127.0.0.1");
    t.Controller.SendToHost("after", 5);  // reaches the second host, not the first
    t.Channel->Close();
    first.Finish();
    second.Finish();
    EXPECT_EQ(firstGot, "");  // closed when the connection moved, nothing more sent there
    if (c.LineEnd) {
        // The login line (address, user, "W", tag, the text), then what was sent.
        const std::size_t end = secondGot.find("\r\n");
        ASSERT_NE(end, std::string::npos) << secondGot;
        const std::string line = secondGot.substr(0, end);
        EXPECT_NE(line.find("~carol~W~"), std::string::npos) << line;
        EXPECT_EQ(line.substr(line.size() - std::strlen(c.LineEnd)), c.LineEnd) << line;
        EXPECT_EQ(secondGot.substr(end + 2), "after");
    } else {
        EXPECT_EQ(secondGot, "after");
    }
}

const ReconnectCase kReconnects[] = {
    {"NoLoginText", "\x1a", nullptr},
    {"WithLoginText", "~PORT7\x1a", "~PORT7"},
};

INSTANTIATE_TEST_SUITE_P(Requests, Reconnect, ::testing::ValuesIn(kReconnects),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
