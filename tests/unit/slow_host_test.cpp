// Sending to a host that takes bytes slowly through a small receive buffer:
// the socket accepts only part of each write, or none ("would block"), and
// the channel must keep the rest and send it on the write notification, in
// order, before anything sent later. Upload blocks of 10000 bytes and single
// key bytes between them, through both channels (Telnet doubles 0xFF). And a
// host that reads nothing at all: what may wait is bounded, never blocks.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "comms/cztphantom.h"
#include "comms/czttelnet.h"
#include "comms/send_queue.h"
#include "control/czttctl.h"
#include "support/channel_rig.h"
#include "support/loopback_host.h"

namespace {

constexpr int Blocks = 100;
constexpr int BlockSize = 10000;
// Bounds phase one: far more than any system's socket buffers hold.
constexpr int MostBlocksBeforeFull = 5000;

std::string Block(int index) {
    std::string s(BlockSize, '\0');
    for (int i = 0; i < BlockSize; ++i) s[i] = static_cast<char>((index * 37 + i * 11) & 0xFF);
    return s;
}

std::string TelnetForm(const std::string& bytes) {
    std::string out;
    for (char c : bytes) {
        out += c;
        if (c == '\xFF') out += c;
    }
    return out;
}

// Phase one sends blocks until the socket takes no more (the host reads
// nothing yet), so that bytes wait; then the host starts reading slowly and
// phase two sends as many blocks again, through a full queue.
template <class Channel>
void SendsEverythingInOrder(bool telnet) {
    ChannelRig<Channel> rig;
    LoopbackHost host;
    host.SetReceiveBuffer(4096);
    std::atomic<bool> startReading{false};
    std::atomic<std::size_t> total{static_cast<std::size_t>(-1)};
    std::string got;
    host.Serve([&](LoopbackHost::Peer& peer) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!startReading && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        while (got.size() < total && std::chrono::steady_clock::now() < deadline) {
            std::string piece = peer.ReadSlowly(4096, 4096, 1, 200);
            got += piece;
        }
    });
    ASSERT_EQ(rig.Chan.ConnectTo("127.0.0.1", host.Port()), 1);

    std::string sent;
    auto sendBlock = [&](int b) {
        const std::string block = Block(b);
        ASSERT_EQ(rig.Chan.Send(block.data(), BlockSize), BlockSize);
        const char key = static_cast<char>('A' + b % 26);
        ASSERT_EQ(rig.Chan.Send(&key, 1), 1);
        sent += block + key;
        WaitSocketEvent(0);  // the event loop runs between host requests
    };
    int b = 0;
    for (; rig.Chan.PendingBytes() == 0 && b < MostBlocksBeforeFull; ++b) sendBlock(b);
    ASSERT_GT(rig.Chan.PendingBytes(), 0);
    startReading = true;
    for (int i = 0; i < Blocks; ++i, ++b) sendBlock(b);
    const std::string expected = telnet ? TelnetForm(sent) : sent;
    total = expected.size();
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Chan.PendingBytes() == 0; }, 60000));
    host.Finish();
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);
    EXPECT_TRUE(rig.Messages().empty());
    rig.Chan.Close();
}

TEST(SlowHost, PlainSocketGetsEveryByteInOrder) {
    SendsEverythingInOrder<CZtPhantom>(false);
}

TEST(SlowHost, TelnetGetsEveryByteInOrder) {
    SendsEverythingInOrder<CZtTelnet>(true);
}

// The host resets the connection while bytes wait: the channel drops them,
// stops asking for write notifications and reports the loss as for any lost
// connection.
TEST(SlowHost, AResetWhileBytesWaitEndsTheConnection) {
    ChannelRig<CZtPhantom> rig;
    LoopbackHost host;
    host.SetReceiveBuffer(4096);
    std::atomic<bool> waiting{false};
    host.Serve([&](LoopbackHost::Peer& peer) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!waiting && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        peer.Read(1000, 5000);
        peer.Reset();
    });
    ASSERT_EQ(rig.Chan.ConnectTo("127.0.0.1", host.Port()), 1);
    const std::string block = Block(1);
    for (int sends = 0; rig.Chan.PendingBytes() == 0 && sends < MostBlocksBeforeFull; ++sends)
        ASSERT_EQ(rig.Chan.Send(block.data(), BlockSize), BlockSize);
    ASSERT_GT(rig.Chan.PendingBytes(), 0);
    waiting = true;
    ASSERT_TRUE(rig.PumpUntilClosed(20000));
    host.Finish();
    EXPECT_EQ(rig.Chan.PendingBytes(), 0);
    EXPECT_EQ(rig.Chan.IsConnected(), 0);
}

}  // namespace

namespace {

// A receive handler that, like a dialog the emulator opens while it reads,
// runs the event loop inside its OnReceive (once): the bytes still arrive
// whole and in order.
struct NestingReceiver : CZtRxHan {
    std::string Got;
    int Nested = 0;
    // The first byte of the first read opens the "dialog"; the rest of that
    // read is taken after it, as the emulator goes on with its block.
    void OnReceive(const char* buf, int len) override {
        if (Nested++ == 0) {
            Got.append(buf, 1);
            for (int i = 0; i < 20; ++i) WaitSocketEvent(20);
            Got.append(buf + 1, static_cast<std::size_t>(len - 1));
            return;
        }
        Got.append(buf, static_cast<std::size_t>(len));
    }
};

TEST(SlowHost, EventsDuringAReadWaitUntilItIsDone) {
    ChannelRig<CZtPhantom> rig;
    NestingReceiver nesting;
    rig.Chan.SetReceiveHandler(&nesting);
    LoopbackHost host;
    std::string data(3000, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 13 / 7);
    host.Serve([&](LoopbackHost::Peer& peer) {
        peer.Send(data.substr(0, 10));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        peer.Send(data.substr(10));
        peer.Read(1, 2000);
    });
    ASSERT_EQ(rig.Chan.ConnectTo("127.0.0.1", host.Port()), 1);
    ASSERT_TRUE(rig.PumpUntilClosed(10000));
    host.Finish();
    EXPECT_TRUE(nesting.Got == data);
    EXPECT_GE(nesting.Nested, 2);
}

}  // namespace

