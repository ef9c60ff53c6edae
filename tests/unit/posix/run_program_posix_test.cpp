// RunProgram's POSIX form: words split by the Windows rules reach the program
// unchanged, with no shell between; the wait returns after the program ended.
#include <gtest/gtest.h>

#include <string>

#include "emulation/run_program.h"
#include "support/file_bytes.h"
#include "support/scratch_dir.h"

namespace {
TEST(RunProgramPosix, WordsArriveAsWindowsSplitsThem) {
    ScratchDir dir;
    ASSERT_NE(RunProgram("sh -c \"printf '%s|' \\\"$@\\\" > out.txt\"", " sh", " one", " \"two  words\"",
                         " $HOME", 1, 1),
              0);
    EXPECT_EQ(ReadFileBytes("out.txt"), "one|two  words|$HOME|");
}

TEST(RunProgramPosix, TheLineIsCutAt255) {
    ScratchDir dir;
    const std::string prefix = "sh -c \"printf %s \\\"$1\\\" > out.txt\" sh ";
    const std::string xs(300, 'x');
    ASSERT_NE(RunProgram(prefix.c_str(), xs.c_str(), "", "", "", 1, 1), 0);
    EXPECT_EQ(ReadFileBytes("out.txt"), std::string(255 - prefix.size(), 'x'));
}
}  // namespace
