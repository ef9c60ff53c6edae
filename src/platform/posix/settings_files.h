// Files of the settings store on POSIX: where they lie, reading one whole,
// and replacing one without ever leaving it half written.
#pragma once

#include <string>

// The directory of the settings files: the one set with
// SetSettingsFilesDirectory, else $XDG_CONFIG_HOME/davorede (when that is an
// absolute path), else ~/.config/davorede. Empty when there is no home.
std::string SettingsFilesDirectory();
void SetSettingsFilesDirectory(const char* dir);

enum class ReadResult { Ok, Missing, Failed };

// The whole file into *text. Missing: there is no such file (the text is
// empty); Failed: it exists but cannot be read.
ReadResult ReadSettingsFile(const std::string& path, std::string* text);

// Makes path hold exactly text: a new file is written next to it, flushed to
// the disk and renamed over it, so that a reader sees the old file or the new
// one and a failure leaves the old one as it was. The directory is created
// (mode 0700) when it is missing. A new file gets mode 0600, a replaced one
// keeps its mode. 1 on success.
int ReplaceSettingsFile(const std::string& dir, const std::string& path, const std::string& text);
