// The stream language parser: what a script line turns into, and that a bad
// line is refused with its line number instead of running a different test.
#include <gtest/gtest.h>

#include <string>

#include "support/stream_script.h"

namespace {

using K = StreamStep::Kind;

// The two adjacent strings give one step, not two. The # inside the quotes is data, while the one
// after them starts a comment and leaves no bytes.
TEST(StreamScript, PushDecodesEscapesAndJoinsStrings) {
    StreamScript script;
    std::string error;
    ASSERT_TRUE(
        ParseStreamScript("PUSH \"a\\e\\r\\n\\t\\0\\\\\\\"\\x7f\\xFF#\" \"z\"  # comment\n", &script, &error))
        << error;
    // Stops the test here on a wrong count, since the lines below index Steps without a check.
    ASSERT_EQ(script.Steps.size(), 1u);
    EXPECT_EQ(script.Steps[0].What, K::Push);
    // The length 12 is given because the sixth byte is NUL; built from the bare literal, the
    // string would end after the tab, at 5 bytes.
    EXPECT_EQ(script.Steps[0].Bytes, std::string("a\x1b\r\n\t\0\\\"\x7f\xff#z", 12));
}

TEST(StreamScript, CommandsAndExpectations) {
    StreamScript script;
    std::string error;
    ASSERT_TRUE(
        ParseStreamScript("# heading\n"
                          "\n"
                          "BLOCK 3\n"
                          "LOCAL on\n"
                          "SPLIT off\n"
                          "?row 4 = \"     hello\"\n"
                          "?history 71 = \"\"\n"
                          "?cursor = 23,80\n"
                          "?host = 60 0d\n"
                          "?host =\n"
                          "?cell 4,5 = 0x00000168\n"
                          "?attr 0,79 = 100\n"
                          "?beeps = 2\n",
                          &script, &error))
        << error;
    // The heading and the blank line make no step. SPLIT does, as s[2], so the row expectation is
    // s[3].
    ASSERT_EQ(script.Steps.size(), 11u);
    const StreamStep* s = script.Steps.data();
    EXPECT_EQ(s[0].What, K::Block);
    EXPECT_EQ(s[0].A, 3);
    EXPECT_EQ(s[0].Line, 3);
    EXPECT_EQ(s[1].A, 1);
    // SPLIT is read from the script as a whole, because it governs the reruns and not a point in
    // the stream.
    EXPECT_EQ(script.SplitCheck, 0);
    EXPECT_EQ(s[3].What, K::Row);
    EXPECT_EQ(s[3].A, 4);
    EXPECT_EQ(s[3].Bytes, "     hello");
    EXPECT_EQ(s[4].What, K::History);
    EXPECT_EQ(s[4].A, 71);
    EXPECT_EQ(s[5].A, 23);
    EXPECT_EQ(s[5].B, 80);
    EXPECT_EQ(s[6].Bytes, "\x60\x0d");
    // Nothing after the equals sign is valid and means that no bytes are expected.
    EXPECT_EQ(s[7].Bytes, "");
    EXPECT_EQ(s[8].Value, 0x168u);
    EXPECT_EQ(s[9].What, K::Attr);
    // The 0x prefix is optional and the digits are hex either way: 100 is 0x100, not decimal 100.
    EXPECT_EQ(s[9].Value, 0x100u);
    EXPECT_EQ(s[10].A, 2);
}

TEST(StreamScript, BadLinesAreRefusedWithTheirLine) {
    // Several cases sit just past a limit: BLOCK 0 under 1, row 26 over 25, nine hex digits where
    // eight fit.
    struct Case {
        const char* Text;
        const char* Error;
    } cases[] = {
        {"PUSH \"abc\n", "line 1: unterminated string"},
        {"\nPUSH \"\\q\"\n", "line 2: unknown escape \\q"},
        {"PUSH \"\\x4\"\n", "line 1: \\x needs two hex digits"},
        {"POKE 1\n", "line 1: unknown command \"POKE\""},
        {"BLOCK 0\n", "line 1: number out of range 1..65536"},
        {"?row 26 = \"\"\n", "line 1: number out of range 0..25"},
        {"?cursor = 4\n", "line 1: expected ','"},
        {"?host = 6\n", "line 1: expected a byte as two hex digits"},
        {"?cell 1,2 = 0x123456789\n", "line 1: expected a hex word of 1 to 8 digits"},
        {"LOCAL maybe\n", "line 1: expected on or off"},
        {"?row 1 = \"a\" junk\n", "line 1: unexpected text after the command"},
    };
    for (const Case& c : cases) {
        // A new script and error for each case, so that nothing left by one bad line can satisfy
        // the next.
        StreamScript script;
        std::string error;
        EXPECT_FALSE(ParseStreamScript(c.Text, &script, &error)) << c.Text;
        EXPECT_EQ(error, c.Error) << c.Text;
    }
}

}  // namespace
