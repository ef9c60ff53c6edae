// RunPipedProgram's POSIX form: the child reads the input on its standard
// input, its standard output goes nowhere, its standard error and its exit
// status come back; a program that is not there is not started.
#include <gtest/gtest.h>

#include <string>

#include "emulation/piped_program.h"
#include "support/file_bytes.h"
#include "support/scratch_dir.h"

namespace {
TEST(PipedProgramPosix, InputInErrorAndStatusBack) {
    ScratchDir dir;
    const char* args[] = {"sh", "-c", "cat > in.txt; echo visible; echo 'ftp: it failed' >&2; exit 3",
                          nullptr};
    const std::string input = "open host\nuser\nsecret\nbye";
    int code = -1;
    char error[PipedErrorMax];
    ASSERT_EQ(RunPipedProgram(args, input.data(), static_cast<int>(input.size()), "test", &code, error,
                              sizeof error),
              PipedEnded);
    EXPECT_EQ(code, 3);
    EXPECT_STREQ(error, "ftp: it failed\n");
    EXPECT_EQ(ReadFileBytes("in.txt"), input);
}

TEST(PipedProgramPosix, MuchErrorTextIsCutToTheBuffer) {
    ScratchDir dir;
    const char* args[] = {
        "sh", "-c", "i=0; while [ $i -lt 100 ]; do echo xxxxxxxxxxxxxxxxxxxx >&2; i=$((i+1)); done", nullptr};
    int code = -1;
    char error[40];
    ASSERT_EQ(RunPipedProgram(args, "", 0, "test", &code, error, sizeof error), PipedEnded);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(std::string(error), "xxxxxxxxxxxxxxxxxxxx\nxxxxxxxxxxxxxxxxxx");
}

TEST(PipedProgramPosix, AMissingProgramIsNotStarted) {
    ScratchDir dir;
    const char* args[] = {"davorede-no-such-program", nullptr};
    int code = -1;
    char error[PipedErrorMax];
    EXPECT_EQ(RunPipedProgram(args, "x", 1, "test", &code, error, sizeof error), PipedNotStarted);
    EXPECT_EQ(RunPipedProgram(args, "x", PipedInputMax + 1, "test", &code, error, sizeof error),
              PipedNotStarted);
}
}  // namespace
