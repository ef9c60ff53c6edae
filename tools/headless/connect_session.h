// A headless terminal connected to a real host: the same Telnet channel,
// emulator and screen buffer as the Windows program, with the event loop of
// the sockets seam in place of the window messages.
#pragma once

#include "headless/options.h"

class HeadlessTerminal;

// Connects, sends options.Send, runs the events until the time is up (or the
// host closes, with UntilClose). 1 when the connect succeeded.
int RunConnected(const HeadlessOptions& options, HeadlessTerminal* terminal);

// Decodes the C-style escapes of text into out (at most size bytes); the
// byte count.
int DecodeEscapes(const char* text, char* out, int size);
