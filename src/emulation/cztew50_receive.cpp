// CZtTEw50: receiving. OnReceive hands each byte to CurrentState; the ground
// states collect printable text in PendingText and dispatch control
// characters, EscState and ExtensionState dispatch the bytes after ESC and
// ESC F through the command tables.
#include <bit>
#include <cstdint>
#include <cstring>

#include "emulation/attr_codes.h"
#include "emulation/cztew50.h"
#include "view/cztvw.h"

namespace {
// The number of bytes at p, at most limit, before the first control byte
// (below 0x20). Words of eight bytes at a time: in each byte of
// (w - 0x20..20) & ~w & 0x80..80 the high bit is set for a byte below 0x20;
// borrows only run towards the more significant bytes, so the lowest flagged
// byte (the first in memory on a little-endian host) is exact.
inline int PrintableRun(const unsigned char* p, int limit) {
    int n = 0;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101ull;
        auto below = [](std::uint64_t w) { return (w - ones * 0x20) & ~w & (ones * 0x80); };
        // Sixteen bytes a step with one test for both words: text runs are
        // mostly long.
        for (; n + 16 <= limit; n += 16) {
            std::uint64_t w[2];
            std::memcpy(w, p + n, sizeof w);
            const std::uint64_t b0 = below(w[0]);
            const std::uint64_t b1 = below(w[1]);
            if (b0 | b1) return n + (b0 ? std::countr_zero(b0) / 8 : 8 + std::countr_zero(b1) / 8);
        }
        std::uint64_t w;
        if (n + 8 <= limit) {
            std::memcpy(&w, p + n, sizeof w);
            const std::uint64_t b = below(w);
            if (b) return n + std::countr_zero(b) / 8;
            n += 8;
        }
        if (n < limit && limit >= 8) {
            // The last eight bytes, overlapping the bytes already tested:
            // those are printable, so the first flagged byte is past them.
            std::memcpy(&w, p + limit - 8, sizeof w);
            const std::uint64_t b = below(w);
            return b ? limit - 8 + std::countr_zero(b) / 8 : limit;
        }
    }
    while (n < limit && p[n] >= 0x20) ++n;
    return n;
}

// PrintableRun for text that is mostly short, a form field's: its first eight
// bytes are tested on their own.
inline int FieldTextRun(const unsigned char* p, int limit) {
    if constexpr (std::endian::native == std::endian::little) {
        if (limit >= 8) {
            constexpr std::uint64_t ones = 0x0101010101010101ull;
            std::uint64_t w;
            std::memcpy(&w, p, sizeof w);
            const std::uint64_t b = (w - ones * 0x20) & ~w & (ones * 0x80);
            return b ? std::countr_zero(b) / 8 : 8 + PrintableRun(p + 8, limit - 8);
        }
    }
    return PrintableRun(p, limit);
}
}  // namespace

// One ground state per combination of the mode bits 0x02, 0x04 and 0x08;
// entry i serves the mode word whose bits 1..3 are i.
void CZtTEw50::FillGroundTable() {
    GroundTable[0] = &CZtTEw50::GroundState<0x0>;
    GroundTable[1] = &CZtTEw50::GroundState<0x2>;
    GroundTable[2] = &CZtTEw50::GroundState<0x4>;
    GroundTable[3] = &CZtTEw50::GroundState<0x6>;
    GroundTable[4] = &CZtTEw50::GroundState<0x8>;
    GroundTable[5] = &CZtTEw50::GroundState<0xA>;
    GroundTable[6] = &CZtTEw50::GroundState<0xC>;
    GroundTable[7] = &CZtTEw50::GroundState<0xE>;
}

