// The host-driven services as streams: ESC F k, p, L, ETB, the viewers (ESC F
// n, I) and the spreadsheet export (ESC F E, G). Programs are not started
// here: a recording table of host effects keeps each command line as the
// program would get it, whether the terminal waited, and what the exchange
// files held at that moment; the files themselves are real, in a scratch
// directory. Programs really started: tests/headless/run_host_services.py
// and the gui suite.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "control/czttctl.h"
#include "emulation/cztew50.h"
#include "emulation/host_effects.h"
#include "emulation/local_clock.h"
#include "emulation/run_program.h"
#include "settings/settings.h"
#include "support/recording_channel.h"
#include "support/recording_consent.h"
#include "support/recording_view.h"
#include "support/settings_scratch.h"

namespace {

using Lines = std::vector<std::string>;

#ifdef _WIN32
const std::string NL = "\r\n";  // text mode writes a line feed as CR LF
#else
const std::string NL = "\n";
#endif

std::string ReadFile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return "(none)";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each run as "wait LINE" or "nowait LINE", then the exchange files that
// existed when it started, as "name=content".
Lines Runs;

int RecordRun(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5,
              unsigned short showMode, int wait) {
    char line[RunProgramLineMax + 1];
    JoinProgramLine(p1, p2, p3, p4, p5, line);
    std::string record = std::string(wait ? "wait " : "nowait ") + line;
    if (showMode != ShowNormal) record += " (show mode " + std::to_string(showMode) + ")";
    Runs.push_back(record);
    for (const char* name : {"fmtexcel.txt", "emexcel.txt", "CHARTS.DAT"}) {
        if (std::filesystem::exists(name)) Runs.push_back(std::string(name) + "=" + ReadFile(name));
    }
    return 1;
}

const HostEffects Recording = {&RecordRun, RealHostEffects()->OpenTextFile, &LocalNow,
                               RealHostEffects()->RunPiped};

struct Terminal {
    SettingsScratch Settings;  // also the current directory
    RecordingView View;
    CZtTCtl Controller;
    RecordingChannel* Channel = new RecordingChannel;  // owned by the controller
    RecordingConsent Consent;                          // allows every program once
    int Error = -1;
    CZtTEw50* Emu = nullptr;

    Terminal() {
        Runs.clear();
        Controller.SetHostConsent(&Consent);
        Controller.AdoptChannel(Channel);
        Controller.CreateEmulator(&Error, &View, nullptr, 1);
        Emu = static_cast<CZtTEw50*>(Controller.GetEmulator());
        Emu->SetChannel(Channel);
        Emu->SetHostEffects(&Recording);
        View.Take();
    }
    ~Terminal() { SetFixedClock(nullptr); }
    void Feed(const std::string& s) { Emu->OnReceive(s.data(), static_cast<int>(s.size())); }
};

struct ServiceCase {
    const char* Name;
    std::string Stream;  // "Z" follows it: shown, so the ground state is back
    Lines ExpectedRuns;
    Lines ExpectedCalls;                                     // the view calls before "WriteText 1 Z"
    std::vector<std::pair<std::string, std::string>> Files;  // after the stream
    const char* Clock = "2026-01-07 09:05:03";
    const char* Blocked = nullptr;    // a directory of that name: the file cannot be made
    const char* Generator = nullptr;  // the "Path" of "Sheetmaker"
    const char* Workbook = "";        // the workbook the user chooses ("": cancelled)
};

class HostService : public ::testing::TestWithParam<ServiceCase> {};

TEST_P(HostService, RunsAndWrites) {
    const ServiceCase& c = GetParam();
    Terminal t;
    ASSERT_EQ(t.Error, 0);
    std::tm clock = {};
    ASSERT_TRUE(ParseClockText(c.Clock, &clock));
    SetFixedClock(&clock);
    if (c.Blocked) std::filesystem::create_directory(c.Blocked);
    t.View.ChosenFile = c.Workbook;
    if (c.Generator) {
        ASSERT_TRUE(WriteSetting("Path", "Sheetmaker", SettingsBaseName, c.Generator));
    }
    t.Feed(c.Stream + "Z");
    Lines calls = t.View.Take();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "WriteText 1 Z");
    calls.pop_back();
    EXPECT_EQ(calls, c.ExpectedCalls);
    EXPECT_EQ(Runs, c.ExpectedRuns);
    for (const auto& [name, content] : c.Files) EXPECT_EQ(ReadFile(name.c_str()), content) << name;
}

