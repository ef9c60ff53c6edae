// Where the program works: the user's own folder when it was started in its
// installation folder, a system folder or a folder it cannot write; the
// folder it was started in otherwise.
#include <gtest/gtest.h>

#include "settings/work_folder.h"

namespace {
TEST(WorkFolder, SameFolderIgnoresCaseSeparatorsAndATrailingOne) {
    struct Case {
        const char* A;
        const char* B;
        int Same;
    } cases[] = {
        {"C:\\Program Files\\davorede", "c:\\program files\\DAVOREDE", 1},
        {"C:\\Program Files\\davorede\\", "C:\\Program Files\\davorede", 1},
        {"C:/Program Files/davorede", "C:\\Program Files\\davorede", 1},
        {"C:\\", "C:\\", 1},
        {"C:\\", "C:", 0},  // the root is not the drive's current folder
        {"C:\\Program Files\\davorede2", "C:\\Program Files\\davorede", 0},
        {"C:\\Program Files", "C:\\Program Files\\davorede", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SameFolder(c.A, c.B), c.Same) << c.A << " | " << c.B;
    EXPECT_EQ(SameFolder(nullptr, "C:\\"), 0);
}

TEST(WorkFolder, OnlyAFolderNotTheUsersOrNotWritableMovesToTheOwnFolder) {
    const char* const notTheUsers[] = {"C:\\Program Files\\davorede", "C:\\windows", "C:\\windows\\system32"};
    EXPECT_EQ(UsesOwnFolder("C:\\Program Files\\davorede", notTheUsers, 3, 1), 1)
        << "the installation folder";
    EXPECT_EQ(UsesOwnFolder("C:\\WINDOWS\\system32\\", notTheUsers, 3, 1), 1) << "a system folder";
    EXPECT_EQ(UsesOwnFolder("D:\\shop", notTheUsers, 3, 0), 1) << "a folder the user cannot write";
    EXPECT_EQ(UsesOwnFolder("D:\\shop", notTheUsers, 3, 1), 0) << "started by hand elsewhere: stays";
    EXPECT_EQ(UsesOwnFolder("C:\\Users\\till\\Documents", notTheUsers, 3, 1), 0);
}
}  // namespace
