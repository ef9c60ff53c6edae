// A scratch directory that holds the settings files for the life of the
// object, so that tests never touch the user's own settings. Where the
// settings live in the registry (the Windows build, in the test prefix),
// the test program's own key is emptied before and after, so that no test
// sees what another one stored.
#pragma once

#include <string>

#include "settings/settings.h"
#include "support/scratch_dir.h"

// Removes the registry key of this program's settings (nothing where there
// is no registry).
void ClearProgramRegistryKey();

struct SettingsScratch {
    ScratchDir Dir;
    SettingsScratch() {
        SetSettingsDirectory(Dir.Path().string().c_str());
        ClearProgramRegistryKey();
    }
    ~SettingsScratch() {
        SetSettingsDirectory(nullptr);
        ClearProgramRegistryKey();
    }
    std::string IniPath() const { return (Dir.Path() / "RIZIZU.INI").string(); }
};
