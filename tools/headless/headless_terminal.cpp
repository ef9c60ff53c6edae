#include "headless/headless_terminal.h"

#include "emulation/czttemu.h"
#include "headless/loopback_recorder.h"
#include "printing/cztfileptr.h"
#include "view/cztscrbuf.h"

namespace {
// Default attribute: default colours, no attributes, until colour settings exist headless.
constexpr unsigned DefaultAttr = 0;
// The type of emulator the program always asks for: the Wyse 50 emulator.
constexpr int Wyse50 = 1;
}  // namespace

HeadlessTerminal::HeadlessTerminal(int* error, const char* printerDir) {
    int local = 0;
    int* err = error ? error : &local;
    *err = 0;
    Screen = new CZtTScrBuf(&Controller, &Window, DefaultAttr);
    // The headless window is never minimised and stands for a window the user
    // works in: it has the focus, so the buffer makes the caret calls a
    // window would get (the headless window ignores them).
    Screen->SetWindowFocus(1);
    Controller.AdoptView(Screen);
    // The printer comes before the emulator, which is handed it.
    if (printerDir) Controller.AdoptPrinter(new CZtTFilePtr(printerDir));
    Controller.CreateEmulator(err, Screen, nullptr, Wyse50);
    if (*err) return;
    Recorder = new LoopbackRecorder();
    Controller.AdoptChannel(Recorder);
    if (CZtTEmu* emulator = Controller.GetEmulator()) emulator->SetChannel(Recorder);
}

void HeadlessTerminal::Connected(const char* host) {
    if (CZtTEmu* emulator = Controller.GetEmulator()) emulator->OnConnect(host);
}

void HeadlessTerminal::Receive(const char* buf, int len) {
    if (CZtTEmu* emulator = Controller.GetEmulator()) emulator->OnReceive(buf, len);
}

void HeadlessTerminal::PressKey(unsigned key) {
    if (CZtTEmu* emulator = Controller.GetEmulator()) emulator->OnKey(key);
}

CZtRxHan* HeadlessTerminal::GetReceiver() {
    return Controller.GetEmulator();
}

void HeadlessTerminal::UseChannel(CZtTComm* channel) {
    Controller.AdoptChannel(channel);
    delete Recorder;
    Recorder = nullptr;
    if (CZtTEmu* emulator = Controller.GetEmulator()) emulator->SetChannel(channel);
}

void HeadlessTerminal::UseChannel(CZtTComm* channel, ConnectMethod method) {
    UseChannel(channel);
    Controller.AdoptChannel(channel, method);
}
