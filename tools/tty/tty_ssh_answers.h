// TtySshAnswers: davorede-tty's answers to the SSH channel's questions, asked
// on the user's own terminal line (see terminal_line.h). An unknown host key
// is shown with its type and SHA256 fingerprint and three choices, "Cancel"
// the default; passwords, the key file's passphrase and the server's prompts
// are read with echo off unless the server says a prompt may be shown. When
// the curses screen is up (a reconnect the host asked for), it is left for
// the question and drawn again after it. No answer is kept or written.
#pragma once

#include <csignal>

#include "comms/ssh_questions.h"

// What the answers do with the curses screen around a question.
class TtyScreenSwitch {
public:
    virtual ~TtyScreenSwitch() = default;
    virtual void LeaveScreen() = 0;
    virtual void BackToScreen() = 0;
};

class TtySshAnswers : public SshAsker {
public:
    // canStore: whether a key can be remembered (there is a store); stop: the
    // flag a stop signal sets, which cancels a question.
    TtySshAnswers(int canStore, const volatile std::sig_atomic_t* stop) : CanStore(canStore), Stop(stop) {}

    // The screen to leave around a question; null while it is not up.
    void SetScreen(TtyScreenSwitch* screen) { Screen = screen; }
    // 1 once a question was ended with Ctrl+C.
    int WasInterrupted() const { return Interrupted; }
    // 1 once a question was cancelled (Cancel, Ctrl+C, Ctrl+D, a signal).
    int WasCancelled() const { return Cancelled; }

    int AskHostKey(const char* host, int port, const char* type, const char* fingerprint) override;
    int AskSecret(int kind, const char* prompt, int echo, char* answer, int size) override;

private:
    int CanStore;
    const volatile std::sig_atomic_t* Stop;
    TtyScreenSwitch* Screen = nullptr;
    int Interrupted = 0;
    int Cancelled = 0;
};
