// What the Setup Local Printers dialog reads and stores: implementation
#include "settings/printer_settings.h"

#include <cstdio>
#include <cstring>

#include "settings/settings.h"

namespace {
// Reads and stores printer names under numbered keys of one section, with KeyFor rejecting numbers
// outside 1 to PrinterSlots before the settings are touched.
constexpr const char* Section = "Printers";

bool KeyFor(int n, char* key, unsigned size) {
    if (n < 1 || n > PrinterSlots) return false;
    std::snprintf(key, size, "Printer%d", n);
    return true;
}
}  // namespace

void ReadStoredPrinter(int n, char* out) {
    out[0] = 0;
    char key[16];
    if (!KeyFor(n, key, sizeof key)) return;
    ReadSetting(key, "NULL", Section, SettingsBaseName, out, PrinterNameSize);
}

int StorePrinter(int n, const char* name) {
    char key[16];
    // The longest name accepted has 99 characters, which with its terminator fills the read
    // buffer.
    if (!name || !KeyFor(n, key, sizeof key) || std::strlen(name) >= PrinterNameSize) return 0;
    return WriteSetting(key, Section, SettingsBaseName, name);
}
