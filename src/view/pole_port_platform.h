// The pole display's side of the platform seam: one text to one serial port.
// Windows opens the device name as it stands (CreateFileA, exclusive, then
// GetCommState / SetCommState); POSIX maps "com1" and "com2" to /dev/ttyS0 and
// /dev/ttyS1 and takes any other name as a path as it stands, with the same
// line settings through termios.
#pragma once

// Opens port, sets 9600 8N1, writes length bytes in one synchronous write and
// closes it. 1 when the bytes were handed to the port, 0 on any failure.
int PlatformPoleWrite(const char* port, const char* text, int length);
