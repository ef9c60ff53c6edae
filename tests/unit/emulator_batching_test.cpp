// Batched text runs against the byte-by-byte ground state: for random streams
// cut at random block boundaries, both make the same view calls.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "support/emulator_fixture.h"

namespace {

// Text runs of every length (past the margin too), high bytes, "0".."?" for
// graphics mode, cursor moves, cursor addresses (some off the screen), ESC H
// in all its forms, random ESC bytes and random control characters.
std::string RandomStream(std::mt19937& random, int tokens) {
    std::string s;
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int t = 0; t < tokens; ++t) {
        switch (pick(10)) {
            case 0:
            case 1:
            case 2: {
                const int n = 1 + pick(pick(4) == 0 ? 200 : 30);
                for (int i = 0; i < n; ++i) {
                    const int kind = pick(10);
                    s += static_cast<char>(kind < 7   ? 0x20 + pick(0x60)
                                           : kind < 9 ? 0x30 + pick(16)
                                                      : 0x80 + pick(128));
                }
                break;
            }
            case 3:
                s += pick(2) ? "\r\n" : "\n";
                break;
            case 4:
                s += static_cast<char>("\b\t\x0b\x0c\x10\x15\x1e\x1f\x1a"[pick(9)]);
                break;
            case 5:
                s += "\x1b=";
                s += static_cast<char>(pick(3) ? 0x20 + pick(25) : pick(256));
                s += static_cast<char>(pick(3) ? 0x20 + pick(80) : pick(256));
                break;
            case 6:
                s += "\x1bH";
                s += static_cast<char>(pick(3) == 0 ? 0x30 + pick(16) : pick(2) ? 0x02 : 0x03);
                break;
            case 7:
                s += '\x1b';
                s += static_cast<char>(pick(256));
                break;
            case 8:
                s += static_cast<char>(pick(0x20));
                break;
            default:
                s += "\x1bH\x02";
                break;
        }
    }
    return s;
}

std::vector<std::string> RandomBlocks(std::mt19937& random, const std::string& s) {
    std::vector<std::string> blocks;
    for (size_t at = 0; at < s.size();) {
        const size_t n = 1 + random() % (random() % 4 == 0 ? 600 : 40);
        blocks.push_back(s.substr(at, n));
        at += n;
    }
    return blocks;
}

struct MarkedRun {
    EmulatorOnRecordingView T;
    MarkedRun(unsigned seed, bool batching) {
        T.Emu.SetTextBatching(batching);
        T.View.FieldAttr = 0x300;
        std::mt19937 marks(seed);
        for (int r = 0; r < 25; ++r) {
            for (int c = 0; c <= 80; ++c) T.View.SetMarkAt(r, c, marks() % 16 == 0);
        }
    }
};

TEST(TextBatching, SameViewCallsAsByteByByte) {
    for (unsigned seed = 1; seed <= 150; ++seed) {
        std::mt19937 random(seed);
        const std::string stream = RandomStream(random, 300);
        const std::vector<std::string> blocks = RandomBlocks(random, stream);
        MarkedRun bytewise(seed, false);
        MarkedRun batched(seed, true);
        const auto expected = bytewise.T.Feed(blocks);
        ASSERT_EQ(batched.T.Feed(blocks), expected) << "seed " << seed;
        ASSERT_EQ(batched.T.View.Row, bytewise.T.View.Row) << "seed " << seed;
        ASSERT_EQ(batched.T.View.Col, bytewise.T.View.Col) << "seed " << seed;
        ASSERT_EQ(batched.T.Emu.GetModeWord(), bytewise.T.Emu.GetModeWord()) << "seed " << seed;
    }
}

// Without attribute marks, where a stream is cut does not change the screen:
// only where the text is written in pieces.
TEST(TextBatching, SameScreenWholeAndSplit) {
    for (unsigned seed = 1; seed <= 100; ++seed) {
        std::mt19937 random(seed);
        const std::string stream = RandomStream(random, 300);
        EmulatorOnRecordingView whole;
        EmulatorOnRecordingView split;
        whole.View.Quiet = split.View.Quiet = true;
        whole.Feed(stream);
        split.Feed(RandomBlocks(random, stream));
        for (int r = 0; r < 26; ++r)
            ASSERT_EQ(split.View.RowText(r), whole.View.RowText(r)) << "seed " << seed;
        ASSERT_EQ(split.View.Row, whole.View.Row) << "seed " << seed;
        ASSERT_EQ(split.View.Col, whole.View.Col) << "seed " << seed;
    }
}

// A view that reports a column far off the screen: the pending text still
// never outgrows its 80 bytes, batched or not.
class OffScreenColumnView : public RecordingView {
public:
    int Reported = 0;
    int GetCursorCol() override { return Reported; }
};

TEST(TextBatching, PendingTextStaysWithinItsBufferWhateverTheColumn) {
    for (int column : {INT_MIN, -1000, -1, 81, 1000, INT_MAX}) {
        for (bool batching : {true, false}) {
            ScratchDir dir;
            OffScreenColumnView view;
            view.Reported = column;
            int error = 0;
            CZtTEw50 emu(&error, nullptr, &view, nullptr, nullptr);
            emu.SetTextBatching(batching);
            const std::string text(500, 'q');
            emu.OnReceive(text.data(), static_cast<int>(text.size()));
            int total = 0;
            for (const std::string& call : view.Take()) {
                const int count = std::stoi(call.substr(10));
                ASSERT_LE(count, 80) << column;
                ASSERT_GE(count, 1) << column;
                if (column > 0) {
                    ASSERT_EQ(count, 1) << column;
                }
                total += count;
            }
            EXPECT_EQ(total, 500) << column;
        }
    }
}

}  // namespace
