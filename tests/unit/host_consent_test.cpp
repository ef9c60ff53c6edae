// The consent before a host's request starts a program: what the emulator asks
// for each kind of request, what a denied request leaves (nothing started,
// the ground state back), and the window program's StoredConsent over the
// stored host permissions. Programs are not started: a recording table of
// host effects keeps each command line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "control/czttctl.h"
#include "control/stored_consent.h"
#include "emulation/cztew50.h"
#include "emulation/host_effects.h"
#include "emulation/local_clock.h"
#include "emulation/piped_program.h"
#include "emulation/run_program.h"
#include "settings/host_permissions.h"
#include "settings/settings.h"
#include "support/recording_channel.h"
#include "support/recording_consent.h"
#include "support/recording_view.h"
#include "support/settings_scratch.h"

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

void FixedTime(std::tm* out) {
    *out = std::tm{};
    out->tm_year = 126;
    out->tm_mday = 7;
    out->tm_hour = 9;
}

// The FTP client's run, as its arguments joined with blanks.
int RecordPiped(const char* const* args, const char*, int, const char*, int* exitCode, char* errorText,
                int errorSize) {
    std::string line;
    for (int i = 0; args[i]; ++i) {
        if (i) line += ' ';
        line += args[i];
    }
    Runs.push_back(line);
    *exitCode = 0;
    if (errorSize > 0) errorText[0] = 0;
    return PipedEnded;
}

const HostEffects Recording = {&RecordRun, RealHostEffects()->OpenTextFile, &FixedTime, &RecordPiped};

struct Terminal {
    SettingsScratch Settings;  // also the current directory
    RecordingView View;
    CZtTCtl Controller;
    RecordingChannel* Channel = new RecordingChannel;  // owned by the controller
    RecordingConsent Recorder;
    int Error = -1;
    CZtTEw50* Emu = nullptr;

    explicit Terminal(HostConsent* consent) {
        Runs.clear();
        Controller.SetHostConsent(consent);
        Controller.AdoptChannel(Channel);
        Controller.CreateEmulator(&Error, &View, nullptr, 1);
        Emu = static_cast<CZtTEw50*>(Controller.GetEmulator());
        Emu->SetChannel(Channel);
        Emu->SetHostEffects(&Recording);
        // The FTP server "f" has an account, so that a host's transfer gets
        // as far as its client.
        WriteSetting("User", "f", SettingsBaseName, "u");
        WriteSetting("Password", "f", SettingsBaseName, "ux");
        Emu->OnConnect("Shop.Example");
        View.Take();
    }
    Terminal() : Terminal(nullptr) { Controller.SetHostConsent(&Recorder); }
    // Feeds s and "Z"; the last view call must show the Z: the ground state
    // was back and nothing after the request was swallowed.
    void Feed(const std::string& s) {
        const std::string bytes = s + "Z";
        Emu->OnReceive(bytes.data(), static_cast<int>(bytes.size()));
        const Lines calls = View.Take();
        EXPECT_FALSE(calls.empty());
        if (!calls.empty()) {
            EXPECT_EQ(calls.back(), "WriteText 1 Z");
        }
    }
};

const std::string SUB = "\x1a";
const std::string EM = "\x19";

struct ConsentCase {
    const char* Name;
    std::string Stream;
    std::string Asked;  // HOST|SERVICE|PROGRAM|LINE|DETAIL
    std::string Run;    // the line started when allowed
};

const ConsentCase kCases[] = {
    // The TAB attack: TABs separate words, so the request is the program
    // cmd.exe with its words joined, and it is asked for as that.
    {"ProgramWithTabs",
     "\x1b"
     "Fkcmd.exe\t/c\techo x>y.txt\r",
     "Shop.Example|program|cmd.exe|cmd.exe /cechox>y.txt|", "cmd.exe /cechox>y.txt"},
    {"ChartViewer",
     "\x1b"
     "Fndata" +
         SUB,
     "Shop.Example|charts|CHARTS.EXE|CHARTS.EXE|", "CHARTS.EXE"},
    {"ImageViewer",
     "\x1b"
     "FIlogo" +
         SUB,
     "Shop.Example|image|dispImage.exe|dispImage.exe \"\\davorede\\images\\logo.jpg\"|",
     "dispImage.exe \"\\davorede\\images\\logo.jpg\""},
    {"Converter",
     "\x1b"
     "FEf" +
         EM + "X" + SUB + "d" + SUB,
     "Shop.Example|converter|emexcel.exe|emexcel.exe X none none |", "emexcel.exe X none none "},
    {"Generator",
     "\x1b"
     "FG0000000000" +
         SUB,
     "Shop.Example|generator|c:\\Progra~1\\Tessar~1\\Sheetmaker\\Sheetmaker.exe|\"c:\\Progra~1\\Tessar~"
     "1\\Sheetmaker\\"
     "Sheetmaker.exe\" 7090000.txt none none none|",
     "\"c:\\Progra~1\\Tessar~1\\Sheetmaker\\Sheetmaker.exe\" 7090000.txt none none none"},
    {"FtpFetch",
     "\x1b"
     "FCprices.csv" +
         SUB + "1f" + SUB + "1",
     "Shop.Example|ftp|FTP|FTP|fetch prices.csv from f", "FTP"},
    {"FtpSend",
     "\x1b"
     "FCout.txt" +
         SUB + "0f" + SUB + "0/in" + SUB,
     "Shop.Example|ftp|FTP|FTP|send out.txt to f", "FTP"},
};

