// Requests that never get their terminator: a name-like request ends at CR or
// LF, a request whose text may hold line breaks ends past its size bound, and
// a new connection ends whatever the last host left half sent. In each case
// nothing runs, the request's file is gone, and the bytes that follow are
// read as usual.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "comms/cztphantom.h"
#include "comms/socket_events.h"
#include "control/czttctl.h"
#include "emulation/cztew50.h"
#include "emulation/host_effects.h"
#include "emulation/local_clock.h"
#include "emulation/run_program.h"
#include "settings/settings.h"
#include "support/emulator_on_controller.h"
#include "support/loopback_host.h"
#include "support/recording_channel.h"
#include "support/recording_consent.h"
#include "support/recording_view.h"
#include "support/settings_scratch.h"
#include "support/socket_terminal.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

Lines Runs;

int RecordRun(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5, unsigned short,
              int) {
    char line[RunProgramLineMax + 1];
    JoinProgramLine(p1, p2, p3, p4, p5, line);
    Runs.push_back(line);
    return 1;
}

// No FTP client: a transfer the host asks for runs nothing.
const HostEffects Recording = {&RecordRun, RealHostEffects()->OpenTextFile, &LocalNow, nullptr};

struct Terminal : EmulatorOnController {
    RecordingConsent Allow;  // every program allowed: the bounds decide what runs

    Terminal() {
        Runs.clear();
        Emu->SetChannel(Channel);
        Emu->SetHostEffects(&Recording);
        Emu->SetHostConsent(&Allow);
        Channel->Connected = 0;  // a reconnect request would set it
    }
};

const std::string SUB = "\x1a";
const Lines SubCalls = {"FillScreen 0x20", "ClearAttrMarks", "CursorHome"};  // SUB: the screen cleared

