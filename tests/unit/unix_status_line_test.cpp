// The Unix profile's ESC F: the status-line write of terminfo's wy50 (ESC F
// text CR). On the real screen buffer: the text on the status row, whatever
// letter it begins with, and the output after it drawn; nothing started,
// written, sent or reconnected by it. Programs really started (or not):
// tests/headless/run_host_services.py.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "control/czttctl.h"
#include "emulation/cztew50.h"
#include "emulation/host_effects.h"
#include "emulation/local_clock.h"
#include "support/quiet_window.h"
#include "support/recording_channel.h"
#include "support/recording_consent.h"
#include "support/settings_scratch.h"
#include "view/cztscrbuf.h"

namespace {

std::vector<std::string> Effects;  // every program run and exchange file the services asked for

int RecordRun(const char* p1, const char*, const char*, const char*, const char*, unsigned short, int) {
    Effects.push_back(std::string("run ") + (p1 ? p1 : ""));
    return 1;
}
std::FILE* RecordOpen(const char* name) {
    Effects.push_back(std::string("open ") + name);
    return nullptr;
}
// No FTP client: a transfer the host asks for runs nothing.
const HostEffects Recording = {&RecordRun, &RecordOpen, &LocalNow, nullptr};

class CountingChannel : public RecordingChannel {
public:
    int ConnectWithLogin(const char*, int, const char*) override { return ++Reconnects, 1; }
    int Reconnects = 0;
};

struct Terminal {
    SettingsScratch Settings;  // also the current directory
    QuietWindow Window;
    CZtTScrBuf Buffer{nullptr, &Window, 0x07000000};
    CZtTCtl Controller;
    CountingChannel* Channel = new CountingChannel;  // owned by the controller
    RecordingConsent Allow;                          // every program allowed: the profile alone decides
    int Error = -1;
    CZtTEw50* Emu = nullptr;
    std::vector<std::filesystem::path> FilesBefore;

