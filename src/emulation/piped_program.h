// RunPipedProgram: starts a program without a window whose standard input is
// a pipe holding the given bytes (so that a secret it needs, the FTP
// password, never touches the disk), whose standard output is discarded and
// whose standard error comes back through a second pipe; waits for it with
// WaitForChild (control/child_wait.h), which ends it when the user stops
// waiting. Only the pipe ends are handed to the child. The input is written
// before the child starts, so the call never blocks on a child that does not
// read.
//
// Windows: the program is found in the terminal's own folder first, then on
// the PATH, never in the working folder; CreateProcessA with the pipe ends as
// the standard handles (STARTF_USESTDHANDLES). POSIX: posix_spawnp with file
// actions.
#pragma once

constexpr int PipedInputMax = 60 * 1024;  // what the pipe holds before the child reads
constexpr int PipedErrorMax = 1024;       // the part of standard error that is kept

enum PipedRunResult {
    PipedEnded = 1,       // *exitCode holds the program's status
    PipedNotStarted = 0,  // the program could not be started (or the pipes made)
    PipedStopped = -1     // the user stopped waiting, or the wait failed
};

// args: the program and its arguments, ending with a null. what names the
// run for the user while it is waited for. errorText (errorSize bytes) gets
// the first bytes the program wrote on its standard error, terminated.
int RunPipedProgram(const char* const* args, const char* input, int inputLength, const char* what,
                    int* exitCode, char* errorText, int errorSize);
