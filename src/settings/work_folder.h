// Where the program keeps the files it writes (SCRLINES.SRC, the spool
// files, exports, downloads, the trace log): its current directory. Started
// in a folder that is not the user's (its own installation folder, the
// system's folders) or in one it cannot write, it makes and uses the user's
// own folder, Documents\davorede; started elsewhere it keeps the folder it
// was started in.
#pragma once

// The name of the user's own folder inside the documents folder.
inline constexpr const char kOwnFolderName[] = "davorede";

// Whether two paths name the same folder: letters in any case, \ and / alike,
// a trailing separator aside. Empty or null paths name none.
int SameFolder(const char* a, const char* b);

// Whether the program started in current (writable or not) goes to the
// user's own folder: current is one of the count folders that are not the
// user's, or cannot be written.
int UsesOwnFolder(const char* current, const char* const* notTheUsers, int count, int currentWritable);
