// RunProgram: the joined and cut command line, the program's name in it, and
// a program that does not exist (nothing is started and nothing is said).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "emulation/run_program.h"
#include "support/scratch_dir.h"

namespace {
TEST(RunProgram, JoinsPiecesAndCutsAt255) {
    char line[RunProgramLineMax + 1];
    JoinProgramLine("ftp", " -s:", "x.scr", "", " host", line);
    EXPECT_STREQ(line, "ftp -s:x.scr host");
    const std::string hundred(100, 'a');
    JoinProgramLine(hundred.c_str(), hundred.c_str(), hundred.c_str(), "", "", line);
    EXPECT_EQ(std::string(line), std::string(255, 'a'));
}

// The name the wait's window shows: the line's first word.
TEST(RunProgram, TheProgramWordIsTheFirstWordOrTheQuotedName) {
    const struct {
        const char* Line;
        const char* Word;
    } cases[] = {{"notepad.exe file.txt", "notepad.exe"},
                 {"FTP -s:SCRFTP", "FTP"},
                 {"  \"C:\\Program Files\\v.exe\" a", "C:\\Program Files\\v.exe"},
                 {"prog\targ", "prog"},
                 {"", ""},
                 {"\"open", "open"}};
    for (const auto& c : cases) {
        char word[RunProgramLineMax + 1];
        ProgramWord(c.Line, word, sizeof word);
        EXPECT_STREQ(word, c.Word) << c.Line;
    }
}

TEST(RunProgram, UnknownProgramIsNotStarted) {
    EXPECT_EQ(RunProgram("no-such-program-davorede", " x", "", "", "", 1, 1), 0);
    EXPECT_EQ(RunProgram("", "", "", "", "", 1, 0), 0);
}
}  // namespace