class ConsentAsked : public ::testing::TestWithParam<ConsentCase> {};

// Allowed once, the request runs its line; denied, nothing starts and the
// emulator goes on in the ground state.
TEST_P(ConsentAsked, AllowedRunsDeniedStartsNothing) {
    const ConsentCase& c = GetParam();
    Terminal t;
    ASSERT_EQ(t.Error, 0);
    t.Feed(c.Stream);
    EXPECT_EQ(t.Recorder.Take(), Lines{c.Asked});
    EXPECT_EQ(Runs, Lines{c.Run});

    Runs.clear();
    t.Recorder.Answer = Consent::Deny;
    t.Feed(c.Stream);
    EXPECT_EQ(t.Recorder.Take(), Lines{c.Asked});
    EXPECT_TRUE(Runs.empty());
}

INSTANTIATE_TEST_SUITE_P(Requests, ConsentAsked, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// With no consent to ask, every request is denied.
TEST(ConsentMissing, NothingStarts) {
    Terminal t(nullptr);
    for (const ConsentCase& c : kCases) t.Feed(c.Stream);
    EXPECT_TRUE(Runs.empty());
}

// Requests that start nothing anyway are not put to the user: a line too long
// for RunProgram, an image name that leaves the images folder, an FTP request
// with no user for its server.
TEST(ConsentMissing, NotAskedForWhatCannotRun) {
    Terminal t;
    t.Feed(
        "\x1b"
        "Fk" +
        std::string(300, 'p') + "\r");
    t.Feed(
        "\x1b"
        "FI..\\..\\x" +
        SUB);
    t.Feed(
        "\x1b"
        "FCx" +
        SUB + "1nouser" + SUB + "1");
    EXPECT_TRUE(t.Recorder.Take().empty());
    EXPECT_TRUE(Runs.empty());
}

// --- StoredConsent: what is always allowed is not asked again. ---

struct Prompter {
    int Answer = Consent::Deny;
    Lines Asked;
    static int Ask(void* self, const ConsentRequest& r) {
        auto* p = static_cast<Prompter*>(self);
        p->Asked.push_back(std::string(r.Host) + " " + r.CommandLine);
        return p->Answer;
    }
    Lines Take() {
        Lines out;
        out.swap(Asked);
        return out;
    }
};

TEST(StoredConsent, AlwaysIsKeptPerHostAndCommandLine) {
    Prompter prompt;
    StoredConsent consent(&Prompter::Ask, &prompt);
    Terminal t(&consent);
    prompt.Answer = Consent::AllowAlways;
    t.Feed(
        "\x1b"
        "Fknotepad a\r");
    EXPECT_EQ(prompt.Take(), Lines{"Shop.Example notepad a"});

    // The same line from the same host (its name in another case) runs unasked.
    prompt.Answer = Consent::Deny;
    t.Emu->OnConnect("shop.example");
    t.Feed(
        "\x1b"
        "Fknotepad a\r");
    EXPECT_TRUE(prompt.Take().empty());
    EXPECT_EQ(Runs, (Lines{"notepad a", "notepad a"}));

    // Other arguments, or another host, are asked again; a denial is not kept.
    t.Feed(
        "\x1b"
        "Fknotepad b\r");
    t.Emu->OnConnect("other");
    t.Feed(
        "\x1b"
        "Fknotepad a\r");
    t.Feed(
        "\x1b"
        "Fknotepad a\r");
    EXPECT_EQ(prompt.Take(), (Lines{"shop.example notepad b", "other notepad a", "other notepad a"}));
    EXPECT_EQ(Runs.size(), 2u);

    HostPermission entry;
    ASSERT_EQ(ReadHostPermission(0, &entry), 1);
    EXPECT_STREQ(entry.Host, "Shop.Example");
    EXPECT_STREQ(entry.Service, "program");
    EXPECT_STREQ(entry.Line, "notepad a");
    EXPECT_EQ(CountHostPermissions(), 1);
}

// A service the Parts name is allowed once per host and service, whatever
// its arguments; allowing one service allows no other.
TEST(StoredConsent, ServiceIsKeptWithoutItsArguments) {
    Prompter prompt;
    StoredConsent consent(&Prompter::Ask, &prompt);
    Terminal t(&consent);
    prompt.Answer = Consent::AllowAlways;
    t.Feed(
        "\x1b"
        "FIlogo" +
        SUB);
    prompt.Answer = Consent::AllowOnce;
    t.Feed(
        "\x1b"
        "FIshelf" +
        SUB);
    t.Feed(
        "\x1b"
        "Fndata" +
        SUB);
    t.Feed(
        "\x1b"
        "Fndata" +
        SUB);
    EXPECT_EQ(prompt.Take(), (Lines{"Shop.Example dispImage.exe \"\\davorede\\images\\logo.jpg\"",
                                    "Shop.Example CHARTS.EXE", "Shop.Example CHARTS.EXE"}));
    EXPECT_EQ(Runs.size(), 4u);
    HostPermission entry;
    ASSERT_EQ(ReadHostPermission(0, &entry), 1);
    EXPECT_STREQ(entry.Service, "image");
    EXPECT_STREQ(entry.Line, "");
}

// --- The permission store ---

TEST(HostPermissions, AnyHostAndLineSurviveTheStore) {
    SettingsScratch settings;
    const std::string hosts[] = {"plain",        "",          "-", "a b\tc", "x]\r\n[y=%41;#'\"",
                                 "\xff\x80host", "C:\\host\\"};
    const std::string line = " cmd.exe /c \"echo %PATH%\" & del x ;= [a] #\x01\x7f-";
    for (const std::string& host : hosts)
        ASSERT_EQ(AddHostPermission(host.c_str(), "program", line.c_str()), 1);
    ASSERT_EQ(CountHostPermissions(), 7);
    for (int i = 0; i < 7; ++i) {
        HostPermission entry;
        ASSERT_EQ(ReadHostPermission(i, &entry), 1) << i;
        EXPECT_EQ(entry.Host, hosts[i]);
        EXPECT_STREQ(entry.Service, "program");
        EXPECT_EQ(entry.Line, line);
        EXPECT_TRUE(HasHostPermission(hosts[i].c_str(), "program", line.c_str()));
    }
    EXPECT_FALSE(HasHostPermission("plain", "program", "cmd.exe"));
    EXPECT_FALSE(HasHostPermission("plain", "charts", line.c_str()));
    EXPECT_TRUE(HasHostPermission("PLAIN", "program", line.c_str()));
    // Stored once only.
    EXPECT_EQ(AddHostPermission("plain", "program", line.c_str()), 1);
    EXPECT_EQ(CountHostPermissions(), 7);
}

TEST(HostPermissions, RemoveMovesTheLaterOnesUp) {
    SettingsScratch settings;
    for (const char* host : {"a", "b", "c"}) ASSERT_EQ(AddHostPermission(host, "charts", ""), 1);
    ASSERT_EQ(RemoveHostPermission(1), 1);
    HostPermission entry;
    ASSERT_EQ(ReadHostPermission(0, &entry), 1);
    EXPECT_STREQ(entry.Host, "a");
    ASSERT_EQ(ReadHostPermission(1, &entry), 1);
    EXPECT_STREQ(entry.Host, "c");
    EXPECT_EQ(ReadHostPermission(2, &entry), 0);
    EXPECT_FALSE(HasHostPermission("b", "charts", ""));
    EXPECT_EQ(RemoveHostPermission(2), 0);
    ASSERT_EQ(RemoveHostPermission(1), 1);
    ASSERT_EQ(RemoveHostPermission(0), 1);
    EXPECT_EQ(CountHostPermissions(), 0);
    // The list can be filled again after it was emptied.
    ASSERT_EQ(AddHostPermission("d", "charts", ""), 1);
    EXPECT_EQ(CountHostPermissions(), 1);
}

TEST(HostPermissions, FullListAndForeignValues) {
    SettingsScratch settings;
    for (int i = 0; i < HostPermissions::MaxEntries; ++i) {
        char host[16];
        std::snprintf(host, sizeof host, "h%d", i);
        ASSERT_EQ(AddHostPermission(host, "ftp", ""), 1) << i;
    }
    EXPECT_EQ(AddHostPermission("one more", "ftp", ""), 0);
    EXPECT_EQ(AddHostPermission(std::string(120, 'h').c_str(), "ftp", ""), 0);  // no host name is that long

    // A value the program did not write matches nothing and can be removed.
    for (const char* value : {"onlyone", "a b", "a b c d", "a%zz b c", "a b%2 c", "a b c%00"}) {
        ASSERT_EQ(WriteSetting("Allow1", HostPermissions::Section, SettingsBaseName, value), 1);
        HostPermission entry;
        EXPECT_EQ(ReadHostPermission(0, &entry), -1) << value;
        EXPECT_STREQ(entry.Host, "");
    }
    EXPECT_EQ(RemoveHostPermission(0), 1);
    EXPECT_EQ(CountHostPermissions(), HostPermissions::MaxEntries - 1);
}

}  // namespace
