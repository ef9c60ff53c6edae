// RunProgram: starts another program from up to five command-line pieces,
// joined with nothing between them and cut to 255 characters; the first word
// names the program, found where the system looks for programs. showMode is
// the new program's window show mode (SW_ values; ignored where programs have
// no windows). With wait set it blocks until the program has ended.
//
// Returns non-zero when the program was started (after a wait: the wait's
// success), 0 when it could not be started; nothing is reported to the user.
// Windows starts it with CreateProcessA; POSIX splits the line into words by
// the Windows rules (blanks, double quotes) and spawns it directly, with no
// shell.
#pragma once

constexpr int RunProgramLineMax = 255;

int RunProgram(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5,
               unsigned short showMode, int wait);

// The joined, cut command line into out (RunProgramLineMax + 1 bytes).
void JoinProgramLine(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5,
                     char* out);

// The program's name in a joined line into out (as many bytes as line): its
// first word, the text between double quotes when it starts with one.
void ProgramWord(const char* line, char* out);
