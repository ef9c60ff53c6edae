// The program's current directory as a path the user can read (where the
// FTP client, started from here, puts what it fetches). Implemented per
// platform under src/platform/.
#pragma once

// The folder into out (size bytes); returns its length, 0 (and ".") when it
// cannot be had or does not fit.
int CurrentFolder(char* out, int size);
