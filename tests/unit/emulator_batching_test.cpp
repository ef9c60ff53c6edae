// Batched text runs against the byte-by-byte ground state: for random streams
// cut at random block boundaries, both make the same view calls.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "support/emulator_fixture.h"
#include "support/random_stream.h"

namespace {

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
