// A terminal as the program wires it over a real plain-socket channel: a
// scratch settings folder (also the current directory), a recording view,
// the controller with a Wyse 50 emulator, and a CZtPhantom channel the
// controller owns, ready to connect to a loopback host.
#pragma once

#include <string>

#include "comms/cztphantom.h"
#include "control/czttctl.h"
#include "emulation/cztew50.h"
#include "support/recording_view.h"
#include "support/settings_scratch.h"

struct SocketTerminal {
    SettingsScratch Settings;
    RecordingView View;
    CZtTCtl Controller;
    int Error = -1;
    CZtTEw50* Emu = nullptr;
    CZtPhantom* Channel = nullptr;

    SocketTerminal() {
        Controller.CreateEmulator(&Error, &View, nullptr, 1);
        Emu = static_cast<CZtTEw50*>(Controller.GetEmulator());
        int channelError = -1;
        Channel = new CZtPhantom(&channelError, &View, Emu);
        Controller.AdoptChannel(Channel);
        Emu->SetChannel(Channel);
    }
    void Feed(const std::string& s) { Emu->OnReceive(s.data(), static_cast<int>(s.size())); }
};
