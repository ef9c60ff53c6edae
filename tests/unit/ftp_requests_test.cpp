// The host's FTP request (ESC F C) as the user gets it: which local names a
// request may use, what the FTP client is given (its command line and the
// script on its standard input, never a file), and what the user reads when
// the client fails. The client's run is a recording table of host effects;
// the real client runs in tests/headless/run_transfer.py and the gui suite.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "control/czttctl.h"
#include "emulation/cztew50.h"
#include "emulation/host_effects.h"
#include "emulation/piped_program.h"
#include "settings/settings.h"
#include "support/emulator_on_controller.h"
#include "support/recording_consent.h"

namespace {

// Each run as its command line and its standard input; the answer of the
// next run comes from Answer.
struct PipedRun {
    std::string Args;
    std::string Input;
};
std::vector<PipedRun> Runs;
struct {
    int Result = PipedEnded;
    int Code = 0;
    std::string Error;
} Answer;

int RecordPiped(const char* const* args, const char* input, int inputLength, const char*, int* exitCode,
                char* errorText, int errorSize) {
    PipedRun run;
    for (int i = 0; args[i]; ++i) {
        if (i) run.Args += ' ';
        run.Args += args[i];
    }
    run.Input.assign(input, static_cast<std::size_t>(inputLength));
    Runs.push_back(run);
    *exitCode = Answer.Code;
    std::snprintf(errorText, static_cast<std::size_t>(errorSize), "%s", Answer.Error.c_str());
    return Answer.Result;
}

int NoProgram(const char*, const char*, const char*, const char*, const char*, unsigned short, int) {
    ADD_FAILURE() << "a program was started";
    return 0;
}

const HostEffects Recording = {&NoProgram, RealHostEffects()->OpenTextFile, RealHostEffects()->Now,
                               &RecordPiped};

const char* const Sub = "\x1a";

struct Terminal : EmulatorOnController {
    RecordingConsent Allow;  // the FTP client allowed: the names decide what runs

