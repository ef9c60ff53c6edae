// Throughput of host bytes through CZtTEw50::OnReceive, fed in blocks of 500
// bytes as the channel reads them, for four kinds of traffic:
//   Scrolling      lines of 79 printable bytes and CR LF (the screen scrolls);
//   ShortLines     lines of 10 printable bytes and CR LF;
//   CursorUpdates  ESC = r c and 20 printable bytes (form updates);
//   Attributes     short words between ESC G 4 and ESC G 0, six to a line, and
//                  CR LF (field attributes and marks on every word);
//   Fields         a form row of 11 fields, ESC G 4 word ESC G 0 each (every
//                  field ends where the next begins, so its mark stays), and
//                  CR LF;
//   FieldUpdates   one such field rewritten in place: ESC = r c to the start
//                  of a field of the form, then ESC G 4 word ESC G 0.
// Targets:
//   ScreenBuffer   the real screen buffer with a window that does nothing;
//   ScreenBufferBytewise  the same with text batching off (every byte through
//                  the byte-by-byte ground state), to show what batching buys;
//   NullView       a view that does nothing but keep the cursor column: the
//                  emulator's own cost;
//   PlainTable     the plainest table-driven terminal: one indirect call per
//                  byte through a 256-entry table, printable bytes stored in a
//                  25 x 80 array, CR, LF (moving the rows up at the bottom),
//                  ESC = r c; no attributes, no history, no window. A second
//                  yardstick, for the speed of the machine the figures come from;
//   Memcpy         memcpy of the same blocks, the yardstick.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>

#include "bench_support.h"
#include "emulation/cztew50.h"
#include "null_window.h"
#include "support/null_view.h"
#include "view/cztscrbuf.h"
#include "view/cztvwwin.h"

namespace {

// A view that does nothing but keep the cursor column the ground state reads:
// what is left is the emulator's own cost.
class ColumnView : public NullView {
public:
    void WriteText(const char*, int count) override { Col = Col >= 80 ? count : Col + count; }
    void CarriageReturn() override { Col = 0; }
    void SetCursorCol(int col) override { Col = col; }
    int GetCursorCol() override { return Col; }

private:
    int Col = 0;
};

enum class Traffic { Scrolling, ShortLines, CursorUpdates, Attributes, Fields, FieldUpdates };
enum class Target { ScreenBuffer, ScreenBufferBytewise, NullView, PlainTable, Memcpy };

// The plainest table-driven terminal (see above).
class PlainTerminal {
public:
    PlainTerminal() {
        for (auto& h : Table) h = &PlainTerminal::Ignore;
        for (int b = 0x20; b < 0x7F; ++b) Table[b] = &PlainTerminal::Print;
        Table['\r'] = &PlainTerminal::CarriageReturn;
        Table['\n'] = &PlainTerminal::LineFeed;
        Table[0x1B] = &PlainTerminal::Escape;
        std::memset(Cells, ' ', sizeof Cells);
    }
    void Feed(const char* data, int n) {
        for (int i = 0; i < n; ++i) (this->*Table[static_cast<unsigned char>(data[i])])(data[i]);
    }
    char At(int row, int col) const { return Cells[row][col]; }

private:
    using Handler = void (PlainTerminal::*)(char);
    void Ignore(char) { State = 0; }
    void Print(char c) {
        switch (State) {
            case 0:
                if (Col >= 80) {
                    Col = 0;
                    LineFeed(0);
                }
                Cells[Row][Col++] = c;
                return;
            case 1:
                State = c == '=' ? 2 : 0;
                return;
            case 2:
                NewRow = (c - 0x20) % 24;
                State = 3;
                return;
            default:
                Row = NewRow;
                Col = (c - 0x20) % 80;
                State = 0;
        }
    }
    void CarriageReturn(char) { Col = 0; }
    void LineFeed(char) {
        if (Row < 23) {
            ++Row;
            return;
        }
        std::memmove(Cells[0], Cells[1], 23 * 80);
        std::memset(Cells[23], ' ', 80);
    }
    void Escape(char) { State = 1; }

