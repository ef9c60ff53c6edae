// The screen stores, the line slots and SCRLINES.SRC.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "emulation/cztew50.h"
#include "support/recording_view.h"
#include "support/scratch_dir.h"

namespace {

using Bytes = std::vector<unsigned char>;
constexpr int RecordBytes = CZtTEw50::LineSlotBytes;
constexpr int FileBytes = RecordBytes * CZtTEw50::LineSlotCount;

// A file that can't be opened gives an empty vector rather than an error, so a missing file shows
// up in the callers as a size or content mismatch.
Bytes ReadFile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. Binary mode keeps bytes such as 0x0A from being translated on
// platforms that do so.
void WriteFile(const char* name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Lowest byte first whatever the machine's own order: 0xA1000000 becomes 00 00 00 A1.
void PutWord(Bytes& bytes, unsigned w) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(w >> (8 * i)));
}

// A distinct cell word for every (record, index): all four bytes vary, so a
// byte-order mistake shows.
unsigned Word(int record, int i) {
    // Word(1, 2) is 0xA1000000 + 0x1000 + 0x20202 = 0xA1021202. The high byte keeps every word
    // nonzero, so a filled slot can't pass for a cleared one.
    return 0xA1000000u + (static_cast<unsigned>(record) << 12) + i * 0x10101u;
}

Bytes Records(int count) {
    Bytes bytes;
    for (int n = 0; n < count; ++n) {
        for (int i = 0; i < CZtTEw50::LineSlotWords; ++i) PutWord(bytes, Word(n, i));
    }
    return bytes;
}

class Stores : public ::testing::Test {
protected:
    // The file and the view's cells must be prepared before this call, because the constructor
    // already reads or creates SCRLINES.SRC. Earlier calls are dropped from the view, so a later
    // Take shows only what the emulator did.
    std::unique_ptr<CZtTEw50> Start() {
        View.Take();
        auto emu = std::make_unique<CZtTEw50>(&Error, nullptr, &View, nullptr, nullptr);
        EXPECT_EQ(Error, 0);
        return emu;
    }
    // A negative record stands for a slot of zeros. The ASSERTs leave only this helper, so the
    // calling test goes on after a mismatch.
    void ExpectSlot(CZtTEw50& emu, int n, int record) {
        const unsigned* slot = emu.GetLineSlot(n);
        ASSERT_NE(slot, nullptr);
        for (int i = 0; i < CZtTEw50::LineSlotWords; ++i) {
            ASSERT_EQ(slot[i], record < 0 ? 0u : Word(record, i)) << "slot " << n << " word " << i;
        }
    }

    ScratchDir Dir;
    RecordingView View;
    // Starts nonzero, so the check in Start passes only if the constructor itself stores 0.
    int Error = -1;
};

TEST_F(Stores, FirstStartWritesTheTopRowsIntoEveryRecord) {
    // Word 80 lands in row 1, column 0: a slot is filled row by row, 80 cells to a row.
    for (int i = 0; i < CZtTEw50::LineSlotWords; ++i) View.Cells[i / 80][i % 80] = Word(7, i);
    View.Cells[2][0] = 0xDEADBEEF;  // row 2 is not part of a slot
    auto emu = Start();

    const Bytes file = ReadFile("SCRLINES.SRC");
    // Must stop the test on a wrong size, since the comparisons below index up to the last record.
    ASSERT_EQ(file.size(), static_cast<size_t>(FileBytes));
    const Bytes record = [] {
        Bytes r;
        for (int i = 0; i < CZtTEw50::LineSlotWords; ++i) PutWord(r, Word(7, i));
        return r;
    }();
    for (int n = 0; n < CZtTEw50::LineSlotCount; ++n) {
        ASSERT_TRUE(std::equal(record.begin(), record.end(), file.begin() + n * RecordBytes))
            << "record " << n;
        ExpectSlot(*emu, n, 7);
    }
    EXPECT_TRUE(View.Take().empty());  // no message
}

TEST_F(Stores, SecondStartReadsTheFileAndLeavesItAlone) {
    const Bytes before = Records(CZtTEw50::LineSlotCount);
    WriteFile("SCRLINES.SRC", before);
    auto emu = Start();
    for (int n = 0; n < CZtTEw50::LineSlotCount; ++n) ExpectSlot(*emu, n, n);
    // Destroyed before the file is read again, so a write at shutdown would be caught too.
    emu.reset();
    EXPECT_EQ(ReadFile("SCRLINES.SRC"), before);
}

TEST_F(Stores, ShortFileFillsOnlyWholeRecords) {
    Bytes file = Records(3);
    // Two and a half records: slot 2 has half its data in the file and must still come out all
    // zero.
    file.resize(RecordBytes * 2 + RecordBytes / 2);
    WriteFile("SCRLINES.SRC", file);
    auto emu = Start();
    ExpectSlot(*emu, 0, 0);
    ExpectSlot(*emu, 1, 1);
    for (int n = 2; n < CZtTEw50::LineSlotCount; ++n) ExpectSlot(*emu, n, -1);
    EXPECT_EQ(ReadFile("SCRLINES.SRC").size(), file.size());
}

