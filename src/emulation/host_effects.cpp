// RealHostEffects: RunProgram, fopen with "w+t", the local clock and
// RunPipedProgram.
#include "emulation/host_effects.h"

#include "emulation/local_clock.h"
#include "emulation/piped_program.h"
#include "emulation/run_program.h"

namespace {
std::FILE* OpenText(const char* name) {
    // "t" is the Windows runtime's text mode (LF written as CR LF); elsewhere
    // text and binary are the same.
#ifdef _WIN32
    return std::fopen(name, "w+t");
#else
    return std::fopen(name, "w+");
#endif
}

const HostEffects Real = {&RunProgram, &OpenText, &LocalNow, &RunPipedProgram};
}  // namespace

const HostEffects* RealHostEffects() {
    return &Real;
}