namespace {

// A host that takes nothing: the socket's buffers fill, and the rest waits in
// the channel's memory, up to its 16 MiB.
struct DeafHost {
    LoopbackHost Host;
    std::atomic<bool> Done{false};
    DeafHost() {
        Host.SetReceiveBuffer(4096);
        Host.Serve([this](LoopbackHost::Peer&) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!Done && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
    }
    ~DeafHost() {
        Done = true;
        Host.Finish();
    }
};

// 12 MiB to a host that never reads are taken at once (a send never waits
// for the host); what waits then fills up to 16 MiB exactly: a send of one
// byte more than the room left takes nothing, not a part. The connection
// still closes, dropping what waits.
TEST(SlowHost, AHostThatNeverReadsHoldsAtMost16MiBAndTheConnectionStillCloses) {
    ChannelRig<CZtPhantom> rig;
    DeafHost deaf;
    ASSERT_EQ(rig.Chan.ConnectTo("127.0.0.1", deaf.Host.Port()), 1);
    const std::string twelve(12 << 20, 'e');
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(rig.Chan.Send(twelve.data(), static_cast<int>(twelve.size())), static_cast<int>(twelve.size()));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    const int room = SendQueue::Limit - rig.Chan.PendingBytes();
    ASSERT_GT(room, 0);
    ASSERT_LT(room, SendQueue::Limit - (6 << 20));

    const std::string rest(static_cast<std::size_t>(room) + 1, 'n');
    EXPECT_EQ(rig.Chan.SendExcess(rest.data(), room + 1), 1);
    EXPECT_EQ(rig.Chan.Send(rest.data(), room + 1), 0);
    EXPECT_EQ(rig.Chan.PendingBytes(), SendQueue::Limit - room);
    EXPECT_EQ(rig.Chan.Send(rest.data(), room), room);
    EXPECT_EQ(rig.Chan.PendingBytes(), SendQueue::Limit);
    EXPECT_EQ(rig.Chan.Send("k", 1), 0);

    rig.Chan.Close();
    EXPECT_EQ(rig.Chan.IsConnected(), 0);
    EXPECT_EQ(rig.Chan.PendingBytes(), 0);
}

struct ControllerEvents : SocketEventSink {
    CZtTCtl* Ctl;
    explicit ControllerEvents(CZtTCtl* ctl) : Ctl(ctl) { SetSocketEventSink(this); }
    ~ControllerEvents() override { SetSocketEventSink(nullptr); }
    void OnSocketEvent(int closed) override { Ctl->OnNetworkEvent(closed); }
    void OnSocketWritable() override { Ctl->GetChannel()->OnWritable(); }
};

// A paste on Telnet, whose 0xFF bytes go out twice: one that fits what may
// still wait is sent whole; one that does not is refused whole, with the
// numbers, and the user can still disconnect.
TEST(SlowHost, APastePastWhatMayWaitIsRefusedWholeWithAMessage) {
    SettingsScratch settings;
    CZtTCtl ctl;
    auto* view = new RecordingView;
    ctl.AdoptView(view);
    int error = -1;
    auto* telnet = new CZtTelnet(&error, view, nullptr);
    ctl.AdoptChannel(telnet);
    ControllerEvents events(&ctl);
    DeafHost deaf;
    ASSERT_EQ(telnet->ConnectTo("127.0.0.1", deaf.Host.Port()), 1);
    view->Take();

    const std::string twelve(12 << 20, 'p');
    EXPECT_EQ(ctl.PasteToHost(twelve.data(), static_cast<int>(twelve.size())), 1);
    const int room = SendQueue::Limit - telnet->PendingBytes();
    ASSERT_LT(room, SendQueue::Limit - (6 << 20));
    const int paste = room / 2 + 1;  // 0xFF bytes: room + 1 or room + 2 on the wire
    const std::string ffs(static_cast<std::size_t>(paste), '\xFF');
    EXPECT_EQ(ctl.PasteToHost(ffs.data(), paste), 0);
    EXPECT_EQ(telnet->PendingBytes(), SendQueue::Limit - room);
    const std::vector<std::string> calls = view->Take();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0],
              "ShowMessage \"The text is " + std::to_string(paste) +
                  " bytes: " + std::to_string(2 * paste - room) +
                  " bytes more than can wait to be sent to the host, which is not reading (at most 16 "
                  "MiB wait). Nothing was pasted.\" \"Paste\" 0x30");
    EXPECT_EQ(ctl.PasteToHost(ffs.data(), paste - 1), 1);

    ctl.Disconnect();
    EXPECT_EQ(ctl.IsConnected(), 0);
    EXPECT_EQ(telnet->PendingBytes(), 0);
}

}  // namespace
