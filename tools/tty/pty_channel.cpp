#include "tty/pty_channel.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "emulation/cztrxhan.h"
#include "view/cztvw.h"

PtyChannel::~PtyChannel() {
    Close();
    if (ChildPid > 0 && Status < 0) {
        // The program is left to the hang-up its terminal's end sends it;
        // its status is collected when it has gone, else it is killed.
        for (int i = 0; i < 50 && PollExit() < 0; ++i) usleep(10000);
        if (Status < 0) {
            kill(ChildPid, SIGKILL);
            waitpid(ChildPid, nullptr, 0);
        }
    }
}

int PtyChannel::Start(char* const* argv, char* error, int errorSize) {
    struct winsize size = {};
    size.ws_row = 24;
    size.ws_col = 80;
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) {
        std::snprintf(error, static_cast<std::size_t>(errorSize), "cannot make a pseudo-terminal: %s",
                      std::strerror(errno));
        return 0;
    }
    if (pid == 0) {
        setenv("TERM", "wy50", 1);
        setenv("LINES", "24", 1);
        setenv("COLUMNS", "80", 1);
        signal(SIGPIPE, SIG_DFL);
        signal(SIGCHLD, SIG_DFL);
        execvp(argv[0], argv);
        std::fprintf(stderr, "davorede-tty: cannot run %s: %s\r\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    Master = master;
    ChildPid = pid;
    return 1;
}

void PtyChannel::Close() {
    if (Master >= 0) ::close(Master);
    Master = -1;
    Queued = 0;
}

int PtyChannel::Receive(char* buf, int* len) {
    if (Master < 0 || !buf || !len || *len <= 0) return 0;
    const ssize_t n = ::read(Master, buf, static_cast<std::size_t>(*len));
    *len = n > 0 ? static_cast<int>(n) : 0;
    return n > 0 ? 1 : 0;
}

int PtyChannel::ReadAvailable() {
    if (Master < 0) return 0;
    char block[ReadSize];
    const ssize_t n = ::read(Master, block, sizeof block);
    if (n > 0) {
        if (ReceiveHandler) ReceiveHandler->OnReceive(block, static_cast<int>(n));
        return 1;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 1;
    // EIO: every process of the program's side has closed its terminal.
    Close();
    return 0;
}

int PtyChannel::Send(const char* buf, int len) {
    if (Master < 0 || !buf || len <= 0) return 0;
    int sent = 0;
    if (Queued == 0) {
        const ssize_t n = ::write(Master, buf, static_cast<std::size_t>(len));
        if (n > 0) sent = static_cast<int>(n);
    }
    const int room = QueueSize - Queued;
    int rest = len - sent;
    if (rest > room) {
        rest = room;
        if (Screen) Screen->Beep();
    }
    for (int i = 0; i < rest; ++i) Queue[(Head + Queued + i) % QueueSize] = buf[sent + i];
    Queued += rest;
    return len;
}

void PtyChannel::Flush() {
    while (Master >= 0 && Queued > 0) {
        const int run = Head + Queued <= QueueSize ? Queued : QueueSize - Head;
        const ssize_t n = ::write(Master, Queue + Head, static_cast<std::size_t>(run));
        if (n <= 0) return;
        Head = (Head + static_cast<int>(n)) % QueueSize;
        Queued -= static_cast<int>(n);
    }
    if (Queued == 0) Head = 0;
}

void PtyChannel::SendBreak() {
    if (Master < 0) return;
    // A pseudo-terminal has no line to hold low; what a break does on a
    // line whose discipline has BRKINT is the interrupt of the foreground
    // process group.
    pid_t group = tcgetpgrp(Master);
    if (group > 0) kill(-group, SIGINT);
}

int PtyChannel::PollExit() {
    if (Status >= 0 || ChildPid <= 0) return Status;
    int raw = 0;
    const pid_t done = waitpid(ChildPid, &raw, WNOHANG);
    if (done == ChildPid) {
        if (WIFEXITED(raw))
            Status = WEXITSTATUS(raw);
        else if (WIFSIGNALED(raw))
            Status = 128 + WTERMSIG(raw);
        else
            Status = 1;
    }
    return Status;
}
