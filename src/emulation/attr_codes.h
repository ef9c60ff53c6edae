// The Wyse attribute codes (the byte after ESC G, ESC A n, ESC !) and the
// cell bits they stand for: a table, and the attribute a code gives on top of
// the default attribute. Inline, as every field of a form asks.
#pragma once

#include "view/cztvw.h"

namespace AttrCodes {

// Wyse attribute code bits and the cell bits they set or clear.
struct CodeBit {
    unsigned Code;
    unsigned Attr;
};
inline constexpr CodeBit CodeBits[] = {
    {0x04, Cell::Reverse},
    {0x40, Cell::Dim},
    {0x02, Cell::Blink},
    {0x08, Cell::Underline},
};
inline constexpr unsigned CodeBlank = 0x01;  // fore colour index = back colour index

constexpr unsigned CodeBitsMask() {
    unsigned all = 0;
    for (const CodeBit& bit : CodeBits) all |= bit.Attr;
    return all;
}

// The cell bits of every code's low seven bits (the code bits all lie there).
struct CodeAttrTable {
    unsigned Set[128] = {};
    constexpr CodeAttrTable() {
        for (unsigned code = 0; code < 128; ++code)
            for (const CodeBit& bit : CodeBits)
                if (code & bit.Code) Set[code] |= bit.Attr;
    }
};
inline constexpr CodeAttrTable CodeAttrs;
static_assert((0x04 | 0x40 | 0x02 | 0x08 | CodeBlank) < 128, "every code bit is within the table's index");

// The default attribute (the colours of the settings) with the four bits of
// the code; the blank bit makes the fore colour index that of the back
// colour. Other bits of the code are ignored.
inline unsigned AttrOfCode(unsigned defaultAttr, unsigned char code) {
    unsigned attr = (defaultAttr & ~CodeBitsMask()) | CodeAttrs.Set[code & 0x7F];
    if (code & CodeBlank) attr = (attr & ~Cell::ForeMask) | Cell::Fore(Cell::BackIndex(attr));
    return attr;
}

}  // namespace AttrCodes
