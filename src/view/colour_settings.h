// The terminal's default colours: the colour names kept in the settings
// (section "Colors", keys "Fore" and "Back"), the colour dialog's palette, and
// applying a colour chosen in that dialog to the screen buffer.
#pragma once

class CZtTScrBuf;

// "BLACK", "BLUE", "GREEN", "CYAN", "RED", "MAGENTA", "BROWN", "WHITE" are the
// colour indexes 1..8; the names compare exactly (case included), and any
// other text (the reader's default "NULL", a missing value) is index 0, the
// default colour.
unsigned ColourIndexForName(const char* name);

// The default attribute word of the two settings' names.
unsigned DefaultAttrForNames(const char* fore, const char* back);

// The default attribute from the settings store, as the view reads it when it
// is created.
unsigned ReadDefaultAttr();

// A colour of the dialog's palette (0x00BBGGRR): whether it is a fore colour,
// the name written for it and its index. A colour outside the palette is a
// back colour with no name and index 0.
struct DialogColour {
    int IsFore;
    const char* Name;  // nullptr: nothing is written
    unsigned Index;
};
DialogColour LookupDialogColour(unsigned colour);

// The colours last set for painting, as the window's colour cache holds them
// (Have* 0: none set yet, any colour differs).
struct PaintColours {
    int HaveText;
    unsigned Text;
    int HaveBack;
    unsigned Back;
};

// A colour chosen in the colour dialog: its name is written to the settings;
// when it differs from the colour last set for painting on its side, it
// becomes that colour (*paint is updated) and rows 0..24 and the default
// attribute take its index on that side. Returns 1 when the screen was
// recoloured (the buffer has asked for a whole repaint), else 0.
int ApplyDialogColour(CZtTScrBuf& buffer, unsigned colour, PaintColours* paint);
