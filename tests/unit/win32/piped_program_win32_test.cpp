// RunPipedProgram's Windows form, with the system's command interpreter
// found on the PATH: the input reaches the child's standard input, its
// standard error and exit status come back, a program that is nowhere is
// not started and one in the working folder is not taken.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "emulation/piped_program.h"
#include "support/file_bytes.h"
#include "support/scratch_dir.h"

namespace {
TEST(PipedProgramWin32, InputInErrorAndStatusBack) {
    ScratchDir dir;
    const char* args[] = {"cmd.exe", "/c", "more > in.txt & echo ftp: it failed 1>&2 & exit 3", nullptr};
    const std::string input = "open host\r\nsecret\r\n";
    int code = -1;
    char error[PipedErrorMax];
    ASSERT_EQ(RunPipedProgram(args, input.data(), static_cast<int>(input.size()), "test", &code, error,
                              sizeof error),
              PipedEnded);
    EXPECT_EQ(code, 3);
    EXPECT_NE(std::string(error).find("ftp: it failed"), std::string::npos) << error;
    EXPECT_NE(ReadFileBytes("in.txt").find("secret"), std::string::npos);
}

TEST(PipedProgramWin32, NotFromTheWorkingFolder) {
    ScratchDir dir;
    std::ofstream("planted-davorede-test.exe") << "MZ";
    const char* args[] = {"planted-davorede-test", nullptr};
    int code = -1;
    char error[PipedErrorMax];
    EXPECT_EQ(RunPipedProgram(args, "x", 1, "test", &code, error, sizeof error), PipedNotStarted);
}
}  // namespace
