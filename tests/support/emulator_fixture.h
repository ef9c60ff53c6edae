// A Wyse 50 emulator on a recording view, in a scratch directory of its own
// (the emulator reads and writes SCRLINES.SRC in the current directory).
#pragma once

#include <string>
#include <vector>

#include "emulation/cztew50.h"
#include "support/recording_view.h"
#include "support/scratch_dir.h"

// The calls less SetCursorRow and SetCursorCol: they only set where the
// cursor will be, which no one sees until UpdateCursor (or the next write)
// uses it, so a test checks where the cursor ends (the view's Row and Col, or
// where the next text lands) rather than the steps of one sequence.
inline std::vector<std::string> WithoutCursorSets(std::vector<std::string> calls) {
    std::vector<std::string> kept;
    for (std::string& call : calls) {
        if (call.rfind("SetCursorRow ", 0) != 0 && call.rfind("SetCursorCol ", 0) != 0) kept.push_back(call);
    }
    return kept;
}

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
