// The default printer's name in the profile's device value. The value, in
// section "windows", is "name,driver,port": the name is the text before the
// first comma.
#pragma once

// The name in device into out (size bytes): 1 when there is one that fits;
// 0 for an empty or missing name, or one too long for out (a name cut short
// would name another printer or none).
int PrinterNameFromDevice(const char* device, char* out, int size);
