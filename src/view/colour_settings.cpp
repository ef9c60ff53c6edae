#include "view/colour_settings.h"

#include <cstring>

#include "settings/settings.h"
#include "view/cell_colours.h"
#include "view/cztscrbuf.h"
#include "view/cztvw.h"

namespace {
using CellColour::Rgb;

constexpr const char* Names[8] = {"BLACK", "BLUE", "GREEN", "CYAN", "RED", "MAGENTA", "BROWN", "WHITE"};

// The dialog's palette, index 1..8 at position index - 1. These are not the
// painter's colours for the same indexes.
constexpr unsigned ForePalette[8] = {Rgb(10, 10, 10), Rgb(0, 128, 200), Rgb(0, 255, 0),   Rgb(0, 255, 200),
                                     Rgb(255, 0, 0),  Rgb(255, 0, 255), Rgb(200, 64, 64), Rgb(255, 255, 255)};
constexpr unsigned BackPalette[8] = {Rgb(0, 0, 0),   Rgb(0, 0, 180),   Rgb(0, 200, 0),  Rgb(0, 180, 180),
                                     Rgb(200, 0, 0), Rgb(200, 0, 200), Rgb(128, 64, 0), Rgb(220, 220, 220)};

constexpr const char* Section = "Colors";
}  // namespace

unsigned ColourIndexForName(const char* name) {
    if (!name) return 0;
    for (unsigned i = 0; i < 8; ++i)
        if (std::strcmp(name, Names[i]) == 0) return i + 1;
    return 0;
}

unsigned DefaultAttrForNames(const char* fore, const char* back) {
    return Cell::Fore(ColourIndexForName(fore)) | Cell::Back(ColourIndexForName(back));
}

unsigned ReadDefaultAttr() {
    char fore[20] = {};
    char back[20] = {};
    ReadSetting("Fore", "NULL", Section, SettingsBaseName, fore, sizeof fore);
    ReadSetting("Back", "NULL", Section, SettingsBaseName, back, sizeof back);
    return DefaultAttrForNames(fore, back);
}

// The fore palette is looked at first: no colour is in both.
DialogColour LookupDialogColour(unsigned colour) {
    for (unsigned i = 0; i < 8; ++i)
        if (ForePalette[i] == colour) return {1, Names[i], i + 1};
    for (unsigned i = 0; i < 8; ++i)
        if (BackPalette[i] == colour) return {0, Names[i], i + 1};
    return {0, nullptr, 0};
}

int ApplyDialogColour(CZtTScrBuf& buffer, unsigned colour, PaintColours* paint) {
    const DialogColour chosen = LookupDialogColour(colour);
    if (chosen.Name) WriteSetting(chosen.IsFore ? "Fore" : "Back", Section, SettingsBaseName, chosen.Name);
    PaintColours none{};
    PaintColours& last = paint ? *paint : none;
    int& have = chosen.IsFore ? last.HaveText : last.HaveBack;
    unsigned& lastColour = chosen.IsFore ? last.Text : last.Back;
    // The whole window is repainted and the blank row rebuilt in every case;
    // the cells take the new index only when the colour is a change.
    unsigned mask = 0;
    if (!have || lastColour != colour) {
        have = 1;
        lastColour = colour;
        mask = chosen.IsFore ? Cell::ForeMask : Cell::BackMask;
    }
    const unsigned bits = chosen.IsFore ? Cell::Fore(chosen.Index) : Cell::Back(chosen.Index);
    buffer.SetDefaultColour(mask, bits & mask);
    return mask != 0;
}
