// Writing a run of text into a row's cells: the screen buffer's text paths
// (WriteText, PrintText, PrintTextLine, PrintField) share these, inline.
#pragma once

#include "view/cztvw.h"

namespace CellRuns {

// N cells from cell get form(old cell, character). All N are read before
// any is written, so that the compiler makes the block a few vector
// operations whatever the text and the cells might share.
template <int N, class Form>
inline void WriteBlock(unsigned* cell, const unsigned char* in, Form form) {
    unsigned out[N];
    for (int j = 0; j < N; ++j) out[j] = form(cell[j], in[j]);
    for (int j = 0; j < N; ++j) cell[j] = out[j];
}

// count cells (1..80) from cell get form(old cell, character). Every form
// WriteText uses gives the same cell when applied a second time (the
// character bits are never among the bits it keeps), so a run is written in
// whole blocks, the last one ending at the run's end and overlapping the one
// before it where count is not a multiple of the block: blocks of four for
// 4 to 16 cells (the usual short line; the sequence is written out so that
// the compiler does not turn it into a loop with checks around it), blocks
// of sixteen beyond (form fields, whole lines). Under four cells, one at a
// time.
template <class Form>
inline void WriteCells(unsigned* cell, const unsigned char* in, int count, Form form) {
    if (count < 4) {
        for (int i = 0; i < count; ++i) cell[i] = form(cell[i], in[i]);
        return;
    }
    if (count > 16) {
        for (int i = 0; i + 16 < count; i += 16) WriteBlock<16>(cell + i, in + i, form);
        WriteBlock<16>(cell + count - 16, in + count - 16, form);
        return;
    }
    if (count > 4) WriteBlock<4>(cell, in, form);
    if (count > 8) WriteBlock<4>(cell + 4, in + 4, form);
    if (count > 12) WriteBlock<4>(cell + 8, in + 8, form);
    WriteBlock<4>(cell + count - 4, in + count - 4, form);
}

// The plain form: the old attribute bits but the protect bit, the character.
inline void WritePlain(unsigned* cell, const unsigned char* in, int count) {
    constexpr unsigned keep = Cell::AttrMask & ~Cell::Protected;
    WriteCells(cell, in, count, [](unsigned old, unsigned ch) { return (old & keep) | ch; });
}

}  // namespace CellRuns
