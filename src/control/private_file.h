// A new text file that only the current user can read or write: for the FTP
// script, which holds a password. A file of that name is removed first, so
// that the new one never takes over an older file's permissions. POSIX: mode
// 0600, created exclusively; Windows: a protected access list that grants
// the current user alone.
#pragma once

#include <cstdio>

// Opened for writing in text mode, or null when it could not be created.
std::FILE* CreatePrivateTextFile(const char* name);