    Terminal() {
        Runs.clear();
        Answer = {};
        Emu->SetChannel(Channel);
        Emu->SetHostEffects(&Recording);
        Emu->SetHostConsent(&Allow);
        // An account as FTP Settings writes it (the earlier shifted password
        // form, which every platform reads), and the socket login's "User".
        WriteSetting("User", "files", SettingsBaseName, "bob");
        WriteSetting("Password", "files", SettingsBaseName, "ux");  // "ps" shifted
        WriteSetting("User", "Tcp", SettingsBaseName, "socketuser");
        View.Take();
    }
    // The message boxes shown, and whether the ground state is back (the "Z"
    // after the request is written as text).
    std::vector<std::string> Messages() {
        std::vector<std::string> out;
        for (const std::string& call : View.Take()) {
            if (call.rfind("ShowMessage", 0) == 0) out.push_back(call);
        }
        return out;
    }
};

std::string Send(const std::string& name, const std::string& dir = "/in") {
    return std::string(
               "\x1b"
               "FC") +
           name + Sub + "1files" + Sub + "0" + dir + Sub;
}
std::string Fetch(const std::string& name, const std::string& server = "files") {
    return std::string(
               "\x1b"
               "FC") +
           name + Sub + "1" + server + Sub + "1";
}

TEST(FtpRequest, ASendTakesOnlyPlainNamesOfTheWorkingFolder) {
    struct Case {
        const char* Name;
        bool Runs;
    } cases[] = {
        {"C:\\secret\\*.txt", false},
        {"..\\x", false},
        {"\\\\host\\share\\x", false},
        {"COM1", false},
        {"NUL.txt", false},
        {"lpt9.log", false},
        {"in/out.csv", false},
        {"a.", false},
        {"aux .csv", false},
        {"out.csv", true},
        {"*.txt", true},
        {"r?port.csv", true},
    };
    for (const Case& c : cases) {
        Terminal t;
        t.Feed(Send(c.Name) + "Z");
        const std::vector<std::string> messages = t.Messages();
        EXPECT_EQ(Runs.size(), c.Runs ? 1u : 0u) << c.Name;
        if (c.Runs) {
            EXPECT_TRUE(messages.empty()) << c.Name;
            EXPECT_EQ(Runs[0].Input, std::string("open files\nbob\nps\nbinary\nprompt\ncd /in\nmput ") +
                                         c.Name + "\nclose\nbye");
        } else {
            ASSERT_EQ(messages.size(), 1u) << c.Name;
            EXPECT_NE(messages[0].find("FTP transfer refused: "), std::string::npos) << messages[0];
            EXPECT_NE(messages[0].find("is not a file of the working folder\" \"FTP Error\""),
                      std::string::npos)
                << messages[0];
        }
        EXPECT_EQ(t.View.RowText(0).substr(0, 1), "Z") << c.Name;
    }
}

TEST(FtpRequest, AFetchNeverNamesADeviceOrTheTerminalsOwnFiles) {
    struct Case {
        const char* Name;
        bool Runs;
    } cases[] = {
        {"SCRLINES.SRC", false},    {"scrftp", false},       {"ZTPRINT.3", false},
        {"/pub/scope.log", false},  {"com1", false},         {"a.txt SCRLINES.SRC", false},
        {"data.txt", true},         {"/pub/data.txt", true}, {"*.SRC", true},
        {"a.txt /pub/b.txt", true},
    };
    for (const Case& c : cases) {
        Terminal t;
        t.Feed(Fetch(c.Name) + "Z");
        EXPECT_EQ(Runs.size(), c.Runs ? 1u : 0u) << c.Name;
        EXPECT_EQ(t.Messages().size(), c.Runs ? 0u : 1u) << c.Name;
    }
}

TEST(FtpRequest, TheClientGetsItsScriptOnStandardInputAndNoFileIsWritten) {
    Terminal t;
    t.Feed(Fetch("data.txt") + "Z");
    ASSERT_EQ(Runs.size(), 1u);
    EXPECT_EQ(Runs[0].Args, "FTP");
    EXPECT_EQ(Runs[0].Input, "open files\nbob\nps\nbinary\nprompt\nmget data.txt\nclose\nbye");
    for (const auto& entry : std::filesystem::directory_iterator(t.Settings.Dir.Path())) {
        EXPECT_NE(entry.path().filename(), "SCRFTP");
    }
}

TEST(FtpRequest, ARefusedSendLeavesNothingForTheNextFetch) {
    Terminal t;
    t.Feed(Send("out.csv", "/in\rdele x") + Fetch("data.txt") + "Z");
    ASSERT_EQ(Runs.size(), 1u);
    EXPECT_EQ(Runs[0].Input, "open files\nbob\nps\nbinary\nprompt\nmget data.txt\nclose\nbye");
}

TEST(FtpRequest, OnlySectionsOfFtpSettingsAreAccounts) {
    Terminal t;
    t.Feed(Fetch("data.txt", "Tcp") + "Z");
    EXPECT_TRUE(Runs.empty());
    EXPECT_EQ(t.Messages(),
              std::vector<std::string>{"ShowMessage \"FTP - Invalid User\" \"FTP Error\" 0x30"});
}

TEST(FtpRequest, AFailedTransferTellsTheUserWhy) {
    struct Case {
        int Result;
        int Code;
        const char* Error;
        const char* Message;  // "" for none
    } cases[] = {
        {PipedEnded, 0, "", ""},
        {PipedEnded, 1, "ftp: Login failed: 530 Login incorrect.\r\n",
         "FTP transfer failed: Login failed: 530 Login incorrect."},
        {PipedEnded, 1, "ftp: put out.csv: 552 Quota\texceeded.\x07\n",
         "FTP transfer failed: put out.csv: 552 Quota exceeded."},
        {PipedEnded, 1, "", "FTP transfer failed: the FTP client ended with status 1"},
        {PipedNotStarted, 0, "", "FTP transfer failed: the FTP client could not be started"},
        {PipedStopped, 0, "", ""},
    };
    for (const Case& c : cases) {
        Terminal t;
        Answer.Result = c.Result;
        Answer.Code = c.Code;
        Answer.Error = c.Error;
        t.Feed(Fetch("data.txt") + "Z");
        const std::vector<std::string> messages = t.Messages();
        if (!c.Message[0]) {
            EXPECT_TRUE(messages.empty()) << c.Error;
        } else {
            EXPECT_EQ(messages, std::vector<std::string>{std::string("ShowMessage \"") + c.Message +
                                                         "\" \"FTP Error\" 0x30"});
        }
    }
}

}  // namespace
