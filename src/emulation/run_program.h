// RunProgram: starts another program from up to five command-line pieces,
// joined with nothing between them and cut to 255 characters; the first word
// names the program, found by FindProgram (control/program_search.h): in the
// program's own folder or the system's search path, never in the working
// folder. showMode is the new program's window show mode (SW_ values; ignored
// where programs have no windows). With wait set it blocks until the program
// has ended.
//
// Returns non-zero when the program was started (after a wait: the wait's
// success), 0 when it could not be started; nothing is reported to the user.
// Windows starts it with CreateProcessA, the file found given as the
// application name (so that CreateProcessA searches nothing); POSIX splits the
// line into words by the Windows rules (blanks, double quotes) and spawns the
// file found directly, with no shell.
#pragma once

constexpr int RunProgramLineMax = 255;

int RunProgram(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5,
               unsigned short showMode, int wait);

// The joined, cut command line into out (RunProgramLineMax + 1 bytes).
void JoinProgramLine(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5,
                     char* out);

// The first word of a command line as Windows reads it (blanks and tabs end
// it, double quotes group and are dropped) into out (size bytes).
void ProgramWord(const char* line, char* out, int size);
