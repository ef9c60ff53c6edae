#include "control/run_program.h"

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

void ProgramWord(const char* line, char* out) {
    while (*line == ' ' || *line == '\t') ++line;
    const char end = *line == '"' ? '"' : ' ';
    if (*line == '"') ++line;
    int n = 0;
    while (line[n] && line[n] != end && (end == '"' || line[n] != '\t')) {
        out[n] = line[n];
        ++n;
    }
    out[n] = 0;
}