const std::string SUB = "\x1a";
const std::string EM = "\x19";
const char* const Sheetmaker = "\"c:\\Progra~1\\Tessar~1\\Sheetmaker\\Sheetmaker.exe\"";

std::string Repeat(char c, int n) {
    return std::string(static_cast<std::size_t>(n), c);
}

const std::string GeneratorMessage =
    "ShowMessage \"The setting \"Path\" of section \"Sheetmaker\" (the spreadsheet generator) cannot be "
    "used: "
    "a command line holds at most 255 characters and no double quote in a path. Nothing was started.\" "
    "\"Emul to "
    "Excel Error\" 0x30";
const std::string LongGeneratorPathText = "/opt/" + std::string(240, 'd') + "/gen";
const char* const LongGeneratorPath = LongGeneratorPathText.c_str();

Lines Steps(int n) {
    Lines out = {"OpenProgress", "SetProgressRange 0 " + std::to_string(n)};
    for (int i = 0; i < n; ++i) out.push_back("StepProgress");
    out.push_back("CloseProgress");
    return out;
}

const ServiceCase kServices[] = {
    // ESC F k: a program with no argument, with words joined after one blank,
    // with more than three words and with a word past its 19 characters.
    {"ProgramAlone", "\033Fknotepad\r", {"wait notepad"}, {}, {}},
    {"ProgramWords", "\033Fkprog a b\r", {"wait prog ab"}, {}, {}},
    {"ProgramFourWords", "\033Fkprog a b c d\r", {"wait prog abc"}, {}, {}},
    {"ProgramTabsSeparateWords", "\033Fkprog\ta\tb c\r", {"wait prog abc"}, {}, {}},
    {"ProgramLongWord",
     "\033Fkprog " + Repeat('w', 25) + " x\r",
     {"wait prog " + Repeat('w', 19) + "x"},
     {},
     {}},
    // A line longer than RunProgram holds starts nothing.
    {"ProgramTooLong", "\033Fk" + Repeat('p', 300) + "\r", {}, {}, {}},
    // ESC F p, ESC F L.
    {"PoleText", "\033FpHELLO~", {}, {"WritePoleDisplay HELLO"}, {}},
    {"PoleEmpty", "\033Fp~", {}, {"WritePoleDisplay "}, {}},
    {"InputBox", "\033FL10;5;3;abc" + SUB, {}, {"OpenInputBox 3 5 11 5 abc"}, {}},
    {"InputBoxHugeNumbers",
     "\033FL99999999999;5;3;" + Repeat('t', 300) + SUB,
     {},
     {"OpenInputBox 3 5 1000001 5 " + Repeat('t', 255)},
     {}},
    // ESC F n, ESC F I.
    {"Chart",
     "\033Fnone\ntwo\nthree" + SUB,
     {"wait CHARTS.EXE", "CHARTS.DAT=one" + NL + "two" + NL + "three"},
     {},
     {{"CHARTS.DAT", "one" + NL + "two" + NL + "three"}}},
    {"ChartCut",
     "\033Fn" + Repeat('c', 2500) + SUB,
     {"wait CHARTS.EXE", "CHARTS.DAT=" + Repeat('c', 2000)},
     {},
     {}},
    {"ChartCannotOpen",
     "\033Fndata" + SUB,
     {},
     {"ShowMessage \"Charts.Dat - Open file failure\" \"File Open Error\" 0x30"},
     {},
     "2026-01-07 09:05:03",
     "CHARTS.DAT"},
    {"Image", "\033FIlogo" + SUB, {"wait dispImage.exe \"\\davorede\\images\\logo.jpg\""}, {}, {}},
    {"ImageSpecial",
     "\033FIa;b&c|d \"e" + SUB,
     {"wait dispImage.exe \"\\davorede\\images\\a;b&c|d e.jpg\""},
     {},
     {}},
    {"ImageCut",
     "\033FI" + Repeat('n', 80) + SUB,
     {"wait dispImage.exe \"\\davorede\\images\\" + Repeat('n', 64) + ".jpg\""},
     {},
     {}},
    // A name that reaches out of the images folder starts nothing.
    {"ImageBackslash", "\033FIa\\b" + SUB, {}, {}, {}},
    {"ImageSlash", "\033FI../secret/x" + SUB, {}, {}, {}},
    {"ImageDrive", "\033FIc:x" + SUB, {}, {}, {}},
    {"ImageDots", "\033FIa..b" + SUB, {}, {}, {}},
    // ESC F E, both forms.
    {"ExcelWorkbookCancelled",
     "\033FEAB" + SUB + "12" + SUB,
     {"wait emexcel.exe  none none none", "fmtexcel.txt=AB", "emexcel.txt=12"},
     {"BrowseXlsFile"},
     {{"fmtexcel.txt", "AB"}, {"emexcel.txt", "12"}}},
    {"ExcelWorkbookQuoted",
     "\033FEAB" + SUB + "12" + SUB,
     {"wait emexcel.exe \"C:\\My Books\\sales.xls\" none none none", "fmtexcel.txt=AB", "emexcel.txt=12"},
     {"BrowseXlsFile"},
     {},
     "2026-01-07 09:05:03",
     nullptr,
     nullptr,
     "C:\\My Books\\sales.xls"},
    {"ExcelOneParam",
     "\033FEfmt" + EM + "X" + SUB + "data" + SUB,
     {"wait emexcel.exe X none none ", "fmtexcel.txt=fmt", "emexcel.txt=data"},
     {},
     {}},
    {"ExcelThreeParams",
     "\033FEf" + EM + "X,Y,Z" + SUB + "d\ne" + SUB,
     {"wait emexcel.exe X Y Z ", "fmtexcel.txt=f", "emexcel.txt=d" + NL + "e"},
     {},
     {}},
    {"ExcelSecondParamTakesSub",
     "\033FEf" + EM + "X,Y" + SUB + ",Z" + SUB + "d" + SUB,
     {"wait emexcel.exe X Y" + SUB + " Z ", "fmtexcel.txt=f", "emexcel.txt=d"},
     {},
     {}},
    {"ExcelDataCannotOpen",
     "\033FEf" + SUB + "d" + SUB,
     {},
     {"ShowMessage \"Error Opening emexcel.txt for Write. If Excel is open; Close it.\" \"Emul to Excel "
      "Error\" 0x30"},
     {{"fmtexcel.txt", "f"}},
     "2026-01-07 09:05:03",
     "emexcel.txt"},
    // ESC F G: the file named by the time, the progress steps, no wait.
    {"GeneratorSeventh",
     "\033FG0000005000" + Repeat('g', 5000) + SUB,
     {std::string("nowait ") + Sheetmaker + " 7090503.txt none none none"},
     Steps(5),
     {{"7090503.txt", Repeat('g', 5000)}}},
    {"GeneratorSeventeenth",
     "\033FG0000000003a\nb" + SUB,
     {std::string("nowait ") + Sheetmaker + " 17104006.txt none none none"},
     {"OpenProgress", "SetProgressRange 0 0", "StepProgress", "CloseProgress"},
     {{"17104006.txt", "a" + NL + "b"}},
     "2026-03-17 10:40:06"},
    {"GeneratorLengthCapped",
     "\033FG9999999999" + SUB,
     {std::string("nowait ") + Sheetmaker + " 7090503.txt none none none"},
     {"OpenProgress", "SetProgressRange 0 2147483", "CloseProgress"},
     {}},
    {"GeneratorFromSetting",
     "\033FG0000000000" + SUB,
     {"nowait \"/opt/sheet/gen\" 7090503.txt none none none"},
     {"OpenProgress", "SetProgressRange 0 0", "CloseProgress"},
     {},
     "2026-01-07 09:05:03",
     nullptr,
     "/opt/sheet/gen"},
    // A generator path the command line cannot hold: one message naming the
    // setting, nothing started.
    {"GeneratorPathWithQuote",
     "\033FG0000000000" + SUB,
     {},
     {"OpenProgress", "SetProgressRange 0 0", "CloseProgress", GeneratorMessage},
     {},
     "2026-01-07 09:05:03",
     nullptr,
     "/opt/a\"b/gen"},
    {"GeneratorPathTooLong",
     "\033FG0000000000" + SUB,
     {},
     {"OpenProgress", "SetProgressRange 0 0", "CloseProgress", GeneratorMessage},
     {},
     "2026-01-07 09:05:03",
     nullptr,
     LongGeneratorPath},
};

