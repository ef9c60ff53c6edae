// A Wyse 50 emulator on a recording view, in a scratch directory of its own
// (the emulator reads and writes SCRLINES.SRC in the current directory).
#pragma once

#include <string>
#include <vector>

#include "emulation/cztew50.h"
#include "support/recording_view.h"
#include "support/scratch_dir.h"

struct EmulatorOnRecordingView {
    ScratchDir Dir;
    RecordingView View;
    int Error = -1;
    CZtTEw50 Emu{&Error, nullptr, &View, nullptr, nullptr};

    EmulatorOnRecordingView() { View.Take(); }

    // Feeds the blocks in order and returns the view calls they made.
    std::vector<std::string> Feed(const std::vector<std::string>& blocks) {
        for (const std::string& block : blocks) Emu.OnReceive(block.data(), static_cast<int>(block.size()));
        return View.Take();
    }
    std::vector<std::string> Feed(const std::string& block) { return Feed(std::vector<std::string>{block}); }
};