// Three surplus records and a 1000-byte tail must not reach the slots. LineSlotCount itself is the
// first index out of range.
TEST_F(Stores, OversizedFileFillsTheSlotsAndNoMore) {
    Bytes file = Records(CZtTEw50::LineSlotCount + 3);
    file.insert(file.end(), 1000, 0xFF);
    WriteFile("SCRLINES.SRC", file);
    auto emu = Start();
    for (int n = 0; n < CZtTEw50::LineSlotCount; ++n) ExpectSlot(*emu, n, n);
    EXPECT_EQ(emu->GetLineSlot(CZtTEw50::LineSlotCount), nullptr);
    EXPECT_EQ(emu->GetLineSlot(-1), nullptr);
}

TEST_F(Stores, FileThatCannotBeCreatedIsReportedOnce) {
    // A directory of that name keeps the file from being opened for reading or writing.
    std::filesystem::create_directory("SCRLINES.SRC");
    auto emu = Start();
    EXPECT_EQ(View.Take(), (std::vector<std::string>{
                               "ShowMessage \"Error Creating SCRELINES.SRC\" \"File Creation Error\" 0x30"}));
    ExpectSlot(*emu, 0, -1);
    // The emulator works on.
    emu->OnReceive("ok", 2);
    // The earlier Take emptied the record, so an exact match here also shows that the message
    // didn't come again.
    EXPECT_EQ(View.Take(), (std::vector<std::string>{"WriteText 2 ok"}));
}

TEST_F(Stores, ScreenStoresStartClearedAndAreBounded) {
    auto emu = Start();
    for (int n = 0; n < CZtTEw50::ScreenStoreCount; ++n) {
        const unsigned* store = emu->GetScreenStore(n);
        ASSERT_NE(store, nullptr);
        for (int i = 0; i < CZtTEw50::ScreenStoreWords; ++i) ASSERT_EQ(store[i], 0u);
    }
    EXPECT_EQ(emu->GetScreenStore(CZtTEw50::ScreenStoreCount), nullptr);
    EXPECT_EQ(emu->GetScreenStore(-1), nullptr);
}

TEST_F(Stores, SaveThenRestoreBringsBackEveryCellAndTheCursor) {
    auto emu = Start();
    for (int r = 0; r < 25; ++r) {
        for (int c = 0; c < 80; ++c) View.Cells[r][c] = Word(r, c);
    }
    View.Row = 7;
    // One past the last column, 79. This position is valid and has to survive the round trip
    // unclipped.
    View.Col = 80;
    unsigned* store = emu->GetScreenStore(3);
    emu->SaveScreen(store);
    // The 25 x 80 = 2000 cells take words 0 to 1999; the cursor's row and column follow them.
    EXPECT_EQ(store[2000], 7u);
    EXPECT_EQ(store[2001], 80u);

    // Blanks every cell, the spare row included, so the checks below can't pass on leftovers from
    // before the save.
    for (auto& row : View.Cells) {
        for (unsigned& cell : row) cell = 0x20;
    }
    View.Row = View.Col = 0;
    View.Take();
    emu->RestoreScreen(store);
    for (int r = 0; r < 25; ++r) {
        for (int c = 0; c < 80; ++c) ASSERT_EQ(View.Cells[r][c], Word(r, c)) << r << "," << c;
    }
    EXPECT_EQ(View.Cells[25][0], 0x20u);  // the spare row is not part of a store
    EXPECT_EQ(View.Row, 7);
    EXPECT_EQ(View.Col, 80);
    // The window sees one paint of the whole screen once every cell is in,
    // then the cursor.
    const auto calls = View.Take();
    // Guards the index calls.size() - 2 below.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.rfind("RepaintCells", 0) == 0; }),
              1);
    EXPECT_EQ(calls[calls.size() - 2], "RepaintCells 0 0 25 80");
    EXPECT_EQ(calls.back(), "SetCursorPos 7 80");
}

TEST_F(Stores, RestoreKeepsAForeignCursorOnTheScreen) {
    auto emu = Start();
    unsigned* store = emu->GetScreenStore(0);
    // Both values are out of range: row 1000 is cut to 24, the last row, and column 0xFFFFFFFF to
    // 80. Read as a signed number the latter would be -1, which a check of the upper limit alone
    // would let through.
    store[2000] = 1000;
    store[2001] = 0xFFFFFFFFu;
    emu->RestoreScreen(store);
    EXPECT_EQ(View.Row, 24);
    EXPECT_EQ(View.Col, 80);
}

}  // namespace
