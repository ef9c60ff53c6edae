// ESC s, ESC < and ESC > as the host sends them: the screen stores, the line
// slots and their records in SCRLINES.SRC.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/emulator_fixture.h"

namespace {

using Bytes = std::vector<unsigned char>;
constexpr int RecordBytes = CZtTEw50::LineSlotBytes;

Bytes ReadFile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A distinct word in every cell, all four bytes varying, so that a wrong row,
// column or byte order shows.
unsigned Word(int row, int col, unsigned salt = 0) {
    return 0x81000000u + salt + (static_cast<unsigned>(row) << 16) + (static_cast<unsigned>(col) << 8) + 0x41;
}

class Capture : public ::testing::Test, protected EmulatorOnRecordingView {
protected:
    void Fill(unsigned salt) {
        for (int r = 0; r < Screen::BufferRows; ++r) {
            for (int c = 0; c < Screen::Cols; ++c) View.Cells[r][c] = Word(r, c, salt);
        }
    }
    // The record of slot n in the file, as the two top rows of Word(.., salt).
    void ExpectRecord(const Bytes& file, int n, unsigned salt) {
        ASSERT_GE(file.size(), static_cast<size_t>((n + 1) * RecordBytes));
        for (int i = 0; i < CZtTEw50::LineSlotWords; ++i) {
            const unsigned w = Word(i / 80, i % 80, salt);
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ(file[n * RecordBytes + 4 * i + k], static_cast<unsigned char>(w >> (8 * k)))
                    << "slot " << n << " word " << i << " byte " << k;
        }
    }
};

TEST_F(Capture, StoreRoundTripsEveryCellAndTheCursor) {
    Fill(0);
    View.Row = 9;
    View.Col = 80;
    Feed("\x1bs0");
    Fill(0x1000);
    View.Row = View.Col = 0;
    Feed(
        "\x1b"
        "Fs1");
    for (int r = 0; r < Screen::Rows; ++r) {
        for (int c = 0; c < Screen::Cols; ++c) ASSERT_EQ(View.Cells[r][c], Word(r, c)) << r << "," << c;
    }
    EXPECT_EQ(View.Row, 9);
    EXPECT_EQ(View.Col, 80);
    EXPECT_TRUE(Emu.IsGround());
}

TEST_F(Capture, StoreBytesOutsideTheRangeDoNothing) {
    for (const char* seq : {"\x1bsN", "\x1bs/", "\x1bs\x1b", "\x1bs\xff"}) {
        EXPECT_TRUE(Feed(seq).empty()) << seq;
        EXPECT_TRUE(Emu.IsGround());
    }
}

TEST_F(Capture, CaptureWritesTheSlotRecordLittleEndian) {
    const Bytes before = ReadFile("SCRLINES.SRC");
    ASSERT_EQ(before.size(), static_cast<size_t>(RecordBytes * CZtTEw50::LineSlotCount));

    Fill(0);
    Feed("\x1b< ");
    Fill(0x2000);
    Feed(
        "\x1b"
        "F<\xe7");
    const Bytes file = ReadFile("SCRLINES.SRC");
    ASSERT_EQ(file.size(), before.size());
    ExpectRecord(file, 0, 0);
    ExpectRecord(file, 199, 0x2000);
    // Every other record is as it was.
    EXPECT_TRUE(std::equal(file.begin() + RecordBytes, file.begin() + 199 * RecordBytes,
                           before.begin() + RecordBytes));
    EXPECT_TRUE(std::equal(file.begin() + 200 * RecordBytes, file.end(), before.begin() + 200 * RecordBytes));
    EXPECT_EQ(Emu.GetLineSlot(0)[0], Word(0, 0));
    EXPECT_EQ(Emu.GetLineSlot(199)[159], Word(1, 79, 0x2000));
    EXPECT_TRUE(Emu.IsGround());
}

TEST_F(Capture, SlotBytesPastSlot199CaptureNothing) {
    const Bytes before = ReadFile("SCRLINES.SRC");
    const unsigned slot200 = Emu.GetLineSlot(200)[0];
    Fill(0x3000);
    for (const char* seq : {"\x1b<\xe8", "\x1b<\xff", "\x1b<\x1f"}) {
        Feed(seq);
        EXPECT_TRUE(Emu.IsGround());
    }
    EXPECT_EQ(ReadFile("SCRLINES.SRC"), before);
    EXPECT_EQ(Emu.GetLineSlot(200)[0], slot200);
}

TEST_F(Capture, MissingFileIsReportedAndTheSlotKept) {
    const unsigned slot0 = Emu.GetLineSlot(0)[0];
    std::filesystem::remove("SCRLINES.SRC");
    Fill(0x4000);
    EXPECT_EQ(Feed("\x1b< ok"), (std::vector<std::string>{
                                    "ShowMessage \"SCRLINES.SRC Open file failure\" \"File Open Error\" 0x30",
                                    "WriteText 2 ok"}));
    EXPECT_EQ(Emu.GetLineSlot(0)[0], slot0);
    EXPECT_FALSE(std::filesystem::exists("SCRLINES.SRC"));  // a capture does not create the file
}

// The draw never writes outside the screen, whatever its bytes. Each case:
// the row, column and slot bytes, the number of cells written, the first and
// the last of them.
struct DrawCase {
    const char* Bytes;
    size_t Count;
    const char* First;
    const char* Last;
};

TEST_F(Capture, DrawStaysOnTheScreen) {
    unsigned* slot = Emu.GetLineSlot(5);
    for (int i = 0; i < CZtTEw50::LineSlotWords; ++i) slot[i] = 0x100 + static_cast<unsigned>(i);
    const DrawCase cases[] = {
        {"\x21\x6f\x25", 1, "PutCellAt 1 79 0x100", "PutCellAt 1 79 0x100"},     // column 79: one cell
        {"\x37\x6e\x25", 80, "PutCellAt 23 78 0x100", "PutCellAt 23 78 0x14F"},  // column 78: all there
        {"\x38\x20\x25", 80, "PutCellAt 0 0 0x100", "PutCellAt 0 78 0x14F"},     // row 24 byte: row 0
        {"\x21\x70\x25", 0, "", ""},                                             // column 80
        {"\x21\x1f\x25", 0, "", ""},                                             // column -1
        {"\x21\x20\xe9", 0, "", ""},                                             // slot 201
        {"\x21\x20\x1f", 0, "", ""},                                             // slot -1
    };
    for (const DrawCase& c : cases) {
        std::vector<std::string> calls = Feed(std::string("\x1b>") + c.Bytes);
        ASSERT_FALSE(calls.empty());
        // The row drawn on is repainted when it is not the cursor row (0).
        const int row = c.Bytes[0] >= 0x20 && c.Bytes[0] <= 0x37 ? c.Bytes[0] - 0x20 : 0;
        if (row != 0) {
            EXPECT_EQ(calls.back(),
                      "RepaintCells " + std::to_string(row) + " 0 " + std::to_string(row + 1) + " 80");
            calls.pop_back();
        }
        EXPECT_EQ(calls.back(), "RepaintCursorRow");
        calls.pop_back();
        ASSERT_EQ(calls.size(), c.Count) << c.First;
        if (c.Count) {
            EXPECT_EQ(calls.front(), c.First);
            EXPECT_EQ(calls.back(), c.Last);
        }
        EXPECT_TRUE(Emu.IsGround());
    }
}

}  // namespace
