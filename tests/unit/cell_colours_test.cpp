// The colour rules a cell is drawn by, and the bits that cut a row into runs.
#include <gtest/gtest.h>

#include "view/cell_colours.h"
#include "view/cztvw.h"

namespace {
using CellColour::Rgb;

// One attribute word and the two colours it must be drawn in; What names the row when a check
// fails.
struct ColourCase {
    const char* What;
    unsigned Attr;
    unsigned Text;
    unsigned Background;
};

// The colours are written out because they differ by side: blue as a back colour is (0, 0, 180),
// but a blue fore colour that Reverse moves to the background is (50, 50, 180). Bright is applied
// to the text after the swap, which is why that row expects (0, 0, 255).
const ColourCase Cases[] = {
    {"default fore and back: black on white", 0, Rgb(0, 0, 0), Rgb(255, 255, 255)},
    {"red on blue", Cell::Fore(Cell::Red) | Cell::Back(Cell::Blue), Rgb(200, 0, 0), Rgb(0, 0, 180)},
    {"reverse swaps", Cell::Fore(Cell::Red) | Cell::Back(Cell::Blue) | Cell::Reverse, Rgb(0, 0, 180),
     Rgb(200, 0, 0)},
    {"dim text", Cell::Dim, Rgb(0, 128, 0), Rgb(255, 255, 255)},
    {"reverse and dim: dim-green background, back colour text", Cell::Reverse | Cell::Dim, Rgb(255, 255, 255),
     Rgb(0, 128, 0)},
    {"protected red", Cell::Protected | Cell::Fore(Cell::Red), Rgb(200, 200, 200), Rgb(255, 255, 255)},
    {"protected bright red", Cell::Protected | Cell::Bright | Cell::Fore(Cell::Red), Rgb(255, 0, 0),
     Rgb(255, 255, 255)},
    {"bright green", Cell::Bright | Cell::Fore(Cell::Green), Rgb(0, 255, 0), Rgb(255, 255, 255)},
    {"bright default stays black", Cell::Bright, Rgb(0, 0, 0), Rgb(255, 255, 255)},
    {"bright overrides the reverse text colour", Cell::Bright | Cell::Reverse | Cell::Fore(Cell::Blue),
     Rgb(0, 0, 255), Rgb(50, 50, 180)},
    {"brown back", Cell::Back(Cell::Brown), Rgb(0, 0, 0), Rgb(128, 64, 0)},
    {"indexes 9..15 are the defaults", Cell::Fore(12) | Cell::Back(9), Rgb(0, 0, 0), Rgb(255, 255, 255)},
    {"blink and underline are not drawn", Cell::Blink | Cell::Underline, Rgb(0, 0, 0), Rgb(255, 255, 255)},
};

TEST(CellColours, AttributeRules) {
    for (const ColourCase& c : Cases) {
        // The character is added so that a rule that mistook its bits for attributes would show
        // up.
        const CellColours got = ColoursForAttr(c.Attr | 'A');
        EXPECT_EQ(got.Text, c.Text) << c.What;
        EXPECT_EQ(got.Background, c.Background) << c.What;
    }
}

// Cells with equal results can share a run. The character differs in the first check, and
// 0x00070000 sets bits 16 to 18; neither may cut a run. Blink does cut one, although the table
// above shows that it changes no colour.
TEST(CellColours, RunsIgnoreTheCharacterAndBits16To19) {
    const unsigned red = Cell::Fore(Cell::Red);
    EXPECT_EQ(PaintAttrBits(red | 'a'), PaintAttrBits(red | 'z' | 0x00070000u));
    EXPECT_NE(PaintAttrBits(red), PaintAttrBits(red | Cell::Bright));
    EXPECT_NE(PaintAttrBits(red), PaintAttrBits(red | Cell::Blink));
}
}  // namespace