// Every byte goes to CurrentState and, while the view's trace is on, to
// TraceByte after its handler ran; at the end of the block the pending text is
// written.
//
// While a ground state without the protect bit is current and the trace is
// off, a run of printable bytes is taken in one go by TextRun: it makes the
// same view calls as the byte-by-byte ground state (see GroundRun) and saves
// the indirect call, the cursor read and the attribute-mark test of every
// byte; a control byte gets the ground state's own steps without the call
// through CurrentState. Protect mode (a TabToUnprotected after every byte),
// the trace (a TraceByte after every byte), TextBatching off and every state
// but the ground state take the byte-by-byte path.
void CZtTEw50::OnReceive(const char* buf, int len) {
    if (!View || !buf || len <= 0) return;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(buf);
    const unsigned char* const end = p + len;
    // The tables never change after construction: whether ESC = and CR LF
    // have their usual commands is asked once a block.
    const bool escape = CommandTable[0x1B] == &CZtTEw50::Escape;
    const bool cursorAddress =
        escape && CommandTable[static_cast<unsigned char>('=')] == &CZtTEw50::CursorAddress;
    const bool fieldAttribute =
        escape && CommandTable[static_cast<unsigned char>('G')] == &CZtTEw50::FieldAttribute;
    const bool crlf = CommandTable[static_cast<unsigned char>('\r')] == &CZtTEw50::CarriageReturnCmd &&
                      CommandTable[static_cast<unsigned char>('\n')] == &CZtTEw50::LineFeedCmd;
    // Nothing a text run calls changes the trace, so the answer that followed
    // the last handler still holds when the next run starts.
    int trace = View->IsTraceOn();
    while (p < end) {
        if (trace || !TextBatching || (GroundIndex & 4) != 0 || CurrentState != GroundTable[GroundIndex]) {
            const unsigned char b = *p++;
            // A request that b ends early (cztew50_bounds.cpp) is dropped
            // and b is read by the ground state.
            if (EndsRequest(b)) DropRequest();
            (this->*CurrentState)(b);
            trace = View->IsTraceOn();
            if (trace) View->TraceByte(b);
            continue;
        }
        // The batched ground state. Text runs and CR LF leave the state, the
        // mode word and the trace as they were, so the loop goes on without
        // asking again; after any other control byte it asks again.
        //
        // Nor does any call made in this loop change the view's default
        // attribute (only the colour settings do): it is asked once, at the
        // first ESC G, for all the fields until the loop is left.
        unsigned defaultAttr = 0;
        int defaultKnown = 0;
        auto attrOfCode = [this, &defaultAttr, &defaultKnown](unsigned char code) {
            if (!defaultKnown) {
                defaultAttr = View->GetDefaultAttr();
                defaultKnown = 1;
            }
            return AttrCodes::AttrOfCode(defaultAttr, code);
        };
        // The fields of a form row follow one another (ESC G right after a
        // field's text, or after an ESC G without text): from the G of an
        // ESC G whole in the block, up to MaxFields of them, each with the
        // text that follows it at once (the text run's first step as above);
        // the attribute byte is taken whatever it is, as byte by byte.
        CZtTVw::Field fields[MaxFields];
        // Nor does the mode word change (graphics mode maps the text).
        const int plain = (GroundIndex & 1) == 0;
        auto collectFields = [&fields, &attrOfCode, end, plain](const unsigned char*& at) {
            int count = 0;
            for (;;) {
                CZtTVw::Field& f = fields[count++];
                f.Attr = attrOfCode(at[1]);
                at += 2;
                f.Text = reinterpret_cast<const char*>(at);
                f.Count = 0;
                if (plain && at < end && *at >= 0x20) {
                    f.Count = FieldTextRun(at, static_cast<int>(end - at));
                    at += f.Count;
                }
                if (end - at < 3 || at[0] != 0x1B || at[1] != 'G' || count == MaxFields) return count;
                ++at;  // the next field's ESC
            }
        };
        while (p < end) {
            const unsigned char b = *p;
            if (b >= 0x20) {
                if (PendingCount == 0 && plain) {
                    // GroundRun's own first step, without the call; a run
                    // that ends a line with CR LF is taken with it (the
                    // CR LF step below, after the text).
                    const int n = PrintableRun(p, static_cast<int>(end - p));
                    if (crlf && end - p - n >= 2 && p[n] == '\r' && p[n + 1] == '\n') {
                        View->PrintTextLine(reinterpret_cast<const char*>(p), n);
                        p += n + 2;
                    } else {
                        View->PrintText(reinterpret_cast<const char*>(p), n);
                        p += n;
                    }
                } else {
                    p = TextRun(p, end);
                }
                continue;
            }
            // What the ground state does with a control byte outside protect
            // mode (the graphics map leaves bytes below 0x20 alone).
            ++p;
            FlushPending();
            if (b == '\r' && crlf && p < end && *p == '\n') {
                // CR LF, the end of nearly every line: both commands in one
                // call.
                // CR leaves the state, the mode word and the pending text (now
                // empty) as they were, so LF would come here too and flush
                // nothing. As for a text run, nothing the view does for either
                // command starts or stops the trace: it is still off, so
                // neither byte is traced and the loop goes on without asking.
                View->CarriageReturnLineFeed();
                ++p;
                continue;
            }
            if (b == 0x1B && cursorAddress && end - p >= 3 && p[0] == '=') {
                // ESC = r c whole in the block, the commonest sequence of form
                // updates. Byte by byte its states run SetCursorRow, then
                // SetCursorCol and UpdateCursor (outside protect mode, the
                // batched state's condition): AddressCursor, in one call.
                // The states are never entered, so the ground state stays
                // current. As for CR LF, the view's cursor moves neither
                // start nor stop the trace, and the mode word is left as it
                // was: the loop goes on without asking.
                if (end - p < 6 || p[3] != 0x1B || p[4] != 'G' || !fieldAttribute) {
                    View->AddressCursor(static_cast<int>(p[1]) - 0x20, static_cast<int>(p[2]) - 0x20);
                    p += 3;
                    continue;
                }
                // A form's update: the cursor to a field, and the field
                // rewritten (and those that follow it), ESC G a whole in the
                // block.
                const int row = static_cast<int>(p[1]) - 0x20;
                const int col = static_cast<int>(p[2]) - 0x20;
                p += 4;
                const int count = collectFields(p);
                View->AddressFields(row, col, fields, count);
                continue;
            }
            if (b == 0x1B && fieldAttribute && end - p >= 2 && p[0] == 'G') {
                // ESC G a whole in the block, on every field of a form: as
                // for ESC = r c, the command's calls outside protect mode are
                // StartField, in one call, and the loop goes on; with the
                // text that follows at once (nothing is pending: ESC wrote
                // it), PrintField; the fields that follow it, PrintFields.
                const int count = collectFields(p);
                if (count > 1)
                    View->PrintFields(fields, count);
                else if (fields[0].Count > 0)
                    View->PrintField(fields[0].Attr, fields[0].Text, fields[0].Count);
                else
                    View->StartField(fields[0].Attr);
                continue;
            }
            Run(CommandTable[b]);
            trace = View->IsTraceOn();
            if (trace) View->TraceByte(b);
            break;
        }
    }
    FlushPending();
}

