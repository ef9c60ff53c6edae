// The Connection Type dialog, asked at start when the connection method is
// not set yet: Telnet (checked at first) or a plain socket, stored as
// "telnet" or "socket" in "Method" of "Tcp".
#pragma once

#include <windows.h>

void AskConnectionType(HWND owner);
