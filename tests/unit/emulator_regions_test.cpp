// ESC Z, ESC g, ESC h and ESC c as calls on the view: what they touch, what
// they repaint, and that no parameter bytes take them off the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/emulator_fixture.h"

namespace {

using Calls = std::vector<std::string>;

class Regions : public ::testing::Test, protected EmulatorOnRecordingView {};

// Sequences whose rectangles reach past the screen's edges, start off it, or
// have negative or huge sizes and counts. Every cell they touch must be on
// the screen (rows 0..24, columns 0..79), and each must end in the ground
// state with one repaint.
TEST_F(Regions, HostileRectanglesStayOnTheScreen) {
    const std::string cases[] = {
        std::string("\x1bZ\xff\xff\xff\xff") + "abcdefgh",
        std::string("\x1bZ\x01\x01\xff\xff") + "abcdefgh",
        std::string("\x1bZ\x6f\x38\x30\x30") + "abcdefgh",
        "\x1bg\x01\x01\xff\xff"
        "00",
        "\x1bg\x6f\x38\xff\xff"
        "11",
        "\x1bg\x20\x20\xff\xff"
        "22",
        "\x1bh\x01\x01\xff\xff"
        "0\xff"
        "1",
        "\x1bh\x6f\x38\xff\xff"
        "1\xff"
        "2",
        "\x1bh\x20\x20\xff\xff"
        "0\x21"
        "1",
        "\x1bh\x20\x20\x1f\x1f"
        "1\x22"
        "1",
        "\x1b=8o\x1b"
        "c00000\xff\xff",
        "\x1b=8o\x1b"
        "c00001\xff\xff",
        "\x1b"
        "c00000\x01\x01",
    };
    View.Row = 24;
    View.Col = 80;
    for (const std::string& seq : cases) {
        const Calls calls = Feed(seq);
        int repaints = 0;
        for (const std::string& call : calls) {
            char name[32];
            int row = 0, col = 0;
            if (std::sscanf(call.c_str(), "%31s %d %d", name, &row, &col) == 3 &&
                (std::string(name) == "SetCharAt" || std::string(name) == "SetAttrAt" ||
                 std::string(name) == "SetReverseAt")) {
                ASSERT_TRUE(row >= 0 && row < Screen::Rows && col >= 0 && col < Screen::Cols)
                    << call << " for " << testing::PrintToString(seq);
            }
            if (call.rfind("RepaintCells", 0) == 0) ++repaints;
        }
        EXPECT_EQ(repaints, 1) << testing::PrintToString(seq);
        EXPECT_TRUE(Emu.IsGround()) << testing::PrintToString(seq);
    }
}

// A huge shift count costs no more than a count of the width.
TEST_F(Regions, ShiftCountIsBoundedByTheWidth) {
    const size_t byWidth = Feed(
                               "\x1bh  \x70\x39"
                               "0\x70"
                               "1")
                               .size();
    const size_t byHuge = Feed(
                              "\x1bh  \x70\x39"
                              "0\xff"
                              "1")
                              .size();
    EXPECT_EQ(byHuge, byWidth);
    EXPECT_LT(byHuge, 80u * 25u * 3u);
}

// The characters the calls leave in the cells, whatever the order they were
// set in.
std::map<std::pair<int, int>, unsigned> CharsSet(const Calls& calls) {
    std::map<std::pair<int, int>, unsigned> cells;
    for (const std::string& call : calls) {
        int row = 0, col = 0;
        unsigned ch = 0;
        if (std::sscanf(call.c_str(), "SetCharAt %d %d 0x%x", &row, &col, &ch) == 3) cells[{row, col}] = ch;
    }
    return cells;
}

TEST_F(Regions, NulIsNotCollected) {
    const Calls plain = Feed("\x1bZ!!##abcdefgh");
    EXPECT_EQ(Feed(std::string("\x1bZ!\0!##abcd\0efgh", 16)), plain);
    // The box of rows and columns 1..3: its border and a blank interior,
    // repainted once.
    const auto cells = CharsSet(plain);
    EXPECT_EQ(cells.size(), 9u);
    EXPECT_EQ(cells.count({2, 2}) ? cells.at({2, 2}) : 0u, 0x20u);
    EXPECT_EQ(plain.back(), "RepaintCells 1 1 4 4");
}

// Each sequence and the calls it makes besides its cells.
struct RepaintCase {
    const char* Name;
    std::string Bytes;
    Calls Expected;
};

TEST_F(Regions, RepaintsAndWriteAttribute) {
    View.Row = 3;
    View.Col = 4;
    const RepaintCase cases[] = {
        {"count 0 only repaints, with the row below",
         "\x1bh\x22\x25\x25\x23"
         "0 0",
         {"RepaintCells 5 2 9 7"}},
        {"width 0 sets only the write attribute",
         "\x1b"
         "c21120 \x22",
         {"SetWriteAttr 0x12100400", "RepaintCells 3 4 5 4"}},
        {"height ESC sets only the fill attribute",
         "\x1b"
         "c21120\x22\x1b",
         {"RepaintCells 3 4 -2 6"}},
        {"an action other than 0 and 1 changes no cell",
         "\x1b"
         "c21125\x22\x22",
         {"RepaintCells 3 4 5 6"}},
    };
    for (const RepaintCase& c : cases) {
        EXPECT_EQ(Feed(c.Bytes), c.Expected) << c.Name;
        EXPECT_TRUE(Emu.IsGround()) << c.Name;
    }
}

}  // namespace
