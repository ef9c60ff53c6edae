// The colours a cell is drawn in: the colour tables of the nine colour
// indexes and the rules that turn a cell's attribute bits into a text and a
// background colour. Colours are 0x00BBGGRR words, as the GDI takes them.
#pragma once

namespace CellColour {
constexpr unsigned Rgb(unsigned r, unsigned g, unsigned b) {
    return r | (g << 8) | (b << 16);
}

constexpr unsigned ProtectedText = Rgb(200, 200, 200);
constexpr unsigned DimText = Rgb(0, 128, 0);

// Colour index 0..8 (any other index counts as 0, the default colours).
unsigned Fore(unsigned index);
unsigned BrightFore(unsigned index);
unsigned Back(unsigned index);
}  // namespace CellColour

struct CellColours {
    unsigned Text;
    unsigned Background;
};

// The text and background colours of an attribute word (the character byte is
// ignored). Blink and underline are not drawn.
CellColours ColoursForAttr(unsigned attr);

// The bits of a cell word that decide how it is drawn: cells with equal
// values here form one run of the paint (the character byte and bits 16-19
// are left out).
constexpr unsigned PaintAttrBits(unsigned cell) {
    return cell & ~0x000F00FFu;
}
