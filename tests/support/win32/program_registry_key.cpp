#include <windows.h>

#include <string>

#include "support/settings_scratch.h"

// HKEY_CURRENT_USER\SOFTWARE\<program key name> and everything under it.
void ClearProgramRegistryKey() {
    char name[MAX_PATH] = {};
    ProgramKeyName(name, sizeof name);
    if (!name[0]) return;  // never the whole SOFTWARE key
    const std::string key = std::string("SOFTWARE\\") + name;
    RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
}
