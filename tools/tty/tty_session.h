// TtySession: one run of davorede-tty. It wires what the other front ends
// wire (controller, screen buffer over the TtyWindow, Wyse 50 emulator,
// printer, consent, and a channel: a pseudo-terminal for -e, else the
// Telnet, plain-socket or SSH channel of the host's method) and runs one event
// loop over the keyboard, the channel and the window's signals: host bytes
// are drawn when the host pauses or at most every 10 ms while it keeps
// sending; keys go to the emulator as the profile's keys; Ctrl+] opens the
// local prompt. Over SSH the login (the host key question, the secrets) is
// done on the terminal's own line before the screen is taken.
#pragma once

#include <chrono>

#include "control/czttctl.h"
#include "settings/host_connection.h"
#include "tty/screen_painter.h"
#include "tty/tty_consent.h"
#include "tty/tty_host_keys.h"
#include "tty/tty_keys.h"
#include "tty/tty_options.h"
#include "tty/tty_ssh_answers.h"
#include "tty/tty_window.h"

class CZtSsh;
class CZtTScrBuf;
class CZtWSock;
class PtyChannel;
class TtyPrinter;

class TtySession : private TtyScreenSwitch {
public:
    explicit TtySession(const TtyOptions& options);
    ~TtySession();
    TtySession(const TtySession&) = delete;
    TtySession& operator=(const TtySession&) = delete;

    // Starts the program or connects (before the screen is taken, so that a
    // failure is one line on standard error), then runs until the program
    // ends, the host closes or the user quits. The exit status.
    int Run();

private:
    using Clock = std::chrono::steady_clock;
    enum class Prompt { None, Command, Scroll, Input };

    int Start();
    // Runs the SSH login until the shell is open: 1 then; 0 when it failed
    // or was cancelled (said on standard error).
    int WaitForShell(const char* host);
    void LeaveScreen() override;
    void BackToScreen() override;
    void Loop();
    int HostFd() const;
    int HostWantsWrite() const;
    void ReadHost();
    int HostHasMore() const;
    // The keys waiting, handled; how many there were.
    int HandleKeys();
    void HandleKey(int isKeyCode, unsigned value);
    void TerminalKey(const MappedKey& key);
    void CommandKey(int isKeyCode, unsigned value);
    void ScrollKey(int isKeyCode, unsigned value);
    void InputKey(int isKeyCode, unsigned value);
    void SendBreak();
    void Draw();
    const char* BottomLine(char* out, int size);

    const TtyOptions& Options;
    // The window and the consent outlive the controller, which destroys the
    // buffer and the emulator that use them.
    TtyWindow Window;
    TtyConsent Consent;
    // The SSH channel's host keys and answers, which it uses until it is
    // destroyed with the controller.
    TtyHostKeys HostKeys;
    TtySshAnswers Answers;
    char KeyFile[HostKeyFileSize] = {};
    CZtTCtl Controller;
    CZtTScrBuf* Screen = nullptr;   // owned by the controller
    PtyChannel* Pty = nullptr;      // owned by the controller
    CZtWSock* Socket = nullptr;     // owned by the controller
    CZtSsh* Ssh = nullptr;          // the same channel, when it is SSH's
    TtyPrinter* Printer = nullptr;  // owned by the controller
    ScreenPainter Painter;

    Prompt Mode = Prompt::None;
    char InputText[256] = {};
    int InputLength = 0;
    int Quit = 0;
    int Status = 0;
    int ScreenUp = 0;  // curses has the terminal
    Clock::time_point LastTick;
    int TooSmall = 0;
    int EmptyReads = 0;  // wakes for the keyboard in a row that found no key
    int Drawn = 0;
    int Pending = 0;  // the screen has changed since it was last drawn
    Clock::time_point LastDraw;
};