    Handler Table[256];
    char Cells[25][80];
    int Row = 0, Col = 0, State = 0, NewRow = 0;
};

std::string MakeStream(Traffic traffic) {
    std::mt19937 random(42);
    auto printable = [&random] { return static_cast<char>(0x21 + random() % 0x5E); };
    std::string s;
    auto field = [&s, &printable] {
        s += "\x1bG4";
        for (int i = 0; i < 4; ++i) s += printable();
        s += "\x1bG0";
    };
    while (s.size() < (1u << 18)) {
        switch (traffic) {
            case Traffic::Scrolling:
                for (int i = 0; i < 79; ++i) s += printable();
                s += "\r\n";
                break;
            case Traffic::ShortLines:
                for (int i = 0; i < 10; ++i) s += printable();
                s += "\r\n";
                break;
            case Traffic::CursorUpdates:
                s += "\x1b=";
                s += static_cast<char>(0x20 + random() % 24);
                s += static_cast<char>(0x20 + random() % 60);
                for (int i = 0; i < 20; ++i) s += printable();
                break;
            case Traffic::Attributes:
                for (int w = 0; w < 6; ++w) {
                    s += "\x1bG4";
                    for (int i = 0; i < 4; ++i) s += printable();
                    s += "\x1bG0 ";
                }
                s += "\r\n";
                break;
            case Traffic::Fields:
                for (int f = 0; f < 11; ++f) field();
                s += "\r\n";
                break;
            case Traffic::FieldUpdates:
                s += "\x1b=";
                s += static_cast<char>(0x20 + random() % 24);
                s += static_cast<char>(0x20 + 4 * (random() % 11));
                field();
                break;
        }
    }
    return s;
}

void Feed(CZtTEw50& emu, const std::string& s) {
    ForEachBlock(s, [&emu](const char* block, int n) { emu.OnReceive(block, n); });
}

void Receive(benchmark::State& state, Traffic traffic, Target target) {
    EnterWorkDirectory();
    const std::string stream = MakeStream(traffic);
    if (target == Target::Memcpy) {
        char block[BlockSize];
        for (auto _ : state) {
            ForEachBlock(stream, [&block](const char* from, int n) {
                std::memcpy(block, from, static_cast<size_t>(n));
                benchmark::DoNotOptimize(block);
                benchmark::ClobberMemory();
            });
        }
    } else if (target == Target::PlainTable) {
        PlainTerminal plain;
        for (auto _ : state) {
            ForEachBlock(stream, [&plain](const char* block, int n) { plain.Feed(block, n); });
            benchmark::DoNotOptimize(plain.At(23, 0));
        }
    } else if (target == Target::NullView) {
        ColumnView view;
        int error = 0;
        CZtTEw50 emu(&error, nullptr, &view, nullptr, nullptr);
        for (auto _ : state) Feed(emu, stream);
    } else {
        BenchNullWindow window;
        CZtTScrBuf buffer(nullptr, &window, 0);
        buffer.SetWindowFocus(1);
        int error = 0;
        CZtTEw50 emu(&error, nullptr, &buffer, nullptr, nullptr);
        emu.SetTextBatching(target == Target::ScreenBuffer);
        for (auto _ : state) Feed(emu, stream);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}

#define RECEIVE_BENCH(traffic, target)                                               \
    BENCHMARK_CAPTURE(Receive, traffic##_##target, Traffic::traffic, Target::target) \
        ->Unit(benchmark::kMicrosecond)

RECEIVE_BENCH(Scrolling, ScreenBuffer);
RECEIVE_BENCH(Scrolling, ScreenBufferBytewise);
RECEIVE_BENCH(Scrolling, NullView);
RECEIVE_BENCH(Scrolling, PlainTable);
RECEIVE_BENCH(Scrolling, Memcpy);
RECEIVE_BENCH(ShortLines, ScreenBuffer);
RECEIVE_BENCH(ShortLines, ScreenBufferBytewise);
RECEIVE_BENCH(ShortLines, NullView);
RECEIVE_BENCH(ShortLines, PlainTable);
RECEIVE_BENCH(ShortLines, Memcpy);
RECEIVE_BENCH(CursorUpdates, ScreenBuffer);
RECEIVE_BENCH(CursorUpdates, ScreenBufferBytewise);
RECEIVE_BENCH(CursorUpdates, NullView);
RECEIVE_BENCH(CursorUpdates, PlainTable);
RECEIVE_BENCH(CursorUpdates, Memcpy);
RECEIVE_BENCH(Attributes, ScreenBuffer);
RECEIVE_BENCH(Attributes, ScreenBufferBytewise);
RECEIVE_BENCH(Attributes, NullView);
RECEIVE_BENCH(Attributes, PlainTable);
RECEIVE_BENCH(Attributes, Memcpy);
RECEIVE_BENCH(Fields, ScreenBuffer);
RECEIVE_BENCH(Fields, ScreenBufferBytewise);
RECEIVE_BENCH(Fields, NullView);
RECEIVE_BENCH(Fields, PlainTable);
RECEIVE_BENCH(Fields, Memcpy);
RECEIVE_BENCH(FieldUpdates, ScreenBuffer);
RECEIVE_BENCH(FieldUpdates, ScreenBufferBytewise);
RECEIVE_BENCH(FieldUpdates, NullView);
RECEIVE_BENCH(FieldUpdates, PlainTable);
RECEIVE_BENCH(FieldUpdates, Memcpy);

}  // namespace

BENCHMARK_MAIN();