Lines Join(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct LineBreakCase {
    const char* Name;
    std::string Request;  // then the line break, then "Z"
    const char* Break;
    const char* File;  // a file the request made, gone once it is dropped
};

// Every name-like request cut by CR or LF. The line break is acted on and "Z"
// is shown after it; the calls before the line break are the request's own
// (ESC a moves the cursor as its digits come).
const LineBreakCase kLineBreaks[] = {
    {"FtpNameCr",
     "\x1b"
     "FCCargo.toml",
     "\r", nullptr},
    {"FtpServerLf",
     "\x1b"
     "FCa" +
         SUB + "1files",
     "\n", nullptr},
    {"FtpDirectoryCr",
     "\x1b"
     "FCa" +
         SUB + "1files" + SUB + "0/in",
     "\r", nullptr},
    {"ProgramNameLf",
     "\x1b"
     "Fknotepad",
     "\n", nullptr},
    {"ProgramWordLf",
     "\x1b"
     "Fkprog a",
     "\n", nullptr},
    {"ImageNameCr",
     "\x1b"
     "FIlogo",
     "\r", nullptr},
    {"ConverterParameterLf",
     "\x1b"
     "FEfmt\x19"
     "a,b",
     "\n", "emexcel.txt"},
    {"GeneratorLengthCr",
     "\x1b"
     "FG00001",
     "\r", "7090503.txt"},
    {"UploadSizeCr",
     "\x1b"
     "FU12",
     "\r", nullptr},
    {"InputBoxNumberLf",
     "\x1b"
     "FL10;5",
     "\n", nullptr},
    {"InputBoxTextCr",
     "\x1b"
     "FL10;5;3;abc",
     "\r", nullptr},
    {"ReconnectPortCr",
     "\x1b"
     "FP2001",
     "\r", nullptr},
    {"ReconnectTextLf",
     "\x1b"
     "FP2001~user",
     "\n", nullptr},
    {"DecimalAddressCr",
     "\x1b"
     "a10R5",
     "\r", nullptr},
};

class LineBreak : public ::testing::TestWithParam<LineBreakCase> {};

TEST_P(LineBreak, DropsTheRequestAndActsOnTheBreak) {
    const LineBreakCase& c = GetParam();
    Terminal t;
    std::tm clock = {};
    ASSERT_TRUE(ParseClockText("2026-01-07 09:05:03", &clock));
    SetFixedClock(&clock);
    t.Feed(c.Request);
    if (c.File) {
        EXPECT_TRUE(fs::exists(c.File));
    }
    t.View.Take();
    t.Feed(std::string(c.Break) + "Z");
    SetFixedClock(nullptr);
    EXPECT_EQ(t.View.Take(), (Lines{c.Break[0] == '\r' ? "CarriageReturn" : "LineFeed", "WriteText 1 Z"}));
    EXPECT_TRUE(t.Emu->IsGround());
    EXPECT_EQ(Runs, Lines{});
    EXPECT_EQ(t.Channel->Connected, 0) << "no reconnect";
    EXPECT_EQ(t.Channel->Sent, "") << "no upload answer";
    if (c.File) {
        EXPECT_FALSE(fs::exists(c.File));
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, LineBreak, ::testing::ValuesIn(kLineBreaks),
                         [](const auto& info) { return std::string(info.param.Name); });

// ESC F k ends at CR by its own rule: the program still runs.
TEST(LineBreak, CrStillEndsTheProgramRequest) {
    Terminal t;
    t.Feed(
        "\x1b"
        "Fkprog a b\rZ");
    EXPECT_EQ(Runs, Lines{"prog ab"});
    EXPECT_EQ(t.View.Take(), Lines{"WriteText 1 Z"});
}

// Texts that may hold line breaks keep them; past the bound the request is
// dropped and the byte that passed it is shown.
TEST(SizeBound, PoleTextAndKeyStringPastTheirBoundsAreDropped) {
    Terminal t;
    t.Feed(
        "\x1b"
        "Fpline 1\r\nline 2~");
    EXPECT_EQ(t.View.Take(), Lines{"WritePoleDisplay line 1\\x0D\\x0Aline 2"});
    const std::string field(CZtTEw50::ParamSize - 1, 'p');
    t.Feed(
        "\x1b"
        "Fp" +
        field + "~");
    const Lines full = t.View.Take();  // (the recording keeps the start of a long text)
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0].rfind("WritePoleDisplay ppp", 0), 0u);
    t.Feed(
        "\x1b"
        "Fp" +
        field + "p~Z");
    EXPECT_EQ(t.View.Take(), Lines{"WriteText 3 p~Z"});

    // A key string holds CR; 1024 bytes without DEL end it, the key keeps its
    // field's first 79 bytes.
    t.Feed("\x1bzA" + std::string(1024, 'k') + "Z");
    EXPECT_EQ(t.View.Take(), Lines{"WriteText 1 Z"});
    EXPECT_TRUE(t.Emu->IsGround());
    t.Channel->Connected = 1;
    t.Emu->OnKey(0x10B);  // the key ESC z A programs
    EXPECT_EQ(t.Channel->Sent, std::string(79, 'k'));
}

TEST(SizeBound, ChartDataIsCutToItsFieldAndDroppedPast64KiB) {
    Terminal t;
    t.Feed(
        "\x1b"
        "Fn" +
        std::string(64 << 10, 'c') + SUB + "Z");
    EXPECT_EQ(Runs, Lines{"CHARTS.EXE"});
    EXPECT_EQ(fs::file_size("CHARTS.DAT"), static_cast<std::uintmax_t>(CZtTEw50::ParamSize));
    t.View.Take();
    Runs.clear();
    t.Feed(
        "\x1b"
        "Fn" +
        std::string((64 << 10) + 1, 'c') + SUB + "Z");
    EXPECT_EQ(Runs, Lines{});
    EXPECT_EQ(t.View.Take(), Join(Join({"WriteText 1 c"}, SubCalls), {"WriteText 1 Z"}));
}

// An exchange part of 16 MiB is written whole; one byte more drops the
// request, removes its file and shows what follows.
TEST(SizeBound, ExchangePartPast16MiBIsDroppedWithItsFile) {
    Terminal t;
    const std::string part(16 << 20, 'd');
    t.Feed(
        "\x1b"
        "FEf" +
        SUB);
    t.Feed(part);
    t.Feed(SUB);
    EXPECT_EQ(Runs, Lines{"emexcel.exe  none none none"});
    EXPECT_EQ(fs::file_size("emexcel.txt"), part.size());
    Runs.clear();
    t.View.Take();
    t.Feed(
        "\x1b"
        "FE");
    t.Feed(part);
    ASSERT_TRUE(fs::exists("fmtexcel.txt"));
    t.Feed("x" + SUB + "Z");
    EXPECT_FALSE(fs::exists("fmtexcel.txt"));
    EXPECT_FALSE(fs::exists("emexcel.txt"));
    EXPECT_EQ(Runs, Lines{});
    EXPECT_TRUE(t.Emu->IsGround());
    EXPECT_EQ(t.View.Take(), Join(Join({"WriteText 1 x"}, SubCalls), {"WriteText 1 Z"}));
}

