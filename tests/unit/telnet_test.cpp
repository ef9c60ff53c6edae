// The Telnet layer over a real loopback connection: blocks go through
// ProcessTelnet (or arrive from the host through the event loop), and the
// host sees the answers the terminal sends back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comms/czttelnet.h"
#include "support/channel_rig.h"
#include "support/loopback_host.h"

namespace {

const std::string IAC = "\xFF", WILL = "\xFB", WONT = "\xFC", DO = "\xFD", DONT = "\xFE", SB = "\xFA",
                  SE = "\xF0";
const std::string TerminalTypeAnswer = IAC + SB + "\x18" + std::string(1, '\0') + "wy50" + IAC + SE;
// NAWS (RFC 1073): 80 columns and 24 rows, each as two bytes, high first.
const std::string WindowSize = IAC + SB + "\x1F" + std::string("\0\x50\0\x18", 4) + IAC + SE;

std::string Cmd(const std::string& command, int option) {
    return IAC + command + std::string(1, static_cast<char>(option));
}

// A Telnet channel connected to a host that keeps everything it is sent.
struct TelnetRig : ChannelRig<CZtTelnet> {
    LoopbackHost Host;
    std::string Answers;

    TelnetRig() {
        Host.Serve([this](LoopbackHost::Peer& peer) { Answers = peer.ReadUntilQuiet(3000); });
        EXPECT_EQ(Chan.ConnectTo("127.0.0.1", Host.Port()), 1);
    }
    // The data ProcessTelnet leaves of each block, joined.
    std::string Process(const std::vector<std::string>& blocks) {
        std::string data;
        for (std::string block : blocks) {
            int n = Chan.ProcessTelnet(block.data(), static_cast<int>(block.size()));
            data.append(block.data(), static_cast<std::size_t>(n));
        }
        return data;
    }
    // Everything the host received, once the terminal hangs up.
    std::string HostReceived() {
        Chan.Close();
        Host.Finish();
        return Answers;
    }
};

struct TelnetCase {
    const char* Name;
    std::vector<std::string> Blocks;
    std::string Data;
    std::string Answers;
};

const std::string Nul(1, '\0');

const TelnetCase Cases[] = {
    {"plain data with NUL and CR", {"a" + Nul + "b\rc\n"}, "a" + Nul + "b\rc\n", ""},
    {"IAC IAC is one 0xFF", {"x" + IAC + IAC + "y"}, "x\xFFy", ""},
    {"IAC ends a block, WILL starts the next", {"a" + IAC, WILL + "\x01" + "b"}, "ab", Cmd(DO, 1)},
    {"a command split over three blocks", {IAC, DO, "\x18"}, "", Cmd(WILL, 24)},
    {"DO TERMINAL-TYPE, then SEND",
     {Cmd(DO, 24) + IAC + SB + "\x18\x01" + IAC + SE},
     "",
     Cmd(WILL, 24) + TerminalTypeAnswer},
    {"SEND is answered without agreement, every time",
     {IAC + SB + "\x18\x01" + IAC + SE, IAC + SB + "\x18\x01" + IAC + SE},
     "",
     TerminalTypeAnswer + TerminalTypeAnswer},
    {"WILL 5 twice, then WILL 6",
     {Cmd(WILL, 5) + Cmd(WILL, 5) + Cmd(WILL, 6)},
     "",
     Cmd(DONT, 5) + Cmd(DONT, 6)},
    {"an unsupported option is refused once a connection, also when others come between",
     {Cmd(WILL, 5) + Cmd(WILL, 6) + Cmd(WILL, 5) + Cmd(DO, 4), Cmd(WILL, 6) + Cmd(DO, 4)},
     "",
     Cmd(DONT, 5) + Cmd(DONT, 6) + Cmd(WONT, 4)},
    {"refusals are per side, and WONT or DONT of an option that is off is not answered",
     {Cmd(WILL, 9) + Cmd(DO, 9) + Cmd(DONT, 9) + Cmd(WONT, 9) + Cmd(WONT, 0) + Cmd(DONT, 1)},
     "",
     Cmd(DONT, 9) + Cmd(WONT, 9)},
    {"a repeated WILL or DO is not answered",
     {Cmd(WILL, 1) + Cmd(WILL, 1), Cmd(DO, 3) + Cmd(DO, 3) + Cmd(DO, 3)},
     "",
     Cmd(DO, 1) + Cmd(WILL, 3)},
    {"each change of state is answered",
     {Cmd(DO, 1) + Cmd(DONT, 1) + Cmd(DONT, 1) + Cmd(WILL, 3) + Cmd(WONT, 3) + Cmd(WILL, 3)},
     "",
     Cmd(WILL, 1) + Cmd(WONT, 1) + Cmd(DO, 3) + Cmd(DONT, 3) + Cmd(DO, 3)},
    {"IAC IAC inside a subnegotiation is part of it, only IAC SE ends it",
     {IAC + SB + "\x1F" + "ab" + IAC + IAC + "cd" + IAC + WILL + "\x01" + "ef", IAC + IAC + IAC, SE + "gh"},
     "gh",
     ""},
    {"IAC SE right after IAC SB ends it", {IAC + SB + IAC + SE + "x"}, "x", ""},
    {"an unknown subnegotiation is skipped to IAC SE",
     {"1" + IAC + SB + "\x20zz" + IAC + SE + "2"},
     "12",
     ""},
    {"other commands after IAC are dropped",
     {"a" + IAC + "\xF1" + IAC + "\xF9" + IAC + "\x05" + "b"},
     "ab",
     ""},
    {"only negotiation: no data, answers sent", {Cmd(DO, 1) + Cmd(WILL, 3)}, "", Cmd(WILL, 1) + Cmd(DO, 3)},
    {"DO NAWS: WILL NAWS, then the window size", {Cmd(DO, 31)}, "", Cmd(WILL, 31) + WindowSize},
    {"DO NAWS among the options of a login, data after it",
     {Cmd(DO, 24) + Cmd(WILL, 1) + Cmd(DO, 31) + "login: "},
     "login: ",
     Cmd(WILL, 24) + Cmd(DO, 1) + Cmd(WILL, 31) + WindowSize},
    {"a repeated DO NAWS gets no second WILL, but the size again",
     {Cmd(DO, 31) + Cmd(DO, 31), Cmd(DO, 31)},
     "",
     Cmd(WILL, 31) + WindowSize + WindowSize + WindowSize},
    {"DONT NAWS turns it off, the next DO on with the size",
     {Cmd(DO, 31) + Cmd(DONT, 31) + Cmd(DONT, 31) + Cmd(DO, 31)},
     "",
     Cmd(WILL, 31) + WindowSize + Cmd(WONT, 31) + Cmd(WILL, 31) + WindowSize},
    {"the host's own WILL NAWS is refused once; no size is sent unasked",
     {Cmd(WILL, 31) + Cmd(WILL, 31) + Cmd(WONT, 31) + Cmd(DONT, 31)},
     "",
     Cmd(DONT, 31)},
    {"a host's NAWS subnegotiation is skipped",
     {"a" + IAC + SB + std::string("\x1F\0\x50\0\x18", 5) + IAC + SE + "b"},
     "ab",
     ""},
};

TEST(Telnet, ProcessTelnetCases) {
    for (const TelnetCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        TelnetRig rig;
        EXPECT_EQ(rig.Process(c.Blocks), c.Data);
        EXPECT_EQ(rig.HostReceived(), c.Answers);
    }
}

// A size byte of 0xFF is doubled, as in data; the 80 x 24 sent has none.
TEST(Telnet, WindowSizeBytesDoubleIac) {
    const struct {
        int Columns, Rows;
        std::string Body;
    } cases[] = {
        {80, 24, std::string("\0\x50\0\x18", 4)},
        {255, 24, std::string("\0\xFF\xFF\0\x18", 5)},
        {0xFFFF, 0xFF01, std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x01", 7)},
        {300, 0x10000 + 7, std::string("\x01\x2C\0\x07", 4)},
    };
    for (const auto& c : cases) {
        char out[CZtTelnet::WindowSizeMax];
        const int n = CZtTelnet::WindowSizeBytes(c.Columns, c.Rows, out);
        EXPECT_EQ(std::string(out, static_cast<size_t>(n)), IAC + SB + "\x1F" + c.Body + IAC + SE)
            << c.Columns;
    }
}

TEST(Telnet, OptionBitsFollowTheNegotiation) {
    TelnetRig rig;
    rig.Process({Cmd(DO, 24)});
    EXPECT_EQ(rig.Chan.GetLocalOption(3), CZtTelnet::Enabled);
    rig.Process({Cmd(WILL, 1)});
    EXPECT_EQ(rig.Chan.GetRemoteOption(1), CZtTelnet::Enabled);
    rig.Process({Cmd(WONT, 1)});
    EXPECT_EQ(rig.Chan.GetRemoteOption(1), 0);
    rig.Process({IAC});
    EXPECT_EQ(rig.Chan.GetTelnetState(), 1);
    rig.Process({SB + "\x18" + IAC});
    EXPECT_EQ(rig.Chan.GetTelnetState(), 9);
    rig.Process({SE + Cmd(WILL, 7)});
    rig.Chan.ResetOptions();
    EXPECT_EQ(rig.Chan.GetTelnetState(), 0);
    for (int i = 0; i < CZtTelnet::OptionCount; ++i) {
        EXPECT_EQ(rig.Chan.GetLocalOption(i), 0);
        EXPECT_EQ(rig.Chan.GetRemoteOption(i), 0);
    }
    // A new connection starts with nothing agreed and nothing refused.
    rig.Process({Cmd(DO, 24) + Cmd(WILL, 7)});
    EXPECT_EQ(rig.HostReceived(),
              Cmd(WILL, 24) + Cmd(DO, 1) + Cmd(DONT, 1) + Cmd(DONT, 7) + Cmd(WILL, 24) + Cmd(DONT, 7));
}

// Floods from a hostile host through the real channel: a million WILL ECHO
// get one DO, a long subnegotiation with IAC IAC and command bytes in its body
// leaks nothing into the data, and unsupported options are refused once.
TEST(Telnet, FloodsGetOneAnswerAndLeakNothing) {
    ChannelRig<CZtTelnet> rig;
    LoopbackHost host;
    std::string answers;
    host.Serve([&](LoopbackHost::Peer& peer) {
        std::string flood;
        for (int i = 0; i < 1000000; ++i) flood += Cmd(WILL, 1);
        peer.Send(flood + "A");
        std::string body;
        for (int i = 0; i < 20000; ++i) body += IAC + IAC + Cmd(WILL, 3) + "xy";
        peer.Send(IAC + SB + "\x18" + body + IAC + SE + "B");
        std::string many;
        for (int option = 5; option < 17; ++option) many += Cmd(DO, option);
        peer.Send(many + many + "C");
        answers = peer.ReadUntilQuiet(1500);
    });
    ASSERT_EQ(rig.Chan.ConnectTo("127.0.0.1", host.Port()), 1);
    rig.PumpUntil([&] { return rig.Host.Got.size() >= 3; });
    rig.Chan.Close();
    host.Finish();
    std::string refusals;
    for (int option = 5; option < 17; ++option) refusals += Cmd(WONT, option);
    EXPECT_EQ(answers, Cmd(DO, 1) + refusals);
    EXPECT_EQ(rig.Host.Got, "ABC");
}
// The terminal's own 0xFF bytes are doubled, so that the server reads data.
TEST(Telnet, SendDoublesIac) {
    TelnetRig rig;
    const std::string data =
        "a\xFF"
        "b\xFF\xFF";
    EXPECT_EQ(rig.Chan.Send(data.data(), static_cast<int>(data.size())), static_cast<int>(data.size()));
    std::string big(5000, '\xFF');
    EXPECT_EQ(rig.Chan.Send(big.data(), static_cast<int>(big.size())), 5000);
    EXPECT_EQ(rig.HostReceived(),
              "a\xFF\xFF"
              "b\xFF\xFF\xFF\xFF" +
                  std::string(10000, '\xFF'));
}

// From the host through the event loop: commands are answered at once, the
// data arrive clean and in order, even when a command is split between reads.
TEST(Telnet, HostNegotiatesThroughTheEventLoop) {
    ChannelRig<CZtTelnet> rig;
    LoopbackHost host;
    std::string answers;
    host.Serve([&](LoopbackHost::Peer& peer) {
        peer.Send(Cmd(DO, 24) + Cmd(WILL, 1) + Cmd(WILL, 3));
        answers = peer.Read(9);
        peer.Send(IAC + SB + "\x18\x01" + IAC + SE);
        answers += peer.Read(10);
        // 499 bytes of text, then IAC: the read of 500 ends inside a command.
        peer.Send(std::string(499, 'x') + IAC);
        peer.Send(IAC + "tail");
        peer.ReadUntilQuiet(300);
    });
    ASSERT_EQ(rig.Chan.ConnectTo("127.0.0.1", host.Port()), 1);
    rig.PumpUntil([&] { return rig.Host.Got.size() >= 504; });
    rig.Chan.Close();
    host.Finish();
    EXPECT_EQ(answers, Cmd(WILL, 24) + Cmd(DO, 1) + Cmd(DO, 3) + TerminalTypeAnswer);
    EXPECT_EQ(rig.Host.Got, std::string(499, 'x') +
                                "\xFF"
                                "tail");
    EXPECT_TRUE(rig.Messages().empty());
}

}  // namespace
