// RunPipedProgram on POSIX: the input is written into a pipe before the
// child exists (it fits the pipe, so the write cannot block), then
// posix_spawnp with file actions: standard input the pipe's read end,
// standard output /dev/null, standard error a second pipe's write end, every
// other descriptor closed where the C library can say so. After
// the wait, standard error is read without blocking (a grandchild that kept
// it open cannot hold the terminal).
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>

#include "control/child_wait.h"
#include "emulation/piped_program.h"

extern char** environ;

namespace {
void CloseBoth(int* fds) {
    if (fds[0] >= 0) ::close(fds[0]);
    if (fds[1] >= 0) ::close(fds[1]);
    fds[0] = fds[1] = -1;
}

int WriteAll(int fd, const char* data, int length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, data, static_cast<std::size_t>(length));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0;
        data += n;
        length -= static_cast<int>(n);
    }
    return 1;
}

void ReadWhatIsThere(int fd, char* out, int size) {
    if (size <= 0) return;
    out[0] = 0;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    int kept = 0;
    char chunk[512];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n && kept < size - 1; ++i) out[kept++] = chunk[i];
    }
    out[kept] = 0;
}
}  // namespace

int RunPipedProgram(const char* const* args, const char* input, int inputLength, const char* what,
                    int* exitCode, char* errorText, int errorSize) {
    if (errorText && errorSize > 0) errorText[0] = 0;
    if (!args || !args[0] || inputLength < 0 || inputLength > PipedInputMax) return PipedNotStarted;
    int in[2] = {-1, -1};
    int err[2] = {-1, -1};
    if (::pipe2(in, O_CLOEXEC) != 0) return PipedNotStarted;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        CloseBoth(in);
        return PipedNotStarted;
    }
    // The pipe holds 64 KiB before anyone reads; the input is smaller.
    if (!WriteAll(in[1], input, inputLength)) {
        CloseBoth(in);
        CloseBoth(err);
        return PipedNotStarted;
    }
    ::close(in[1]);
    in[1] = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Files the terminal opened without close-on-exec (the stores, the
    // spool files, the trace log) stay with the terminal.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    pid_t pid = 0;
    const int spawned =
        posix_spawnp(&pid, args[0], &actions, nullptr, const_cast<char* const*>(args), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(err[1]);
    if (spawned != 0) {
        ::close(err[0]);
        return PipedNotStarted;
    }
    int code = 0;
    const int waited = WaitForChild(static_cast<ChildHandle>(pid), what, 1, &code);
    if (errorText) ReadWhatIsThere(err[0], errorText, errorSize);
    ::close(err[0]);
    if (waited != ChildEnded) return PipedStopped;
    // posix_spawnp reports a program it could not run as exit status 127 of
    // the child on some systems, instead of failing.
    if (code == 127 && errorText && !errorText[0]) return PipedNotStarted;
    if (exitCode) *exitCode = code;
    return PipedEnded;
}
