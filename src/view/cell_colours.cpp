/*
 * Turns a cell's attribute word into the two colours it is painted with: its fore and back indexes
 * select entries of one constant table, and the protect, dim, reverse and bright bits then alter
 * the result in that order.
 */
#include "view/cell_colours.h"

#include "view/cztvw.h"

namespace {
using CellColour::Rgb;

struct ColourEntry {
    unsigned Fore, BrightFore, Back;
};

constexpr ColourEntry Table[9] = {
    {Rgb(0, 0, 0), Rgb(0, 0, 0), Rgb(255, 255, 255)},              // default
    {Rgb(10, 10, 10), Rgb(100, 100, 100), Rgb(0, 0, 0)},           // black
    {Rgb(50, 50, 180), Rgb(0, 0, 255), Rgb(0, 0, 180)},            // blue
    {Rgb(0, 180, 0), Rgb(0, 255, 0), Rgb(0, 200, 0)},              // green
    {Rgb(0, 180, 180), Rgb(0, 100, 180), Rgb(0, 180, 180)},        // cyan
    {Rgb(200, 0, 0), Rgb(255, 0, 0), Rgb(200, 0, 0)},              // red
    {Rgb(200, 0, 200), Rgb(255, 0, 255), Rgb(200, 0, 200)},        // magenta
    {Rgb(180, 100, 100), Rgb(150, 100, 100), Rgb(128, 64, 0)},     // brown
    {Rgb(255, 255, 255), Rgb(200, 200, 200), Rgb(255, 255, 255)},  // white
};

const ColourEntry& EntryFor(unsigned index) {
    return Table[index < 9 ? index : 0];
}
}  // namespace

unsigned CellColour::Fore(unsigned index) {
    return EntryFor(index).Fore;
}

unsigned CellColour::BrightFore(unsigned index) {
    return EntryFor(index).BrightFore;
}

unsigned CellColour::Back(unsigned index) {
    return EntryFor(index).Back;
}

CellColours ColoursForAttr(unsigned attr) {
    const unsigned foreIndex = Cell::ForeIndex(attr);
    unsigned fore = CellColour::Fore(foreIndex);
    if (attr & Cell::Protected) fore = CellColour::ProtectedText;
    const unsigned back = CellColour::Back(Cell::BackIndex(attr));
    // Dim wins over the protected colour; fore itself stays undimmed for the bright comparison
    // below.
    const unsigned shade = (attr & Cell::Dim) ? CellColour::DimText : fore;

    CellColours out;
    if (attr & Cell::Reverse) {
        out.Background = shade;
        out.Text = back;
    } else {
        out.Text = shade;
        out.Background = back;
    }
    // Bright: the bright table's colour for the text, unless it is the colour
    // the cell already has as its fore colour.
    if (attr & Cell::Bright) {
        // Looked up by index, so bright replaces dim or protected text, and under reverse the back
        // colour used as text. Index 8 with the protect bit has 200, 200, 200 on both sides, so
        // the text chosen above stays.
        const unsigned bright = CellColour::BrightFore(foreIndex);
        if (bright != fore) out.Text = bright;
    }
    return out;
}
