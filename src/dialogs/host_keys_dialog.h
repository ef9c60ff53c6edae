// The Host Keys dialog: the SSH host keys the program remembers (host, key
// type, SHA256 fingerprint), each removable, so that a host whose key really
// changed can be connected to again (and asked about as a new one).
#pragma once

#include <windows.h>

// Modal over owner.
void RunHostKeysDialog(HWND owner);
