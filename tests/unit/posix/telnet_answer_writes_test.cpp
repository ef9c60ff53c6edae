// The Telnet answers of one received block leave in one write. The channel's
// socket is one end of a packet socket pair, where every write is a record of
// its own, so the records the other end reads are the writes made.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "comms/czttelnet.h"
#include "support/settings_scratch.h"

namespace {

const std::string IAC = "\xFF";

std::string Cmd(unsigned char command, int option) {
    return IAC + static_cast<char>(command) + static_cast<char>(option);
}

class PairedTelnet : public CZtTelnet {
public:
    PairedTelnet(int* error, int fd) : CZtTelnet(error, nullptr, nullptr) {
        SocketHandle = static_cast<SocketId>(fd) + 1;
    }
    ~PairedTelnet() override { SocketHandle = 0; }
};

struct PacketPair {
    int Fd[2] = {-1, -1};
    PacketPair() { EXPECT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, Fd), 0); }
    ~PacketPair() {
        ::close(Fd[0]);
        ::close(Fd[1]);
    }
    std::vector<std::string> Records() {
        std::vector<std::string> out;
        char buf[65536];
        for (ssize_t n; (n = ::recv(Fd[1], buf, sizeof buf, MSG_DONTWAIT)) > 0;) out.emplace_back(buf, n);
        return out;
    }
};

TEST(TelnetAnswers, OneBlockIsAnsweredInOneWrite) {
    SettingsScratch settings;
    PacketPair pair;
    int error = 0;
    PairedTelnet telnet(&error, pair.Fd[0]);
    std::string block, expected;
    for (int option = 5; option < 20; ++option) {
        block += Cmd(CZtTelnet::DO, option);
        expected += Cmd(CZtTelnet::WONT, option);
    }
    block += Cmd(CZtTelnet::DO, 24) + IAC + "\xFA\x18\x01" + IAC + "\xF0" + "data";
    expected += Cmd(CZtTelnet::WILL, 24) + IAC + "\xFA\x18" + std::string(1, '\0') + "wy50" + IAC + "\xF0";
    EXPECT_EQ(telnet.ProcessTelnet(block.data(), static_cast<int>(block.size())), 4);
    EXPECT_EQ(block.substr(0, 4), "data");
    EXPECT_EQ(pair.Records(), std::vector<std::string>{expected});

    // A block that asks nothing new writes nothing.
    std::string again = Cmd(CZtTelnet::DO, 5) + Cmd(CZtTelnet::DO, 24);
    EXPECT_EQ(telnet.ProcessTelnet(again.data(), static_cast<int>(again.size())), 0);
    EXPECT_TRUE(pair.Records().empty());
}

}  // namespace
