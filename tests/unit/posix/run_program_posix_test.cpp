// RunProgram's POSIX form: words split by the Windows rules reach the program
// unchanged, with no shell between; the wait returns after the program ended.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "emulation/run_program.h"
#include "support/scratch_dir.h"

namespace {
std::string ReadFile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(RunProgramPosix, WordsArriveAsWindowsSplitsThem) {
    ScratchDir dir;
    ASSERT_NE(RunProgram("sh -c \"printf '%s|' \\\"$@\\\" > out.txt\"", " sh", " one", " \"two  words\"",
                         " $HOME", 1, 1),
              0);
    EXPECT_EQ(ReadFile("out.txt"), "one|two  words|$HOME|");
}

TEST(RunProgramPosix, TheLineIsCutAt255) {
    ScratchDir dir;
    const std::string prefix = "sh -c \"printf %s \\\"$1\\\" > out.txt\" sh ";
    const std::string xs(300, 'x');
    ASSERT_NE(RunProgram(prefix.c_str(), xs.c_str(), "", "", "", 1, 1), 0);
    EXPECT_EQ(ReadFile("out.txt"), std::string(255 - prefix.size(), 'x'));
}
}  // namespace