// The ground state, byte by byte:
//   1. in graphics mode "0".."?" become their GraphicsMap characters;
//   2. a control character writes the pending text and runs its command;
//   3. any other byte (0x20-0xFF) is appended to the pending text, which is
//      written once it reaches the right margin (pending count plus cursor
//      column 80 or more); then, when the cursor cell starts an attribute
//      field, the mark is cleared and the field to the left extends over it;
//   4. in protect mode the byte is written at once and the cursor moves on
//      to the next unprotected cell.
// The cursor the mark test sees does not include the bytes still pending:
// without a flush it is the cell where the pending run started. So that every
// byte tests the cell it lands on, pending text is written before a byte that
// lands on a marked cell. Without this a mark inside a pending run would be
// left alone when the run came in one block and cleared when the network had
// split the run at that cell: the screen would depend on the block sizes.
template <unsigned Mode>
void CZtTEw50::GroundState(unsigned char b) {
    if constexpr ((Mode & ModeGraphics) != 0) {
        if (b >= 0x30 && b <= 0x3F) b = GraphicsMap[b - 0x30];
    }
    if (b < 0x20) {
        FlushPending();
        Run(CommandTable[b]);
    } else {
        int col = View->GetCursorCol();
        // A byte that lands on a marked cell behind pending text: the text is
        // written first, so that the mark test below sees that very cell (see
        // the note above).
        if (PendingCount > 0 && col + PendingCount < Screen::Cols &&
            View->IsAttrMarkAt(View->GetCursorRow(), col + PendingCount)) {
            FlushPending();
            col = View->GetCursorCol();
        }
        PendingText[PendingCount++] = b;
        // The second test keeps PendingText within its 80 bytes whatever
        // column the view reports.
        if (col >= Screen::Cols - PendingCount || PendingCount >= PendingSize) FlushPending();
        TestAttrMark();
    }
    if constexpr ((Mode & ModeProtect) != 0) {
        // The byte is written before the cursor moves on, so that the next one
        // lands on the unprotected cell TabToUnprotected found. Kept pending,
        // a run would be written from where it started, over the protected
        // cells in between, and the screen would depend on how the network
        // split the bytes.
        FlushPending();
        View->TabToUnprotected();
    }
}

