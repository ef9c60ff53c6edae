// The command line of davorede-tty:
//
//   davorede-tty [-telnet | -socket | -ssh] [-P PORT] [-l USER] [-i FILE] [-profile host|unix] HOST[:PORT]
//   davorede-tty [-profile host|unix] -e PROGRAM [ARGS...]
//   either with [-print-command CMD | -print-file FILE] [-config DIR]
//
// The connection's switches are the Windows program's (the same parser);
// the others are this front end's own.
#pragma once

#include <cstddef>

#include "control/command_line.h"

struct TtyOptions {
    StartupCommand Startup;          // the host and the connection's switches
    char* const* Program = nullptr;  // -e: the program and its arguments
    const char* PrintCommand = nullptr;
    const char* PrintFile = nullptr;
    const char* Config = nullptr;   // the settings directory instead of the per-user one
    const char* KeyFile = nullptr;  // -i: the SSH key file instead of the host's "KeyFile"
};

enum class TtyParse { Run, Help, Error };

// Fills *options from argv; on Error, error holds one line.
TtyParse ParseTtyOptions(int argc, char** argv, TtyOptions* options, char* error, std::size_t errorSize);

const char* TtyUsageText();
