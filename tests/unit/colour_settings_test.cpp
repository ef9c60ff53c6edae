// The default colours: the names in the settings, reading them at view
// creation, and a colour chosen in the colour dialog.
#include "view/colour_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "screen_buffer_fixture.h"
#include "support/settings_scratch.h"
#include "view/cell_colours.h"

namespace {

// Gives the text stored for one colour key. A missing key reads as the empty default, so the tests
// below take "" to mean that nothing was written. The 20 bytes leave room to spare for the longest
// name, MAGENTA.
std::string ReadColour(const char* key) {
    char out[20] = {};
    ReadSetting(key, "", "Colors", SettingsBaseName, out, sizeof out);
    return out;
}

TEST(ColourNames, MapToTheIndexesExactlyAndAnythingElseIsTheDefault) {
    // The match is exact, with no case folding and no trimming: "Red" and "RED " give 0 just as an
    // empty or null name does. The real colours therefore start at 1.
    const struct {
        const char* name;
        unsigned index;
    } cases[] = {{"BLACK", 1},   {"BLUE", 2},  {"GREEN", 3}, {"CYAN", 4}, {"RED", 5},
                 {"MAGENTA", 6}, {"BROWN", 7}, {"WHITE", 8}, {"Red", 0},  {"RED ", 0},
                 {"NULL", 0},    {"", 0},      {nullptr, 0}};
    for (const auto& c : cases) EXPECT_EQ(ColourIndexForName(c.name), c.index) << (c.name ? c.name : "null");
}

TEST(ColourSettings, TheDefaultAttributeIsReadFromForeAndBack) {
    // Has to exist before the first read: its constructor points the settings at an empty
    // directory, and the expected 0 depends on that.
    SettingsScratch scratch;
    EXPECT_EQ(ReadDefaultAttr(), 0u);  // no settings: the default colours
    WriteSetting("Fore", "Colors", SettingsBaseName, "RED");
    WriteSetting("Back", "Colors", SettingsBaseName, "BLUE");
    EXPECT_EQ(ReadDefaultAttr(), Cell::Fore(5) | Cell::Back(2));
    // Only Fore is rewritten. The unknown name gives index 0, which adds no bits to the attribute,
    // so the BLUE stored before is all that remains: Back(2).
    WriteSetting("Fore", "Colors", SettingsBaseName, "Red");  // wrong case
    EXPECT_EQ(ReadDefaultAttr(), Cell::Back(2));
}

TEST(DialogColours, ThePaletteGivesTheSideTheNameAndTheIndex) {
    // The RGB value alone decides the side, so one name has a different shade on each: WHITE is
    // 255,255,255 as fore and 220,220,220 as back. A colour that is not listed comes back as the
    // back side with index 0 and no name.
    const struct {
        unsigned colour;
        int fore;
        const char* name;
        unsigned index;
    } cases[] = {
        {CellColour::Rgb(10, 10, 10), 1, "BLACK", 1},    {CellColour::Rgb(255, 0, 0), 1, "RED", 5},
        {CellColour::Rgb(255, 255, 255), 1, "WHITE", 8}, {CellColour::Rgb(0, 0, 0), 0, "BLACK", 1},
        {CellColour::Rgb(128, 64, 0), 0, "BROWN", 7},    {CellColour::Rgb(220, 220, 220), 0, "WHITE", 8},
        {CellColour::Rgb(1, 2, 3), 0, nullptr, 0},
    };
    for (const auto& c : cases) {
        const DialogColour got = LookupDialogColour(c.colour);
        EXPECT_EQ(got.IsFore, c.fore) << c.colour;
        EXPECT_STREQ(got.Name ? got.Name : "", c.name ? c.name : "") << c.colour;
        EXPECT_EQ(got.Index, c.index) << c.colour;
    }
}

class DialogColourTest : public ScreenBufferTest {
protected:
    // ApplyDialogColour stores the names it finds, so each test gets its own empty settings
    // directory.
    SettingsScratch Scratch;
};

TEST_F(DialogColourTest, AForeColourRecoloursRows0To24AndIsWritten) {
    Buf.SetCellAt(3, 3, Cell::Fore(Cell::Green) | Cell::Back(2) | Cell::Reverse | 'g');
    Buf.SetCellAt(25, 0, Cell::Fore(Cell::Green) | 'h');
    Buf.SetWriteAttr(Cell::Fore(Cell::Cyan));
    Win.Clear();
    // The text colour last painted is black, so red counts as a change and the call returns 1.
    PaintColours paint{1, CellColour::Rgb(0, 0, 0), 0, 0};
    EXPECT_EQ(ApplyDialogColour(Buf, CellColour::Rgb(255, 0, 0), &paint), 1);
    EXPECT_EQ(ReadColour("Fore"), "RED");
    EXPECT_EQ(ReadColour("Back"), "");
    EXPECT_EQ(Buf.GetCellAt(3, 3), Cell::Fore(5) | Cell::Back(2) | Cell::Reverse | 'g');  // back kept
    // The test never wrote this cell: blanks are recoloured too, up to the last column of row 24.
    EXPECT_EQ(Buf.GetCellAt(24, 79), Cell::Fore(5) | ' ');
    EXPECT_EQ(Buf.GetCellAt(25, 0), Cell::Fore(Cell::Green) | 'h');  // the spare row keeps its colours
    EXPECT_EQ(Buf.GetWriteAttr(), Cell::Fore(Cell::Cyan));
    EXPECT_EQ(Buf.GetDefaultAttr(), Cell::Fore(5));
    EXPECT_EQ(paint.Text, CellColour::Rgb(255, 0, 0));
    EXPECT_EQ(Win.Text(), "InvalidateAll\n");
    Buf.ClearScreen();  // the blank row follows the default attribute
    EXPECT_EQ(Buf.GetCellAt(0, 0), Cell::Fore(5) | ' ');
}

TEST_F(DialogColourTest, TheColourLastPaintedChangesNoCellButStillRepaints) {
    Buf.SetCellAt(2, 2, Cell::Fore(3) | 'x');
    Win.Clear();
    // Red is already the painted text colour, so the cells stay as they are and the result is 0,
    // yet the name is still stored.
    PaintColours paint{1, CellColour::Rgb(255, 0, 0), 0, 0};
    EXPECT_EQ(ApplyDialogColour(Buf, CellColour::Rgb(255, 0, 0), &paint), 0);
    EXPECT_EQ(Buf.GetCellAt(2, 2), Cell::Fore(3) | 'x');
    EXPECT_EQ(ReadColour("Fore"), "RED");
    EXPECT_EQ(Win.Text(), "InvalidateAll\n");
}

TEST_F(DialogColourTest, AColourOutsideThePaletteResetsTheBackIndexAndWritesNothing) {
    Buf.SetDefaultAttr(Cell::Fore(4) | Cell::Back(6));
    Buf.SetCellAt(1, 1, Cell::Fore(4) | Cell::Back(6) | 'q');
    PaintColours paint{};
    // 1,2,3 is looked up as back index 0, so Back(6) drops out of both the cells and the default
    // attribute while Fore(4) stays.
    EXPECT_EQ(ApplyDialogColour(Buf, CellColour::Rgb(1, 2, 3), &paint), 1);
    EXPECT_EQ(Buf.GetCellAt(1, 1), Cell::Fore(4) | 'q');
    EXPECT_EQ(Buf.GetDefaultAttr(), Cell::Fore(4));
    EXPECT_EQ(ReadColour("Fore"), "");
    EXPECT_EQ(ReadColour("Back"), "");
}

}  // namespace
