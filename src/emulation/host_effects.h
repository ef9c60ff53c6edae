// HostEffects: what the host-driven services do outside the screen, as a
// table of calls: start a program, create one of the exchange files, read the
// local time, run the FTP client. The emulator uses the real ones
// (RealHostEffects); the fuzz target hands it calls that do nothing, so that
// no input starts a program or fills the disk.
#pragma once

#include <cstdio>
#include <ctime>

struct HostEffects {
    // RunProgram's pieces, show mode and wait (emulation/run_program.h).
    int (*Run)(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5,
               unsigned short showMode, int wait);
    // Creates or truncates name in the current directory for text writing
    // ("w+t"); null when it cannot.
    std::FILE* (*OpenTextFile)(const char* name);
    // The local time now (LocalNow in emulation/local_clock.h).
    void (*Now)(std::tm* out);
    // RunPipedProgram (emulation/piped_program.h): the FTP client, its script
    // through a pipe.
    int (*RunPiped)(const char* const* args, const char* input, int inputLength, const char* what,
                    int* exitCode, char* errorText, int errorSize);
};

const HostEffects* RealHostEffects();

// The show mode of a program started with a normal window (SW_SHOWNORMAL).
constexpr unsigned short ShowNormal = 1;