INSTANTIATE_TEST_SUITE_P(Streams, HostService, ::testing::ValuesIn(kServices),
                         [](const auto& info) { return std::string(info.param.Name); });

// ETB: the product version and CR, in one send; the ground state stays.
TEST(VersionAnswer, SendsVersionAndCr) {
    Terminal t;
    t.Feed("\x17Z");
    EXPECT_EQ(t.Channel->Sent, "4.0\r");
    EXPECT_EQ(t.Channel->Sends, 1);
    EXPECT_EQ(t.View.Take(), Lines{"WriteText 1 Z"});
}

// A sequence split over blocks behaves as one block.
TEST(HostServiceBlocks, SplitStreamRunsOnce) {
    Terminal t;
    const std::string stream = "\033FEf" + EM + "X,Y,Z" + SUB + "data" + SUB;
    for (char c : stream) t.Feed(std::string(1, c));
    EXPECT_EQ(Runs, (Lines{"wait emexcel.exe X Y Z ", "fmtexcel.txt=f", "emexcel.txt=data"}));
}

// The user's Cancel on the export's progress window while its data comes:
// the window closes, the file is removed, the rest of the announced data is
// read and thrown away up to its SUB, nothing is started, and what follows
// is shown. Before the data (the length digits) there is nothing to cancel.
TEST(ExportCancel, DropsTheExportAndSkipsTheRestOfItsData) {
    Terminal t;
    std::tm clock = {};
    ASSERT_TRUE(ParseClockText("2026-01-07 09:05:03", &clock));
    SetFixedClock(&clock);
    t.Feed(
        "\x1b"
        "FG00000");
    EXPECT_EQ(t.Controller.CancelTransfer(), 0);
    t.Feed("05000abc");
    t.View.Take();
    ASSERT_TRUE(std::filesystem::exists("7090503.txt"));
    EXPECT_EQ(t.Controller.CancelTransfer(), 1);
    EXPECT_EQ(t.View.Take(), Lines{"CloseProgress"});
    EXPECT_FALSE(std::filesystem::exists("7090503.txt"));
    t.Feed("def\r\n\x1b=$$ghi" + SUB + "Z");
    EXPECT_EQ(t.View.Take(), Lines{"WriteText 1 Z"});
    EXPECT_EQ(Runs, Lines{});
    EXPECT_FALSE(std::filesystem::exists("7090503.txt"));
    EXPECT_EQ(t.Controller.CancelTransfer(), 0);
}

