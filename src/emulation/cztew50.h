// CZtTEw50: the Wyse 50 emulator. It parses control characters, ESC
// sequences and the program's own ESC F sequences through three tables of
// handlers and a current-state pointer, and owns the pending text, the key
// strings, the parameter texts and the screen stores.
#pragma once

#include "emulation/czttemu.h"

class CZtTEw50 : public CZtTEmu {
public:
    using Command = void (CZtTEw50::*)();
    using StateHandler = void (CZtTEw50::*)(unsigned char);

    // Mode word bits.
    static constexpr unsigned ModeGraphics = 0x02;
    static constexpr unsigned ModeWriteProtect = 0x04;
    static constexpr unsigned ModeProtect = 0x08;

    static constexpr int ScreenStoreCount = 30;
    static constexpr int ScreenStoreWords = 2002;  // 25 x 80 cells, cursor row, cursor column
    static constexpr int LineSlotCount = 201;
    static constexpr int LineSlotWords = 160;      // rows 0 and 1

    CZtTEw50(int* error, CZtTCtl* controller, CZtTVw* view, CZtTComm* channel, CZtTPtr* printer);
    ~CZtTEw50() override;

    void OnReceive(const char* buf, int len) override;
    void OnKey(unsigned key) override;
    void OnConnect(const char* host) override;
};
