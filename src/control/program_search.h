// FindProgram: the file a command line's program name starts. A name without
// a folder is looked for in the running program's own folder, then in the
// folders of the system's search path; never in the working folder, where a
// host can put files by FTP (a "." or empty entry of the search path, and any
// entry that is not an absolute path, is passed over). A full path is taken
// as it is; a name with a folder that is not a full path (sub\x, ..\x, C:x)
// would be read against the working folder and is not found.
#pragma once

constexpr int ProgramPathSize = 1024;

// The file for name into out (size bytes); 0 when there is none.
// Platform forms in platform/*/program_search_*.cpp.
int FindProgram(const char* name, char* out, int size);

// The search itself, portable, with the platform's parts given.
struct ProgramSearch {
    const char* OwnFolder;   // the running program's folder; "" or null for none
    const char* SearchPath;  // the search path's folders, Separator between them
    char Separator;          // ':' on POSIX, ';' on Windows
    int WindowsNames;        // "\" and ":" name folders too, drive letters, ".exe" added to a name without
                             // an extension
    int (*IsProgramFile)(const char* path);  // an existing file that can be started
};

int FindProgramIn(const ProgramSearch& search, const char* name, char* out, int size);