// The skipped rest keeps the data's 16 MiB bound, counted from the data's
// first byte: a host that never sends the SUB gets its screen back there.
TEST(ExportCancel, TheSkipEndsAtTheDataBound) {
    Terminal t;
    const std::size_t bound = 16 << 20;
    t.Feed(
        "\x1b"
        "FG0000005000" +
        std::string(bound - 3, 'd'));
    ASSERT_EQ(t.Controller.CancelTransfer(), 1);
    t.View.Take();
    t.Feed("xxxZ");
    EXPECT_EQ(t.View.Take(), Lines{"WriteText 1 Z"});
    EXPECT_TRUE(t.Emu->IsGround());
    EXPECT_EQ(Runs, Lines{});
}

TEST(ClockText, ClassicFormAndParsing) {
    std::tm t = {};
    ASSERT_TRUE(ParseClockText("2026-01-07 09:05:03", &t));
    char text[25];
    ClassicTimeText(t, text);
    EXPECT_STREQ(text, "Wed Jan  7 09:05:03 2026");
    ASSERT_TRUE(ParseClockText("2024-02-29 23:59:59", &t));
    ClassicTimeText(t, text);
    EXPECT_STREQ(text, "Thu Feb 29 23:59:59 2024");
    for (const char* bad : {"2026-02-30 00:00:00", "2026-01-07 24:00:00", "2026-01-07 09:05",
                            "2026-01-07T09:05:03", "2026-01-07 09:05:03x", ""})
        EXPECT_FALSE(ParseClockText(bad, &t)) << bad;
}

}  // namespace
