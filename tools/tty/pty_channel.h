// PtyChannel: the channel to a local program in a pseudo-terminal of 80 x 24
// whose TERM is wy50: what the terminal sends goes to the program's input,
// what the program writes is the host's bytes. Sends never block: bytes the
// program has not taken yet wait in a fixed queue (past it they are dropped
// with a beep), and go out when the pseudo-terminal can take them.
#pragma once

#include <sys/types.h>

#include "comms/czttcomm.h"
#include "view/cztvw.h"

class PtyChannel : public CZtTComm {
public:
    static constexpr int QueueSize = 65536;

    PtyChannel(CZtTVw* view, CZtRxHan* handler) : CZtTComm(nullptr, view, handler), Screen(view) {}
    ~PtyChannel() override;

    // Starts argv[0] (searched on the PATH) with argv in a new
    // pseudo-terminal. 0 with the reason in error when it cannot; a program
    // that cannot be run ends at once with status 127, as a shell's does.
    int Start(char* const* argv, char* error, int errorSize);

    int CheckError() override { return 0; }
    int Connect(const char*) override { return Master >= 0; }
    void Close() override;
    int IsConnected() override { return Master >= 0; }
    int Receive(char* buf, int* len) override;
    int Send(const char* buf, int len) override;
    int ConnectWithLogin(const char*, int, const char*) override { return Master >= 0; }

    int Fd() const { return Master; }
    int HasQueued() const { return Queued > 0; }
    // The pseudo-terminal is readable: at most ReadSize bytes to the
    // emulator. 0 once the program's side is closed (the program and all its
    // children have ended), then the channel is closed.
    int ReadAvailable();
    // The pseudo-terminal can take bytes: the queue goes out.
    void Flush();
    // Sends a break to the program: its terminal's interrupt character's
    // signal (the line discipline's BRKINT behaviour).
    void SendBreak();

    // The program's process and its exit: -1 while it runs (WNOHANG), else
    // the status a shell would give (128 + signal for a signal).
    pid_t Child() const { return ChildPid; }
    int PollExit();
    int ExitStatus() const { return Status; }

private:
    CZtTVw* Screen;  // not owned: the beep of a send the queue cannot take
    int Master = -1;
    pid_t ChildPid = -1;
    int Status = -1;
    int Head = 0;
    int Queued = 0;
    char Queue[QueueSize];
};
