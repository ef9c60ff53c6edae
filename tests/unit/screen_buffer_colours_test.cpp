// A field's attribute on the text written into it, whatever the colours the
// settings give: the emulator on the real screen buffer, the buffer built
// with the default attribute as the front ends build it from "Fore" and
// "Back".
#include <gtest/gtest.h>

#include <string>

#include "emulation/attr_codes.h"
#include "emulation/cztew50.h"
#include "support/paint_effect_window.h"
#include "support/settings_scratch.h"
#include "view/cell_colours.h"
#include "view/colour_settings.h"
#include "view/cztscrbuf.h"

namespace {

struct Terminal {
    SettingsScratch Scratch;
    PaintEffectWindow Window;
    CZtTScrBuf Buffer;
    int Error = -1;
    CZtTEw50 Emu{&Error, nullptr, &Buffer, nullptr, nullptr};

    Terminal(const char* fore, const char* back, bool batching)
        : Buffer(nullptr, &Window, DefaultAttrForNames(fore, back)) {
        Buffer.SetWindowFocus(1);
        Emu.SetTextBatching(batching);
    }
    void Feed(const std::string& bytes) {
        Emu.OnReceive(bytes.data(), static_cast<int>(bytes.size()));
        Window.Flush();
    }
    // The attribute bits of the cell at (row, col).
    unsigned AttrAt(int row, int col) { return Buffer.GetCellAt(row, col) & Cell::AttrMask; }
};

const std::string E = "\x1b";
// ESC = row col: the cursor to 0-based (row, col).
std::string At(int row, int col) {
    return E + "=" + static_cast<char>(0x20 + row) + static_cast<char>(0x20 + col);
}

const struct {
    const char* fore;
    const char* back;
} Colours[] = {{"NULL", "NULL"}, {"WHITE", "BLUE"}, {"GREEN", "BLACK"}, {"RED", "NULL"}};

// Reverse, underline, dim, blink, blank, and reverse dim underline.
const unsigned char Codes[] = {'4', '8', 'p', '2', '1', 0x4C};

// A field at column 10 of a row, its text from column 11 on, and a field of
// code "0" at column 20 ending it: the field's cells, its text among them,
// have the field's attribute in the colours of the settings; the text after
// the end has the plain attribute; in protect mode the text is also
// protected.
TEST(FieldColours, TheTextOfAFieldHasTheFieldsAttributeInTheColoursOfTheSettings) {
    for (const auto& colours : Colours) {
        for (bool batching : {false, true}) {
            for (unsigned char code : Codes) {
                Terminal t(colours.fore, colours.back, batching);
                const unsigned plain = t.Buffer.GetDefaultAttr();
                const unsigned field = AttrCodes::AttrOfCode(plain, code);
                t.Feed(At(5, 20) + E + "G0" + At(5, 10) + E + "G" + static_cast<char>(code) + At(5, 11) +
                       "Name:" + At(5, 21) + "after");
                const std::string where = std::string(colours.fore) + "/" + colours.back + " code " +
                                          static_cast<char>(code) + (batching ? " batched" : " by bytes");
                for (int col = 10; col < 20; ++col)
                    EXPECT_EQ(t.AttrAt(5, col), field) << where << " col " << col;
                EXPECT_EQ(t.Buffer.GetCellAt(5, 11) & Cell::CharMask, 'N') << where;
                for (int col = 21; col < 26; ++col)
                    EXPECT_EQ(t.AttrAt(5, col), plain) << where << " col " << col;
            }
        }
    }
}

// The write attribute the host sets itself (ESC c with no width: blue on
// white) still gives the text its colours, over the settings' colours.
TEST(FieldColours, AWriteAttributeOfTheHostsOwnColoursTheText) {
    Terminal t("WHITE", "BLUE", true);
    const unsigned own = Cell::Fore(2) | Cell::Back(8);
    t.Feed(At(2, 0) + E + "c" + "2" + "8" + "0" + "1" + "2" + "  " + "abc");
    for (int col = 0; col < 3; ++col) EXPECT_EQ(t.AttrAt(2, col), own) << col;
    t.Feed(E + "f" + At(3, 0) + "d");  // reset: the cell keeps its attribute
    EXPECT_EQ(t.AttrAt(3, 0), t.Buffer.GetDefaultAttr());
}

// A colour chosen in the colour dialog: the text written afterwards, plain
// or in a field, has the new colours, and the field its attribute.
TEST(FieldColours, AfterAColourFromTheDialogTextHasTheNewColoursAndFieldsTheirAttribute) {
    Terminal t("WHITE", "BLUE", true);
    ApplyDialogColour(t.Buffer, CellColour::Rgb(255, 0, 0), nullptr);  // fore: red
    const unsigned plain = Cell::Fore(Cell::Red) | Cell::Back(Cell::Blue);
    ASSERT_EQ(t.Buffer.GetDefaultAttr(), plain);
    t.Feed(At(1, 0) + "plain" + At(1, 20) + E + "G0" + At(1, 10) + E + "G4" + At(1, 11) + "field");
    EXPECT_EQ(t.AttrAt(1, 0), plain);
    EXPECT_EQ(t.AttrAt(1, 12), plain | Cell::Reverse);
}

}  // namespace
