#include "emulation/run_program.h"

#include <cstring>

void JoinProgramLine(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5,
                     char* out) {
    const char* pieces[5] = {p1, p2, p3, p4, p5};
    int n = 0;
    for (const char* piece : pieces) {
        if (!piece) continue;
        while (*piece && n < RunProgramLineMax) out[n++] = *piece++;
    }
    out[n] = 0;
}

void ProgramWord(const char* line, char* out, int size) {
    if (!out || size <= 0) return;
    int n = 0;
    const char* in = line ? line : "";
    while (*in == ' ' || *in == '\t') ++in;
    int quoted = 0;
    for (; *in && (quoted || (*in != ' ' && *in != '\t')); ++in) {
        if (*in == '"') {
            quoted = !quoted;
        } else if (n < size - 1) {
            out[n++] = *in;
        }
    }
    out[n] = 0;
}
