// HeadlessTerminal: the terminal without a window. It wires what the Windows
// program wires (controller, screen buffer, Wyse 50 emulator, channel), with
// the headless window under the buffer and the loopback recorder as channel.
#pragma once

#include "control/czttctl.h"
#include "headless/czthdlwin.h"

class CZtTScrBuf;
class LoopbackRecorder;
class CZtTComm;
class CZtRxHan;

class HeadlessTerminal {
public:
    // *error is 0 when the terminal was built; otherwise it cannot be used.
    // printerDir: the directory of its printer (each document a file
    // print-N.bin there); null for a terminal without a printer.
    explicit HeadlessTerminal(int* error, const char* printerDir = nullptr);
    HeadlessTerminal(const HeadlessTerminal&) = delete;
    HeadlessTerminal& operator=(const HeadlessTerminal&) = delete;

    // What a successful connect to host tells the emulator (its settings are
    // loaded); there is no network here.
    void Connected(const char* host);

    // Host bytes, as one received block.
    void Receive(const char* buf, int len);
    // A key code, as the window's key-down handling hands it to the emulator.
    void PressKey(unsigned key);
    // Local mode: what the terminal sends goes back into its emulator.
    void SetLocalMode(int on) { Controller.SetLocalMode(on); }

    // The channel from now on (owned by the terminal), in place of the
    // loopback recorder; the emulator receives through it and sends to it.
    void UseChannel(CZtTComm* channel);
    // The same for a channel of a connection method.
    void UseChannel(CZtTComm* channel, ConnectMethod method);

    CZtTScrBuf* GetScreen() { return Screen; }
    CZtRxHan* GetReceiver();
    CZtTCtl* GetController() { return &Controller; }
    LoopbackRecorder* GetRecorder() { return Recorder; }
    CZtTHdlWin* GetWindow() { return &Window; }

private:
    // The window outlives the controller, which destroys the buffer that uses it.
    CZtTHdlWin Window;
    CZtTCtl Controller;
    CZtTScrBuf* Screen = nullptr;          // owned by the controller
    LoopbackRecorder* Recorder = nullptr;  // owned by the controller; null once a channel replaced it
};
