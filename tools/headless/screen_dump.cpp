/*
 * Turns the view's cells and cursor, and the host bytes, into text on the caller's stream, keeping
 * no state between calls.
 */
#include "headless/screen_dump.h"

#include "view/cztvw.h"

void DumpRows(std::FILE* out, CZtTVw* view, int rows) {
    for (int row = 0; row < rows; ++row) {
        char line[Screen::Cols];
        int length = 0;
        for (int col = 0; col < Screen::Cols; ++col) {
            unsigned ch = view->GetCellAt(row, col) & Cell::CharMask;
            line[col] = ch == 0 ? ' ' : static_cast<char>(ch);
            // One past the last non-space so far: "A B" then blanks gives 3, a blank row 0 and so
            // just the newline.
            if (line[col] != ' ') length = col + 1;
        }
        std::fwrite(line, 1, static_cast<std::size_t>(length), out);
        std::fputc('\n', out);
    }
}

void DumpAttrs(std::FILE* out, CZtTVw* view, int rows) {
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < Screen::Cols; ++col) {
            std::fprintf(out, col ? " %08x" : "%08x", view->GetCellAt(row, col));
        }
        std::fputc('\n', out);
    }
}

void DumpCursor(std::FILE* out, CZtTVw* view) {
    std::fprintf(out, "cursor %d %d\n", view->GetCursorRow(), view->GetCursorCol());
}

void DumpReplies(std::FILE* out, const std::string& sent) {
    std::fputs("host:", out);
    // Unsigned, so 0xFF prints as ff; a signed char would widen to ffffffff.
    for (unsigned char byte : sent) std::fprintf(out, " %02x", byte);
    std::fputc('\n', out);
}
