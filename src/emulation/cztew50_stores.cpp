// CZtTEw50: the 30 screen stores, the 201 line slots and their mirror, the
// screen-line file SCRLINES.SRC; SaveScreen and RestoreScreen.
//
// SCRLINES.SRC holds 201 records of 640 bytes, record n at offset 640 * n;
// each record is the 160 cell words of a line slot (rows 0 and 1), every word
// little-endian whatever the host, so the file is the same everywhere.
#include <cstdio>
#include <new>

#include "emulation/cztew50.h"
#include "view/cztvw.h"

namespace {
constexpr unsigned MessageType = 0x30;  // exclamation icon, OK button

void EncodeRecord(const unsigned* words, unsigned char* bytes) {
    for (int i = 0; i < CZtTEw50::LineSlotWords; ++i) {
        const unsigned w = words[i];
        bytes[4 * i + 0] = static_cast<unsigned char>(w);
        bytes[4 * i + 1] = static_cast<unsigned char>(w >> 8);
        bytes[4 * i + 2] = static_cast<unsigned char>(w >> 16);
        bytes[4 * i + 3] = static_cast<unsigned char>(w >> 24);
    }
}

void DecodeRecord(const unsigned char* bytes, unsigned* words) {
    for (int i = 0; i < CZtTEw50::LineSlotWords; ++i) {
        words[i] = static_cast<unsigned>(bytes[4 * i]) | static_cast<unsigned>(bytes[4 * i + 1]) << 8 |
                   static_cast<unsigned>(bytes[4 * i + 2]) << 16 |
                   static_cast<unsigned>(bytes[4 * i + 3]) << 24;
    }
}
}  // namespace

// Every store is allocated cleared (a store never saved, a slot no record
// filled, holds zero words). A block that cannot be allocated stays null, with
// one message box for it; the emulator works on without it.
void CZtTEw50::CreateStores() {
    for (unsigned*& store : ScreenStores) {
        store = new (std::nothrow) unsigned[ScreenStoreWords]();
        if (!store && View) View->ShowMessage("Error Allocating Memory", "Memory Error", MessageType);
    }
    for (unsigned*& slot : LineSlots) {
        slot = new (std::nothrow) unsigned[LineSlotWords]();
        if (!slot && View) View->ShowMessage("Error Allocating Memory", "Memory Error", MessageType);
    }
    LoadLineFile();
}

void CZtTEw50::FreeStores() {
    for (unsigned*& store : ScreenStores) {
        delete[] store;
        store = nullptr;
    }
    for (unsigned*& slot : LineSlots) {
        delete[] slot;
        slot = nullptr;
    }
}

// The file is read into the slots. On the first start it does not exist: it
// is created with 201 copies of the two top rows of the screen. A file shorter
// than 201 records fills only the slots for which a whole record exists; bytes
// past record 200 are never read.
void CZtTEw50::LoadLineFile() {
    std::FILE* file = std::fopen(LineFileName, "r+b");
    unsigned char record[LineSlotBytes];
    if (!file) {
        file = std::fopen(LineFileName, "w+b");
        if (!file) {
            if (View) View->ShowMessage("Error Creating SCRELINES.SRC", "File Creation Error", MessageType);
            return;
        }
        unsigned top[LineSlotWords] = {};
        for (int i = 0; i < LineSlotWords && View; ++i)
            top[i] = View->GetCellAt(i / Screen::Cols, i % Screen::Cols);
        if (LineSlots[0]) {
            for (int i = 0; i < LineSlotWords; ++i) LineSlots[0][i] = top[i];
        }
        EncodeRecord(top, record);
        for (int n = 0; n < LineSlotCount; ++n) {
            if (std::fwrite(record, 1, sizeof record, file) != sizeof record) break;
        }
        std::fflush(file);
    }
    std::rewind(file);
    for (int n = 0; n < LineSlotCount; ++n) {
        if (std::fread(record, 1, sizeof record, file) != sizeof record) break;
        if (LineSlots[n]) DecodeRecord(record, LineSlots[n]);
    }
    std::fclose(file);
}

unsigned* CZtTEw50::GetScreenStore(int n) {
    return n >= 0 && n < ScreenStoreCount ? ScreenStores[n] : nullptr;
}

unsigned* CZtTEw50::GetLineSlot(int n) {
    return n >= 0 && n < LineSlotCount ? LineSlots[n] : nullptr;
}

void CZtTEw50::SaveScreen(unsigned* store) {
    if (!store || !View) return;
    for (int row = 0; row < Screen::Rows; ++row) {
        for (int col = 0; col < Screen::Cols; ++col) *store++ = View->GetCellAt(row, col);
    }
    store[0] = static_cast<unsigned>(View->GetCursorRow());
    store[1] = static_cast<unsigned>(View->GetCursorCol());
}

// The cells go back without a repaint each, then the whole screen is
// repainted once, then the cursor. The saved position is kept on the screen
// (rows 0..24, columns 0..80, 80 being the place after the last column) in
// case the store holds words that SaveScreen did not write.
void CZtTEw50::RestoreScreen(const unsigned* store) {
    if (!store || !View) return;
    const unsigned* cell = store;
    for (int row = 0; row < Screen::Rows; ++row) {
        for (int col = 0; col < Screen::Cols; ++col) View->PutCellAt(row, col, cell++);
    }
    View->RepaintCells(0, 0, Screen::Rows, Screen::Cols);
    const unsigned row = store[2000] < Screen::Rows ? store[2000] : Screen::Rows - 1;
    const unsigned col = store[2001] <= Screen::Cols ? store[2001] : Screen::Cols;
    View->SetCursorPos(static_cast<int>(row), static_cast<int>(col));
}
