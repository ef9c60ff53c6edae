// The folder the program works in: the user's own Documents\davorede when
// it was started in its installation folder, a system folder or a folder it
// cannot write (settings/work_folder.h); the folder it was started in
// otherwise.
#pragma once

// Made the current directory at start, before anything writes a file.
// Nothing changes when the user's folder cannot be found or made.
void ChooseWorkingFolder();
