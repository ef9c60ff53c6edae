// A scratch directory that holds the settings files for the life of the
// object, so that tests never touch the user's own settings.
#pragma once

#include <string>

#include "settings/settings.h"
#include "support/scratch_dir.h"

struct SettingsScratch {
    ScratchDir Dir;
    SettingsScratch() { SetSettingsDirectory(Dir.Path().string().c_str()); }
    ~SettingsScratch() { SetSettingsDirectory(nullptr); }
    std::string IniPath() const { return (Dir.Path() / "RIZIZU.INI").string(); }
};
