// The INI engine: reads with the profile API's rules, writes that keep the
// rest of the file, and hostile text.
#include "settings/ini_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/ini_read_cases.h"

namespace {

// Exercises an INI engine that works on a text in memory: IniGetString copies a value into the
// caller's buffer, and IniSetString edits the string behind a pointer, so a test can compare whole
// file contents after a write. Get wraps the read for the write tests and passes "NULL" as the
// default, which makes a missing key visible as that word. Its size must not exceed its 200-byte
// local buffer. The tests go from plain reads and exact edits to refusals and random text.
std::string Get(const std::string& text, const char* section, const char* key, unsigned size = 100) {
    char buffer[200];
    IniGetString(text, section, key, "NULL", buffer, size);
    return buffer;
}

TEST(IniText, ReadCases) {
    for (const IniReadCase& c : IniReadCases) {
        // The eight extra '#' bytes lie outside the size passed to the call, so an overrun of one
        // byte shows at buffer[c.Size] and still lands inside the string.
        std::string buffer(c.Size + 8, '#');
        unsigned n = IniGetString(c.Text, c.Section, c.Key, c.Default, buffer.data(), c.Size);
        EXPECT_EQ(std::string(buffer.c_str()), c.Expected) << c.Name;
        EXPECT_EQ(n, c.Expected.size()) << c.Name;
        EXPECT_EQ(buffer[c.Size], '#') << c.Name << ": written past the buffer";
    }
}

TEST(IniText, SizeZeroAndOneWriteNothingOrTheTerminator) {
    char buffer[2] = {'#', '#'};
    EXPECT_EQ(IniGetString("[A]\nk=v\n", "A", "k", "d", buffer, 0), 0u);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(IniGetString("[A]\nk=v\n", "A", "k", "d", buffer, 1), 0u);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[1], '#');
}

TEST(IniText, WriteCreatesSectionAndKeyThenChangesTheValueInPlace) {
    std::string text;
    ASSERT_TRUE(IniSetString(&text, "Tcp", "Method", "telnet"));
    EXPECT_EQ(text, "[Tcp]\nMethod=telnet\n");
    ASSERT_TRUE(IniSetString(&text, "Tcp", "Port", "23"));
    ASSERT_TRUE(IniSetString(&text, "Display", "Screen", "large"));
    // Section and key are matched without regard to case, and the spelling already in the file
    // stays: this changes Method under [Tcp] instead of adding a second section.
    ASSERT_TRUE(IniSetString(&text, "TCP", "method", "socket"));
    EXPECT_EQ(text, "[Tcp]\nMethod=socket\nPort=23\n\n[Display]\nScreen=large\n");
}

TEST(IniText, WriteKeepsCommentsLineEndsAndOtherLines) {
    std::string text = "; my settings\r\n[Tcp]\r\n  Port = 23  ; old\r\n\r\n[Colors]\r\nFore=RED";
    // The indent of the line survives, but the spaces around '=' and the trailing "; old" go with
    // the old value.
    ASSERT_TRUE(IniSetString(&text, "tcp", "port", "2323"));
    // A new key goes after the last key of its section, before the blank line that sets off
    // [Colors].
    ASSERT_TRUE(IniSetString(&text, "Tcp", "User", "ann"));
    // "Fore=RED" has no line end, so one must be added first, in the file's CR LF style, or Back
    // would join that value.
    ASSERT_TRUE(IniSetString(&text, "Colors", "Back", "BLUE"));
    EXPECT_EQ(
        text,
        "; my settings\r\n[Tcp]\r\n  Port=2323\r\nUser=ann\r\n\r\n[Colors]\r\nFore=RED\r\nBack=BLUE\r\n");
}

TEST(IniText, WriteFollowsACrOnlyFile) {
    std::string text = "[A]\rx=1";
    ASSERT_TRUE(IniSetString(&text, "A", "k", "v"));
    ASSERT_TRUE(IniSetString(&text, "B", "k", "w"));
    EXPECT_EQ(Get(text, "A", "x"), "1");
    EXPECT_EQ(Get(text, "A", "k"), "v");
    EXPECT_EQ(Get(text, "B", "k"), "w");
}

TEST(IniText, DeleteKeyAndSectionAndTheFlushCall) {
    std::string text = "[A]\nk=1\nj=2\n[B]\nk=3\n";
    // A null value deletes the key, and a null key deletes the section with its keys. All three
    // null succeeds without a change, but a null section with a key is refused.
    ASSERT_TRUE(IniSetString(&text, "A", "K", nullptr));
    EXPECT_EQ(text, "[A]\nj=2\n[B]\nk=3\n");
    ASSERT_TRUE(IniSetString(&text, "a", nullptr, nullptr));
    EXPECT_EQ(text, "[B]\nk=3\n");
    ASSERT_TRUE(IniSetString(&text, nullptr, nullptr, nullptr));
    EXPECT_EQ(text, "[B]\nk=3\n");
    EXPECT_FALSE(IniSetString(&text, nullptr, "k", "v"));
}

// Text that would become other lines of the file is refused, and the file
// stays as it was.
TEST(IniText, RefusesWhatCannotBeOneLine) {
    struct Refused {
        const char* Section;
        const char* Key;
        const char* Value;
    } cases[] = {
        {"A", "k", "x\r\n[Tcp]\r\nMethod=evil"},
        {"A]\n[Tcp", "k", "v"},
        {"A]", "k", "v"},
        {"A", "k=x", "v"},
        {"A", "k\n", "v"},
        {"A", "[k]", "v"},
        {"A", "  ", "v"},
        {"  ", "k", "v"},
    };
    for (const Refused& c : cases) {
        std::string text = "[Tcp]\nMethod=telnet\n";
        EXPECT_FALSE(IniSetString(&text, c.Section, c.Key, c.Value)) << c.Section << "/" << c.Key;
        EXPECT_EQ(text, "[Tcp]\nMethod=telnet\n");
    }
}

// Random bytes, with and without section headers and keys mixed in: reading
// never fails, never writes past the buffer, and a write read back gives what
// was written.
TEST(IniText, GarbageIsReadAndWrittenSafely) {
    // The fixed seed gives the same texts on each run, so a reported round can be repeated.
    std::mt19937 random(7);
    const char* pieces[] = {"[", "]", "=", "\n", "\r", "\r\n", "[A]", "k=", "\x1a", " ", "\"", "'"};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        int length = static_cast<int>(random() % 400);
        for (int i = 0; i < length; ++i) {
            if (random() % 4 == 0) {
                text += pieces[random() % (sizeof pieces / sizeof pieces[0])];
            } else {
                text += static_cast<char>(random() % 256);
            }
        }
        char buffer[16];
        buffer[15] = '#';
        // Size 15 leaves room for 14 characters and the terminator; buffer[15] is the guard.
        unsigned n = IniGetString(text, "A", "k", "NULL", buffer, 15);
        ASSERT_LE(n, 14u);
        ASSERT_EQ(buffer[15], '#');
        std::string changed = text;
        ASSERT_TRUE(IniSetString(&changed, "A", "k", "value"));
        EXPECT_EQ(Get(changed, "A", "k"), "value") << round;
        ASSERT_TRUE(IniSetString(&changed, "Fresh", "key", "1"));
        EXPECT_EQ(Get(changed, "Fresh", "key"), "1") << round;
        EXPECT_EQ(Get(changed, "A", "k"), "value") << round;
    }
}

}  // namespace
