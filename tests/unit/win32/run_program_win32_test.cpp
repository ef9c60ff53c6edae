// RunProgram's Windows form: CreateProcessA runs the joined line; with the
// wait the program has finished when the call returns.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include "emulation/run_program.h"
#include "support/scratch_dir.h"

namespace {
TEST(RunProgramWin32, StartsAndWaits) {
    ScratchDir dir;
    ASSERT_NE(RunProgram("cmd.exe /c ", "echo started", "> out.txt", "", "", SW_HIDE, 1), 0);
    std::ifstream in("out.txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "started\r\n");
}
}  // namespace
