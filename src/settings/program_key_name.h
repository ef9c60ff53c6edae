// The program key name: the middle part of the registry path of the
// settings, "SOFTWARE\<program key name>\<section>".
#pragma once

#include <cstddef>

// The longest program key name kept.
constexpr std::size_t ProgramKeyNameMax = 255;

// The name used when the command line names no program.
constexpr const char* FallbackProgramKeyName = "DAVOREDE.EXE";

// The file name of the program as the command line gives it: the first word
// (up to the first blank, or the whole quoted path when the line starts with
// a quote), then what follows its last "\", "/" or ":". Whatever follows the
// program (a host name, more blanks) does not change it, so the program finds
// the same settings however it was started. At most ProgramKeyNameMax
// characters; FallbackProgramKeyName when the line names nothing. The result
// goes into out, cut to size - 1 characters and terminated.
void ProgramKeyNameFromCommandLine(const char* commandLine, char* out, std::size_t size);