// A new connection: what the last host left half sent is dropped, its file
// removed, its progress window closed.
TEST(NewConnection, DropsTheHalfSentRequest) {
    Terminal t;
    t.Feed("\x1b=");
    t.Emu->OnConnect("next");
    t.Feed("5 X");
    EXPECT_EQ(t.View.Take(), Lines{"WriteText 3 5 X"});

    std::tm clock = {};
    ASSERT_TRUE(ParseClockText("2026-01-07 09:05:03", &clock));
    SetFixedClock(&clock);
    t.Feed(
        "\x1b"
        "FG0000005000abc");
    SetFixedClock(nullptr);
    ASSERT_TRUE(fs::exists("7090503.txt"));
    t.View.Take();
    t.Emu->OnConnect("next");
    EXPECT_FALSE(fs::exists("7090503.txt"));
    EXPECT_EQ(t.View.Take(), Lines{"CloseProgress"});
    t.Feed("\x1b$job");
    t.Emu->OnConnect("next");
    EXPECT_FALSE(fs::exists("ZTPRINT.1"));
    t.Feed("Z" + SUB);
    EXPECT_EQ(t.View.Take(), Join({"WriteText 1 Z"}, SubCalls));
    EXPECT_EQ(Runs, Lines{});
}

// Through a real plain-socket channel: the first host sends half an
// ESC = r c and goes; the terminal connects to a second host, whose bytes are
// text, not the first one's column.
struct PumpedTerminal : SocketTerminal, SocketEventSink {
    PumpedTerminal() { SetSocketEventSink(this); }
    ~PumpedTerminal() override { SetSocketEventSink(nullptr); }
    void OnSocketEvent(int closed) override { Channel->OnNetworkEvent(closed); }
    void OnSocketWritable() override { Channel->OnWritable(); }
    template <class Done>
    bool PumpUntil(Done done) {
        for (int i = 0; i < 100 && !done(); ++i) WaitSocketEvent(50);
        return done();
    }
    bool Shown(const std::string& call) const {
        for (const std::string& c : View.Calls) {
            if (c == call) return true;
        }
        return false;
    }
};

TEST(NewConnection, HalfAnEscapeSequenceFromTheLastHostTakesNothingOfTheNext) {
    PumpedTerminal t;
    LoopbackHost first, second;
    first.Serve([](LoopbackHost::Peer& peer) {
        peer.ReadUntilQuiet(200);
        peer.Send("A\x1b=");
    });
    second.Serve([](LoopbackHost::Peer& peer) {
        peer.ReadUntilQuiet(200);
        peer.Send("5 X\r");
        peer.ReadUntilQuiet(500);
    });
    ASSERT_TRUE(WriteSetting("Method", "Tcp", SettingsBaseName, "socket"));
    ASSERT_TRUE(WriteSetting("Port", "Tcp", SettingsBaseName, std::to_string(first.Port()).c_str()));
    ASSERT_EQ(t.Controller.Connect("127.0.0.1"), 1);
    ASSERT_TRUE(t.PumpUntil([&] { return !t.Channel->IsConnected(); }));
    EXPECT_TRUE(t.Shown("WriteText 1 A"));
    EXPECT_FALSE(t.Emu->IsGround());
    ASSERT_TRUE(WriteSetting("Port", "Tcp", SettingsBaseName, std::to_string(second.Port()).c_str()));
    ASSERT_EQ(t.Controller.Connect("127.0.0.1"), 1);
    EXPECT_TRUE(t.PumpUntil([&] { return t.Shown("CarriageReturn"); }));
    t.Channel->Close();
    first.Finish();
    second.Finish();
    EXPECT_TRUE(t.Shown("WriteText 3 5 X"));
    for (const std::string& c : t.View.Calls) EXPECT_NE(c.rfind("SetCursorRow", 0), 0u) << c;
}

}  // namespace
