// A Wyse 50 emulator made by a real controller, on a recording view, with the
// settings in a scratch directory (also the current directory, where the
// emulator reads and writes SCRLINES.SRC). The controller owns a recording
// channel, so that what the emulator sends through SendToHost reaches it (or,
// in local mode, comes back into the emulator). The calls of the set-up are
// not kept.
#pragma once

#include <string>

#include "control/czttctl.h"
#include "emulation/cztew50.h"
#include "support/recording_channel.h"
#include "support/recording_view.h"
#include "support/settings_scratch.h"

struct EmulatorOnController {
    SettingsScratch Settings;
    RecordingView View;
    CZtTCtl Controller;
    RecordingChannel* Channel = new RecordingChannel;  // owned by the controller
    int Error = -1;
    CZtTEw50* Emu = nullptr;

    EmulatorOnController() {
        Controller.AdoptChannel(Channel);
        Controller.CreateEmulator(&Error, &View, nullptr, 1);
        Emu = static_cast<CZtTEw50*>(Controller.GetEmulator());
        View.Take();
    }
    void Feed(const std::string& s) { Emu->OnReceive(s.data(), static_cast<int>(s.size())); }
    // What the key sends; Channel->Sends counts the SendToHost calls it took.
    std::string Press(unsigned key) {
        Channel->Sent.clear();
        Channel->Sends = 0;
        Emu->OnKey(key);
        return Channel->Sent;
    }
};
