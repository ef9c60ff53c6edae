// The pole display's serial port on Windows: CreateFileA on the device name as
// it stands, exclusive, GetCommState / SetCommState at 9600 8N1 (flow control
// and time-outs as the port has them), one synchronous WriteFile, CloseHandle.
#include <windows.h>

#include "view/pole_port_platform.h"

int PlatformPoleWrite(const char* port, const char* text, int length) {
    if (!port || !port[0] || !text || length < 0) return 0;
    HANDLE handle = CreateFileA(port, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return 0;
    DCB line{};
    line.DCBlength = sizeof line;
    int ok = GetCommState(handle, &line) != 0;
    if (ok) {
        line.BaudRate = CBR_9600;
        line.ByteSize = 8;
        line.Parity = NOPARITY;
        line.StopBits = ONESTOPBIT;
        ok = SetCommState(handle, &line) != 0;
    }
    if (ok && length > 0) {
        DWORD written = 0;
        ok = WriteFile(handle, text, static_cast<DWORD>(length), &written, nullptr) != 0;
    }
    CloseHandle(handle);
    return ok;
}