    explicit Terminal(HostProfile profile = HostProfile::Unix) {
        Effects.clear();
        Controller.AdoptChannel(Channel);
        Controller.CreateEmulator(&Error, &Buffer, nullptr, 1);
        HostConnection conn;
        conn.Profile = profile;
        Controller.UseConnection(conn);
        Emu = static_cast<CZtTEw50*>(Controller.GetEmulator());
        Emu->SetChannel(Channel);
        Emu->SetHostEffects(&Recording);
        Emu->SetHostConsent(&Allow);
        FilesBefore = Files();
    }
    void Feed(const std::string& s) { Emu->OnReceive(s.data(), static_cast<int>(s.size())); }
    void FeedBytewise(const std::string& s) {
        for (char c : s) Emu->OnReceive(&c, 1);
    }
    std::string Row(int row) {
        const unsigned* line = Buffer.LineAt(72 + row);
        std::string text;
        for (int c = 0; c < 80; ++c) {
            const char ch = static_cast<char>(line[c] & Cell::CharMask);
            text += ch ? ch : ' ';  // a NUL cell shows as a blank
        }
        return text;
    }
    std::vector<std::filesystem::path> Files() const {
        std::vector<std::filesystem::path> names;
        for (const auto& entry : std::filesystem::directory_iterator(Settings.Dir.Path()))
            names.push_back(entry.path().filename());
        return names;
    }
    // Nothing outside the screen happened.
    void ExpectNoEffects() const {
        EXPECT_EQ(Effects, std::vector<std::string>{});
        EXPECT_EQ(Files(), FilesBefore);
        EXPECT_EQ(Channel->Sent, "");
        EXPECT_EQ(Channel->Reconnects, 0);
        EXPECT_EQ(Window.Messages, 0) << Window.LastMessage;
    }
};

std::string Padded(const std::string& text) {
    std::string row = text.substr(0, 80);
    row.resize(80, ' ');
    return row;
}

struct TitleCase {
    const char* Name;
    std::string Title;
};

// Titles beginning with the letters of the host requests, each followed by
// what would make that request act (a program's CR, a pole text's ~, a
// spool job's data, a port), and one longer than the row.
const TitleCase kTitles[] = {
    {"FtpC", "Cargo.toml (~/src/crate) - VIM"},
    {"ReconnectP", "P2323~login"},
    {"ExcelE", "E.txt,a,b,c - VIM"},
    {"ProgramK", "kcalc.exe x y"},
    {"ChartN", "notes.txt - VIM"},
    {"ImageI", "Index.html - VIM"},
    {"GeneratorG", "G0000000010 data"},
    {"UploadU", "U100 - VIM"},
    {"SwallowS", "Setup.py"},
    {"SpoolDollar", "$HOME/spool"},
    {"PoleP", "pole text~"},
    {"TypingLockK", "K1"},
    {"InputBoxL", "L10;5;3;box"},
    {"LongerThanTheRow", std::string(50, 'a') + std::string(50, 'b') + " - VIM"},
};

class UnixStatusTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(UnixStatusTitle, GoesToTheStatusRowAndStartsNothing) {
    const std::string& title = GetParam().Title;
    const std::string stream = "\033F" + title + "\rafter\r\nmore";
    for (int bytewise = 0; bytewise < 2; ++bytewise) {
        SCOPED_TRACE(bytewise ? "a byte at a time" : "in one block");
        Terminal t;
        ASSERT_EQ(t.Error, 0);
        bytewise ? t.FeedBytewise(stream) : t.Feed(stream);
        EXPECT_EQ(t.Row(24), Padded(title));
        EXPECT_EQ(t.Row(0), Padded("after"));
        EXPECT_EQ(t.Row(1), Padded("more"));
        EXPECT_TRUE(t.Emu->IsGround());
        t.ExpectNoEffects();
    }
}

INSTANTIATE_TEST_SUITE_P(Titles, UnixStatusTitle, ::testing::ValuesIn(kTitles),
                         [](const auto& info) { return std::string(info.param.Name); });

// The status row before and after: ESC z's labels until the first write, the
// text with blanks after it, blank for an empty write (terminfo's dsl), and
// a later label write over it as over any label line.
TEST(UnixStatusLine, SharesTheRowWithTheLabelLine) {
    Terminal t;
    t.Feed("\x1bz0F1\r");
    EXPECT_EQ(t.Row(24), Padded(" F1"));
    t.Feed("\033Fvim title\r");
    EXPECT_EQ(t.Row(24), Padded("vim title"));
    t.Feed("\x1bz1F2\r");
    EXPECT_EQ(t.Row(24), Padded("vim titleF2"));
    t.Feed("\033F\r");
    EXPECT_EQ(t.Row(24), Padded(""));
    t.Feed("\033Fnew\r\x1bz(labels\r");
    EXPECT_EQ(t.Row(24), Padded("labels"));
    t.ExpectNoEffects();
}

// What the text may hold and what ends it early: control characters are
// dropped and high bytes kept; LF and ESC end it unshown (the LF and the new
// sequence act as usual); a text of more than 4096 bytes without its CR ends
// there, and what follows is output again.
TEST(UnixStatusLine, TextRulesAndEarlyEnds) {
    struct Case {
        const char* Name;
        std::string Stream;
        std::string StatusRow;
        std::string Row0, Row1;
    };
    const Case cases[] = {
        {"controls dropped, CR ends", std::string("\033Fa\0b\x07\x08\tc\r", 11) + "x", "abc", "x", ""},
        {"high bytes kept", "\033Fcaf\xc3\xa9\r", "caf\xc3\xa9", "", ""},
        {"LF ends it unshown", "\033Fhalf\nrest", "old", "", "rest"},
        {"ESC starts a new sequence", "\033Fhalf\033Fwhole\rx", "whole", "x", ""},
        {"ESC = after it addresses the cursor", "\033Fhalf\x1b=!#x", "old", "", "   x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Terminal t;
        t.Feed("\033Fold\r");
        t.Feed(c.Stream);
        EXPECT_EQ(t.Row(24), Padded(c.StatusRow));
        EXPECT_EQ(t.Row(0), Padded(c.Row0));
        EXPECT_EQ(t.Row(1), Padded(c.Row1));
        EXPECT_TRUE(t.Emu->IsGround());
        t.ExpectNoEffects();
    }

    Terminal t;
    t.Feed("\033Fold\r");
    t.Feed("\033F" + std::string(4096, 't') + "output");
    EXPECT_EQ(t.Row(24), Padded("old"));
    EXPECT_EQ(t.Row(0), Padded("output"));
    EXPECT_TRUE(t.Emu->IsGround());
    t.ExpectNoEffects();
}

// The host applications' profile keeps its ESC F commands: the same bytes
// start the program and leave the status row alone.
TEST(UnixStatusLine, TheHostProfileKeepsItsCommands) {
    Terminal t(HostProfile::HostApplication);
    t.Feed("\033Fkcalc.exe\rafter");
    EXPECT_EQ(Effects, std::vector<std::string>{"run calc.exe"});
    EXPECT_EQ(t.Row(24).find("calc"), std::string::npos);
    EXPECT_EQ(t.Row(0), Padded("after"));
}

}  // namespace
