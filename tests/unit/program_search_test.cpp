// Where a command line's program is looked for: the program's own folder,
// then the absolute folders of the search path; never the working folder, and
// a name with a folder only as a full path.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "control/program_search.h"
#include "emulation/run_program.h"

namespace {

std::set<std::string> Files;

int Exists(const char* path) {
    return Files.count(path) ? 1 : 0;
}

std::string Find(const ProgramSearch& search, const char* name) {
    char out[ProgramPathSize];
    return FindProgramIn(search, name, out, sizeof out) ? out : "(none)";
}

TEST(ProgramSearch, PosixOwnFolderThenAbsolutePathEntries) {
    Files = {"/opt/davorede/FTP", "/usr/bin/FTP", "/usr/bin/CHARTS.EXE", "/usr/local/bin/gen", "CHARTS.EXE",
             "./CHARTS.EXE",      "bin/evil",     "/usr/bin/sub/x"};
    const ProgramSearch s = {"/opt/davorede", ":.::bin:/usr/bin:/usr/local/bin/", ':', 0, &Exists};
    EXPECT_EQ(Find(s, "FTP"), "/opt/davorede/FTP");  // the own folder first
    EXPECT_EQ(Find(s, "CHARTS.EXE"), "/usr/bin/CHARTS.EXE");
    EXPECT_EQ(Find(s, "gen"), "/usr/local/bin/gen");
    EXPECT_EQ(Find(s, "evil"), "(none)");  // only in the relative entry "bin"
    EXPECT_EQ(Find(s, "missing"), "(none)");
    EXPECT_EQ(Find(s, "/usr/bin/FTP"), "/usr/bin/FTP");
    EXPECT_EQ(Find(s, "./CHARTS.EXE"), "(none)");
    EXPECT_EQ(Find(s, "sub/x"), "(none)");
    EXPECT_EQ(Find(s, ""), "(none)");
}

TEST(ProgramSearch, WindowsNamesExtensionsAndDrives) {
    Files = {"C:\\davorede\\ftp.exe",   "C:\\windows\\system32\\cmd.exe", "C:\\tools\\CHARTS.EXE",
             "C:\\tools\\x.bat",        "C:\\work\\CHARTS.EXE",           "C:\\tools\\sub\\p.exe",
             "\\\\server\\share\\p.exe"};
    const ProgramSearch s = {"C:\\davorede", "C:\\windows\\system32;.;;tools;C:\\tools\\", ';', 1, &Exists};
    EXPECT_EQ(Find(s, "ftp"), "C:\\davorede\\ftp.exe");  // ".exe" added to a name without one
    EXPECT_EQ(Find(s, "cmd.exe"), "C:\\windows\\system32\\cmd.exe");
    EXPECT_EQ(Find(s, "CHARTS.EXE"), "C:\\tools\\CHARTS.EXE");
    EXPECT_EQ(Find(s, "x.bat"), "C:\\tools\\x.bat");
    EXPECT_EQ(Find(s, "C:\\tools\\sub\\p"), "C:\\tools\\sub\\p.exe");
    EXPECT_EQ(Find(s, "\\\\server\\share\\p.exe"), "\\\\server\\share\\p.exe");
    for (const char* relative : {"sub\\p.exe", "..\\p.exe", "C:p.exe", ".\\CHARTS.EXE", "tools/sub/p.exe"})
        EXPECT_EQ(Find(s, relative), "(none)") << relative;
}

TEST(ProgramWord, FirstWordAsWindowsReadsIt) {
    const char* cases[][2] = {
        {"notepad a b", "notepad"},
        {"  \tcmd.exe\t/c", "cmd.exe"},
        {"\"C:\\Program Files\\gen.exe\" 7.txt", "C:\\Program Files\\gen.exe"},
        {"a\"b c\"d e", "ab cd"},
        {"", ""},
    };
    for (const auto& c : cases) {
        char out[RunProgramLineMax + 1];
        ProgramWord(c[0], out, sizeof out);
        EXPECT_STREQ(out, c[1]) << c[0];
    }
    char small[4];
    ProgramWord("abcdefgh", small, sizeof small);
    EXPECT_STREQ(small, "abc");
}

}  // namespace
