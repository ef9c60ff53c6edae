// The program's command line:
//
//   davorede.exe [-telnet | -socket | -ssh] [-P PORT] [-l USER] [-profile host|unix] HOST[:PORT]
//
// the switches as PuTTY users know them, each also written with "/". The
// values given here are for this connection only: they win over the host's
// stored values and are not stored. A port after the host (HOST:PORT) is the
// same as -P; -l is the plain socket's login user, or the SSH account.
#pragma once

#include "settings/host_connection.h"

constexpr int StartupHostSize = 52;  // a host of at most 51 characters (a longer one is cut)
constexpr const char* StartupUsage =
    "Usage: davorede.exe [-telnet | -socket | -ssh] [-P PORT] [-l USER] [-profile host|unix] HOST[:PORT]";

struct ConnectionOverrides {
    int HasMethod = 0;
    ConnectMethod Method = ConnectMethod::Telnet;
    int HasPort = 0;
    int Port = 0;
    int HasUser = 0;
    char User[HostUserSize] = {};
    int HasProfile = 0;
    HostProfile Profile = HostProfile::HostApplication;
    int HasBackspace = 0;
    int BackspaceDel = 0;
};

struct StartupCommand {
    char Host[StartupHostSize] = {};  // empty: no connect at start
    ConnectionOverrides Overrides;
};

// Parses the argument text (everything after the program name). 1 when it is
// good; 0 with error holding what is wrong (one sentence, without the usage)
// and out left with no host.
int ParseStartupCommandLine(const char* text, StartupCommand* out, char* error, int errorSize);

// conn with the values given: the method, port, user, profile and
// Backspace. A profile given without a Backspace brings its own Backspace.
void ApplyOverrides(const ConnectionOverrides& given, HostConnection* conn);

// The host's values from the settings, read for the method given (so that a
// method given without a port brings that method's port: Telnet 23, the
// socket "Port" of "Tcp", unless the host has its own), with the values
// given applied.
void ResolveConnection(const char* host, const ConnectionOverrides& given, HostConnection* conn);
