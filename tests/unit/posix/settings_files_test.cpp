// The settings file on POSIX: its directory, and writes that never leave a
// half-written or lost file.
#include "platform/posix/settings_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "settings/settings.h"
#include "support/scratch_dir.h"
#include "support/settings_scratch.h"

namespace fs = std::filesystem;

namespace {

// Checks the settings file through the public calls and then looks at the disk itself, because a
// write that reports failure may still have changed something. SetSettingsDirectory holds one
// override for the whole process: with a path it decides the directory, with null the environment
// does. A test that sets it directly therefore ends by setting null again, or later tests would
// work in the wrong place. ReadPort shows what a reader gets, while Contents and Entries show what
// is really there.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The default "NULL" stands for a missing setting here, so a test can tell it from a stored value
// such as "23".
std::string ReadPort() {
    char buffer[20];
    ReadSetting("Port", "NULL", "Tcp", SettingsBaseName, buffer, sizeof buffer);
    return buffer;
}

// Counts one level only, names with a leading dot included, so a temporary file left beside the
// settings file raises the result from 1 to 2.
int Entries(const fs::path& dir) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir)) n += entry.path().empty() ? 0 : 1;
    return n;
}

// Sets an environment variable for the life of the object.
class Env {
public:
    // The old value is copied before setenv runs, since the pointer from getenv may not outlive
    // that call. Name is kept as a bare pointer, so the text passed in must live as long as the
    // object. A null value removes the variable.
    Env(const char* name, const char* value) : Name(name) {
        const char* old = std::getenv(name);
        Had = old != nullptr;
        if (old) Old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~Env() {
        if (Had) {
            setenv(Name, Old.c_str(), 1);
        } else {
            unsetenv(Name);
        }
    }

private:
    const char* Name;
    // Tells a variable that was unset from one that was set but empty, so that the destructor
    // restores the right one of the two.
    bool Had = false;
    std::string Old;
};

TEST(SettingsFiles, PerUserDirectory) {
    SetSettingsDirectory(nullptr);
    {
        Env xdg("XDG_CONFIG_HOME", "/somewhere/config");
        EXPECT_EQ(SettingsFilesDirectory(), "/somewhere/config/davorede");
    }
    {
        Env xdg("XDG_CONFIG_HOME", "relative/config");  // not absolute: ignored
        Env home("HOME", "/home/ann");
        EXPECT_EQ(SettingsFilesDirectory(), "/home/ann/.config/davorede");
    }
    {
        Env xdg("XDG_CONFIG_HOME", nullptr);
        Env home("HOME", "/home/bob");
        EXPECT_EQ(SettingsFilesDirectory(), "/home/bob/.config/davorede");
    }
    SetSettingsDirectory("/elsewhere");
    EXPECT_EQ(SettingsFilesDirectory(), "/elsewhere");
    SetSettingsDirectory(nullptr);
}

TEST(SettingsFiles, MissingDirectoryGivesDefaultsAndIsMadeOnWrite) {
    ScratchDir scratch;
    // Two levels are missing, "config" and "davorede", so the write has to create the parent as
    // well.
    fs::path dir = scratch.Path() / "config" / "davorede";
    SetSettingsDirectory(dir.c_str());
    EXPECT_EQ(ReadPort(), "NULL");
    EXPECT_FALSE(fs::exists(dir));
    ASSERT_TRUE(WriteSetting("Port", "Tcp", SettingsBaseName, "23"));
    EXPECT_EQ(ReadPort(), "23");
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(dir / "RIZIZU.INI").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    SetSettingsDirectory(nullptr);
}

TEST(SettingsFiles, ReplacingKeepsTheModeAndLeavesNoTemporaryFile) {
    SettingsScratch scratch;
    Put(scratch.IniPath(), "[Tcp]\nPort=23\n");
    // Mode 0640 differs from the 0600 of a newly made settings file, so finding it afterwards
    // proves the mode was carried over.
    fs::permissions(scratch.IniPath(),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WriteSetting("Port", "Tcp", SettingsBaseName, "2323"));
    EXPECT_EQ(Contents(scratch.IniPath()), "[Tcp]\nPort=2323\n");
    EXPECT_EQ(fs::status(scratch.IniPath()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(scratch.Dir.Path()), 1);
}

// The configuration "directory" is a file: nothing can be written, reads give
// the defaults, and the file is left alone.
TEST(SettingsFiles, DirectoryThatIsAFile) {
    ScratchDir scratch;
    fs::path notDir = scratch.Path() / "davorede";
    Put(notDir, "not a directory");
    SetSettingsDirectory(notDir.c_str());
    EXPECT_EQ(ReadPort(), "NULL");
    EXPECT_FALSE(WriteSetting("Port", "Tcp", SettingsBaseName, "23"));
    EXPECT_EQ(Contents(notDir), "not a directory");
    SetSettingsDirectory(nullptr);
}

// The settings file cannot be read (here: it is a directory): reads give the
// defaults and no write replaces it, since its settings would be lost.
TEST(SettingsFiles, UnreadableFileIsNeverReplaced) {
    SettingsScratch scratch;
    fs::create_directory(scratch.IniPath());
    Put(fs::path(scratch.IniPath()) / "inside", "kept");
    EXPECT_EQ(ReadPort(), "NULL");
    EXPECT_FALSE(WriteSetting("Port", "Tcp", SettingsBaseName, "23"));
    EXPECT_EQ(Contents(fs::path(scratch.IniPath()) / "inside"), "kept");
    EXPECT_EQ(Entries(scratch.Dir.Path()), 1);
}

TEST(SettingsFiles, ReadOnlyDirectoryLosesNothing) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    SettingsScratch scratch;
    Put(scratch.IniPath(), "[Tcp]\nPort=23\n");
    fs::permissions(scratch.Dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    // A failed EXPECT lets the test run on to the line that restores the permissions. An ASSERT
    // here would leave the directory read-only, and its entries could not be removed.
    EXPECT_FALSE(WriteSetting("Port", "Tcp", SettingsBaseName, "2323"));
    EXPECT_EQ(ReadPort(), "23");
    fs::permissions(scratch.Dir.Path(), fs::perms::owner_all);
    EXPECT_EQ(Contents(scratch.IniPath()), "[Tcp]\nPort=23\n");
    EXPECT_EQ(Entries(scratch.Dir.Path()), 1);
}

}  // namespace
