// What the FTP client moved, as it tells the terminal: beside its failure
// line ("ftp: ..."), the client ends its standard error with one line for
// each direction that moved a file,
//
//     ftp-done: get FILES BYTES NAME
//     ftp-done: put FILES BYTES NAME
//
// FILES and BYTES in decimal, NAME the last file moved (the rest of the
// line, so it may hold blanks). The terminal reads them to tell the user what
// arrived or went, and leaves them out of the failure's reason. Portable;
// also built into ftp.exe.
#pragma once

constexpr const char* FtpMovedPrefix = "ftp-done: ";
constexpr int FtpMovedLineSize = 400;
constexpr int FtpMovedNameSize = 300;

enum FtpMovedWay { FtpMovedGet = 0, FtpMovedPut = 1 };

struct FtpMoved {
    int Files = 0;
    unsigned long long Bytes = 0;
    char Name[FtpMovedNameSize] = {};
};

// The line for one direction into out (no line end); 0 when files is 0 (no
// line then) or it does not fit.
int FormatFtpMovedLine(FtpMovedWay way, int files, unsigned long long bytes, const char* name, char* out,
                       int size);

// The moved lines of text (length bytes, not necessarily terminated) into
// got and put (zero files for a direction without a line). A line that is
// not well formed is ignored; a name is made printable and cut to its field.
void ReadFtpMovedLines(const char* text, int length, FtpMoved* got, FtpMoved* put);

// Whether the line at line (up to its end) is a moved line.
int IsFtpMovedLine(const char* line, int length);

// What the user reads when the transfer succeeded, into out (size bytes):
// "Downloaded NAME (N bytes) to FOLDER" for one file fetched, "Downloaded K
// files (N bytes) to FOLDER" for several, "Sent NAME (N bytes)" or "Sent K
// files (N bytes)" for an upload. Empty when the client reported no file
// moved that way.
void FtpMovedMessage(FtpMovedWay way, const FtpMoved& moved, const char* folder, char* out, int size);
