// WaitForChild on POSIX: no window to keep alive (the headless terminal), so
// a plain waitpid. A child stopped by a signal reports 128 + the signal.
#include <sys/wait.h>

#include <cerrno>

#include "control/child_wait.h"

int WaitForChild(ChildHandle child, const char* what, int endOnCancel, int* exitCode) {
    (void)what;
    (void)endOnCancel;
    int status = 0;
    while (waitpid(static_cast<pid_t>(child), &status, 0) < 0) {
        if (errno != EINTR) return ChildWaitFailed;
    }
    if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return ChildEnded;
}
