// RunProgram on POSIX: the joined line split into words as Windows splits a
// command line (blanks separate, double quotes group, \" is a quote), then
// posix_spawn of the file FindProgram gives for the first word, with the
// words as arguments. No shell.
#include <spawn.h>

#include "control/child_wait.h"
#include "control/program_search.h"
#include "emulation/run_program.h"

extern char** environ;

namespace {
// Splits line in place into at most max words; returns the count.
int SplitWords(char* line, char** words, int max) {
    int count = 0;
    char* in = line;
    while (*in && count < max) {
        while (*in == ' ' || *in == '\t') ++in;
        if (!*in) break;
        char* out = in;
        words[count++] = out;
        int quoted = 0;
        while (*in && (quoted || (*in != ' ' && *in != '\t'))) {
            if (in[0] == '\\' && in[1] == '"') {
                *out++ = '"';
                in += 2;
            } else if (*in == '"') {
                quoted = !quoted;
                ++in;
            } else {
                *out++ = *in++;
            }
        }
        if (*in) ++in;
        *out = 0;
    }
    return count;
}
}  // namespace

int RunProgram(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5,
               unsigned short showMode, int wait) {
    (void)showMode;
    char line[RunProgramLineMax + 1];
    JoinProgramLine(p1, p2, p3, p4, p5, line);
    char* words[RunProgramLineMax / 2 + 2];
    const int count = SplitWords(line, words, RunProgramLineMax / 2 + 1);
    if (count == 0) return 0;
    words[count] = nullptr;
    char path[ProgramPathSize];
    if (!FindProgram(words[0], path, sizeof path)) return 0;
    pid_t pid = 0;
    if (posix_spawn(&pid, path, nullptr, nullptr, words, environ) != 0) return 0;
    if (!wait) return 1;
    // A program that the system could not run exits with 127 from the child.
    int code = 0;
    return WaitForChild(static_cast<ChildHandle>(pid), words[0], 0, &code) != ChildWaitFailed ? 1 : 0;
}
