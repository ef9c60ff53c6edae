// The searches of a row of the attribute-mark map (136 one-bit positions, 17
// bytes; position p is bit p % 8 of byte p / 8) by column: inline, for the
// screen buffer's field operations and its text path, which search a row for
// every field and every run of text.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "view/cztvw.h"

namespace MarkMap {

// The marks of columns 0..63 and 64..79 of a mark row as bit masks, bit n
// for column n (64 + n).
inline std::uint64_t LowColumns(const unsigned char* marks) {
    std::uint64_t bits = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&bits, marks, sizeof bits);
    } else {
        for (int i = 7; i >= 0; --i) bits = (bits << 8) | marks[i];
    }
    return bits;
}
inline unsigned HighColumns(const unsigned char* marks) {
    return static_cast<unsigned>(marks[8]) | (static_cast<unsigned>(marks[9]) << 8);
}

// The first marked column right of col (col -1..79), or 80 (marks past the
// row end are not columns). Whole masks of columns are searched at once.
inline int NextMarkedCol(const unsigned char* marks, int col) {
    const int c = col + 1;
    if (c < 64) {
        const std::uint64_t low = LowColumns(marks) & (~std::uint64_t{0} << c);
        if (low) return std::countr_zero(low);
    }
    if (c < Screen::Cols) {
        const unsigned high = HighColumns(marks) & (0xFFFFu << (c < 64 ? 0 : c - 64));
        if (high) return 64 + std::countr_zero(high);
    }
    return Screen::Cols;
}

// The last marked column left of col + 1 (col 0..79), or 0.
inline int PrevMarkedCol(const unsigned char* marks, int col) {
    int c = col;
    if (c >= 64) {
        const unsigned high = HighColumns(marks) & ((2u << (c - 64)) - 1u);
        if (high) return 64 + 31 - std::countl_zero(high);
        c = 63;
    }
    // Columns 0..c; for c = 63 the shift gives 0 and the mask all columns.
    const std::uint64_t low = LowColumns(marks) & ((std::uint64_t{2} << c) - 1u);
    return low ? 63 - std::countl_zero(low) : 0;
}

}  // namespace MarkMap
