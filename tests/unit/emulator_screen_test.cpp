// The emulator on the real screen buffer: batched and byte-by-byte receiving,
// and whole and split streams, leave the same screen.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "emulation/cztew50.h"
#include "support/paint_effect_window.h"
#include "support/random_stream.h"
#include "support/scratch_dir.h"
#include "view/cztscrbuf.h"

namespace {

struct Terminal {
    ScratchDir Dir;
    PaintEffectWindow Window;
    CZtTScrBuf Buffer{nullptr, &Window, 0x07000000};
    int Error = -1;
    CZtTEw50 Emu{&Error, nullptr, &Buffer, nullptr, nullptr};

    explicit Terminal(bool batching) {
        Buffer.SetWindowFocus(1);  // the caret is compared too
        Emu.SetTextBatching(batching);
    }

    // Attribute marks at random cells, through the buffer's own operations.
    void Mark(unsigned seed) {
        std::mt19937 random(seed);
        for (int i = 0; i < 60; ++i) {
            Buffer.SetCursorPos(static_cast<int>(random() % 24), static_cast<int>(random() % 80));
            Buffer.SetAttrMark();
        }
        Buffer.CursorHome();
        Window.Flush();
        Window.Clear();
    }
    // Each block as the window receives it, and what the window then shows.
    void Feed(const std::vector<std::string>& blocks) {
        for (const std::string& b : blocks) {
            Emu.OnReceive(b.data(), static_cast<int>(b.size()));
            Window.Flush();
        }
    }
};

// Every line the buffer keeps (history and screen), the cursor and the marks.
void ExpectSameScreen(CZtTScrBuf& a, CZtTScrBuf& b, unsigned seed) {
    for (int entry = 0; entry < 98; ++entry) {
        const unsigned* la = a.LineAt(entry);
        const unsigned* lb = b.LineAt(entry);
        ASSERT_TRUE(la && lb);
        for (int c = 0; c < 80; ++c)
            ASSERT_EQ(la[c], lb[c]) << "seed " << seed << " line " << entry << " col " << c;
    }
    ASSERT_EQ(a.GetCursorRow(), b.GetCursorRow()) << "seed " << seed;
    ASSERT_EQ(a.GetCursorCol(), b.GetCursorCol()) << "seed " << seed;
    ASSERT_EQ(a.IsWrapPending(), b.IsWrapPending()) << "seed " << seed;
    for (int r = 0; r < 26; ++r) {
        for (int c = 0; c <= 80; ++c)
            ASSERT_EQ(a.IsAttrMarkAt(r, c), b.IsAttrMarkAt(r, c)) << "seed " << seed;
    }
}

TEST(EmulatorOnScreenBuffer, BatchedAndByteByByteLeaveTheSameScreenAndWindow) {
    for (unsigned seed = 1; seed <= 80; ++seed) {
        std::mt19937 random(seed);
        const std::string stream = RandomStream(random, 400);
        const std::vector<std::string> blocks = RandomBlocks(random, stream);
        Terminal bytewise(false);
        Terminal batched(true);
        bytewise.Mark(seed);
        batched.Mark(seed);
        bytewise.Feed(blocks);
        batched.Feed(blocks);
        ExpectSameScreen(bytewise.Buffer, batched.Buffer, seed);
        ASSERT_EQ(batched.Window.Lines, bytewise.Window.Lines) << "seed " << seed;
    }
}

TEST(EmulatorOnScreenBuffer, WholeAndSplitStreamsLeaveTheSameScreen) {
    for (unsigned seed = 1; seed <= 80; ++seed) {
        std::mt19937 random(seed);
        const std::string stream = RandomStream(random, 400);
        Terminal whole(true);
        Terminal split(true);
        whole.Feed({stream});
        split.Feed(RandomBlocks(random, stream));
        ExpectSameScreen(whole.Buffer, split.Buffer, seed);
    }
}

// The traffic the receive benchmarks measure (long and short lines, cursor
// addresses with text, fields on every word, form fields that end where the
// next begins and their updates), with fast scroll on and off, cut at random:
// the batched path, which takes these through the view's stand-in operations
// (PrintText, CarriageReturnLineFeed, AddressCursor, StartField,
// PrintTextLine, PrintField, PrintFields, AddressFields), leaves the screen,
// and the window after every block, that byte by byte does.
TEST(EmulatorOnScreenBuffer, BenchmarkTrafficBatchedAsByteByByte) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        std::string stream = pick(2) ? "\x1b`c@" : "\x1b`c<";  // fast scroll on / off
        while (stream.size() < 3000) {
            std::string word;
            for (int i = 1 + pick(pick(3) == 0 ? 79 : 10); i > 0; --i)
                word += static_cast<char>(0x21 + pick(0x5E));
            switch (pick(6)) {
                case 0:
                    stream += word + "\r\n";
                    break;
                case 1:
                    stream += "\x1b=";
                    stream += static_cast<char>(0x20 + pick(24));
                    stream += static_cast<char>(0x20 + pick(80));
                    stream += word;
                    break;
                case 2:
                    stream += std::string("\x1bG") + "0248"[pick(4)] + word;
                    break;
                case 3:
                    // A form's field that ends where the next begins, and its
                    // update in place.
                    if (pick(2)) {
                        stream += "\x1b=";
                        stream += static_cast<char>(0x20 + pick(24));
                        stream += static_cast<char>(0x20 + pick(80));
                    }
                    stream += "\x1bG4" + word + "\x1bG0";
                    break;
                default:
                    stream += "\x1bG0 ";
                    break;
            }
        }
        const std::vector<std::string> blocks = RandomBlocks(random, stream);
        Terminal bytewise(false);
        Terminal batched(true);
        bytewise.Mark(seed);
        batched.Mark(seed);
        bytewise.Feed(blocks);
        batched.Feed(blocks);
        ExpectSameScreen(bytewise.Buffer, batched.Buffer, seed);
        ASSERT_EQ(batched.Window.Lines, bytewise.Window.Lines) << "seed " << seed;
    }
}

// The request of the overview, end to end: ESC = $ % and five letters land at
// row 4, columns 5 to 9, and the cursor after them.
TEST(EmulatorOnScreenBuffer, CursorAddressThenText) {
    Terminal t(true);
    t.Feed({"\x1b=$%hello"});
    for (int c = 0; c < 5; ++c) EXPECT_EQ(t.Buffer.GetCharAt(4, 5 + c), static_cast<unsigned>("hello"[c]));
    EXPECT_EQ(t.Buffer.GetCursorRow(), 4);
    EXPECT_EQ(t.Buffer.GetCursorCol(), 10);
}

}  // namespace
