// The default printer's name in the profile's device value: implementation
#include "printing/printer_device.h"

#include <cstring>

// Copies the text before the first comma, or all of it without one. "Lp1,drv,port" gives length 3
// and needs a size of at least 4.
int PrinterNameFromDevice(const char* device, char* out, int size) {
    if (!out || size <= 0) return 0;
    out[0] = 0;
    if (!device) return 0;
    const char* comma = std::strchr(device, ',');
    const std::size_t length = comma ? static_cast<std::size_t>(comma - device) : std::strlen(device);
    if (length == 0 || length >= static_cast<std::size_t>(size)) return 0;
    std::memcpy(out, device, length);
    out[length] = 0;
    return 1;
}
