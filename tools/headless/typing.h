// The headless terminal's keyboard after the input or the connect: the
// connection values the options give, the typed text of --type and the
// pasted file of --paste, sent as the window's keyboard and Paste send them.
#pragma once

#include "control/command_line.h"
#include "headless/options.h"

class CZtTCtl;

// The host's values with the options' --method, --port, --user, --profile
// and --backspace (and the port of HOST:PORT) over them; *host gets the
// host without its port (HostSize bytes).
constexpr int HeadlessHostSize = 100;
void ResolveHeadlessConnection(const HeadlessOptions& options, const char* given, char* host,
                               HostConnection* conn);

// --keys, --type and --paste, in that order, through the controller.
// 0 when the paste file cannot be read (the message is on standard error).
int PressTypeAndPaste(const HeadlessOptions& options, CZtTCtl* controller);