const unsigned char* CZtTEw50::TextRun(const unsigned char* p, const unsigned char* end) {
    if ((GroundIndex & 1) != 0) return GroundRun<ModeGraphics>(p, end);
    return GroundRun<0>(p, end);
}

// A run of printable bytes through a ground state without the protect bit,
// with the same view calls as GroundState byte by byte.
//
// The run is cut into segments that end where the byte-by-byte state would
// flush. Within a segment the cursor does not move (nothing is written), so:
//   - the column read once at its start is the column every byte would read,
//     and with it the threshold T = 80 - column (kept within 1..80) at which
//     the pending count forces a flush; the segment takes up to T - pending
//     bytes, and flushes when the last of them reaches T;
//   - the segment ends before the next marked cell it would land on;
//   - every byte of the segment would test the attribute mark of the same
//     cell. The first test that finds it set clears it, so every later test
//     of that cell finds it clear (and a test that finds it clear changes
//     nothing): one test stands for all the bytes before the flush. The byte
//     that flushes tests the cell after the written text, as it does byte by
//     byte; the next segment's first test then meets that same cell again and
//     finds it clear, as the next byte would.
// Queries (GetCursorCol, IsAttrMark) are fewer, the calls that change the
// screen are the same and in the same order. The search for the segment's
// next mark also answers the mark test of its start cell.
//
// Outside graphics mode, once nothing is pending (nearly always at the start
// of a run: pending text is written before every control byte and at the end
// of every block), the rest of the run goes to the view's PrintText, which
// makes these same calls (CZtTVw::PrintTextByParts) or their effect on its
// own state: byte by byte the text would stay pending until the control byte,
// the marked cell or the block end that ends it, and each of those writes it
// first, before any other call that changes the screen. The bytes are not
// copied.
template <unsigned Mode>
const unsigned char* CZtTEw50::GroundRun(const unsigned char* p, const unsigned char* end) {
    while (p < end && *p >= 0x20) {
        if constexpr ((Mode & ModeGraphics) == 0) {
            // Nothing pending (nearly always: pending text is written before
            // every control byte and at the end of every block): the whole
            // run is the view's PrintText, which makes the calls below
            // would make, with nothing left pending.
            if (PendingCount == 0) {
                const int n = PrintableRun(p, static_cast<int>(end - p));
                View->PrintText(reinterpret_cast<const char*>(p), n);
                return p + n;
            }
        }
        const int col = View->GetCursorCol();
        const int threshold = col <= 0 ? Screen::Cols : (col >= Screen::Cols ? 1 : Screen::Cols - col);
        int room = threshold - PendingCount;  // PendingCount < threshold here unless the view moved
        // The segment stops before the next marked cell it would land on: the
        // byte for that cell writes the pending text first, as byte by byte.
        // (At column 80 nothing is pending once a byte is taken.) The search
        // starts at the landing cell itself: with nothing pending that is the
        // cursor cell, and the answer stands for the segment's first mark
        // test (cursorMark -1: not known, the test asks the view).
        const int land = col + PendingCount;
        int cursorMark = -1;
        if (land >= 0 && land < Screen::Cols) {
            int markRow = View->GetCursorRow();
            int mark = land - 1;
            View->NextAttrMark(&markRow, &mark);  // the first marked column >= land, or 80
            if (mark == land) {
                if (PendingCount > 0) {
                    FlushPending();
                    continue;
                }
                // The one after the cursor cell, unless the run is a single
                // byte: then the segment is that byte wherever the mark is.
                if (p + 1 < end && p[1] >= 0x20) View->NextAttrMark(&markRow, &mark);
                cursorMark = 1;
            } else if (PendingCount == 0) {
                cursorMark = 0;
            }
            if (mark - land < room) room = mark - land;
        }
        if (room < 1) room = 1;  // the cursor on its own: flush after one byte
        const long avail = end - p;
        const int limit = avail < room ? static_cast<int>(avail) : room;

        int n = 0;
        if constexpr ((Mode & ModeGraphics) != 0) {
            unsigned char* const out = PendingText + PendingCount;
            for (; n < limit; ++n) {
                unsigned char c = p[n];
                if (c < 0x20) break;
                if (c >= 0x30 && c <= 0x3F) c = GraphicsMap[c - 0x30];
                out[n] = c;
            }
        } else {
            n = PrintableRun(p, limit);
            std::memcpy(PendingText + PendingCount, p, static_cast<size_t>(n));
        }
        p += n;
        PendingCount += n;

        if (PendingCount >= threshold) {
            if (n > 1) TestAttrMarkKnown(cursorMark);  // the bytes before the one that reaches the margin
            FlushPending();
            TestAttrMark();
        } else {
            TestAttrMarkKnown(cursorMark);
        }
    }
    return p;
}

// The mark test of the segment's start cell, whose mark the segment's search
// may already have found (1), found absent (0) or not looked at (-1).
void CZtTEw50::TestAttrMarkKnown(int marked) {
    if (marked < 0) {
        TestAttrMark();
    } else if (marked > 0) {
        View->ClearAttrMark();
        View->SetFieldAttr(View->GetFieldAttr());
    }
}

void CZtTEw50::TestAttrMark() {
    if (View->IsAttrMark()) {
        View->ClearAttrMark();
        View->SetFieldAttr(View->GetFieldAttr());
    }
}

void CZtTEw50::FlushPending() {
    if (PendingCount <= 0) return;
    const int count = PendingCount;
    PendingCount = 0;
    View->WriteText(reinterpret_cast<const char*>(PendingText), count);
}

// After ESC: 0x20-0x7F select a command; control characters are dropped and
// the sequence goes on with the next byte.
void CZtTEw50::EscState(unsigned char b) {
    if (b >= 0x80) {
        // A byte with the high bit set selects no command: the sequence ends
        // without effect, like any other byte that selects nothing.
        ReturnToGround();
        return;
    }
    if (b < 0x20) return;
    Run(CommandTable[b]);
}

// After ESC F: as EscState, with the extension table.
void CZtTEw50::ExtensionState(unsigned char b) {
    if (b >= 0x80) {
        // High-bit byte: no command, as after ESC.
        ReturnToGround();
        return;
    }
    if (b < 0x20) return;
    Run(ExtensionTable[b - 0x20]);
}
