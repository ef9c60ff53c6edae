// The FTP transfer by script: the script "SCRFTP" the command-line FTP client
// reads as its commands, written from a request of the host or of the user,
// and the run of the client, hidden and waited for, after which the script is
// deleted (it holds the password).
//
// The host's script:  open SERVER / user / password / MODE / prompt /
//                     (cd DIR / mput NAME | mget NAME) / close / bye
// The user's script:  the same with "passive" before the mode and no "prompt".
#pragma once

class CZtTVw;

namespace Ftp {
constexpr const char* ScriptName = "SCRFTP";
constexpr const char* HostCommand = "FTP -s:SCRFTP";
constexpr const char* UserCommand = "FTP -v -i -s:SCRFTP";
constexpr int ServerSize = 100;  // at most 99 characters
constexpr int NameSize = 2000;   // the remote or local file name
constexpr int DirSize = 1000;
constexpr int ScriptSize = 4 * 1024 + NameSize + DirSize;
}  // namespace Ftp

struct FtpRequest {
    const char* Server;
    const char* User;
    const char* Password;
    const char* Mode;       // "binary" or "ascii"
    const char* FileName;   // the pattern of mput or mget
    const char* RemoteDir;  // sending: the directory to change to
    int Send;               // 1: cd and mput, 0: mget
    int UserForm;           // 1: the user's form ("passive", no "prompt")
};

// Whether text holds a carriage return or a line feed.
int HasLineBreak(const char* text);

// The script's text into out (size bytes), lines ending in LF (the file is
// written in text mode, so the platform's line ending reaches the disk), no
// line end after "bye". Returns its length, or -1 when it would not fit or
// any field holds a line break (no script then).
int BuildFtpScript(const FtpRequest& request, char* out, int size);

// RunProgram's form (control/run_program.h): what starts the client.
using ProgramRunner = int (*)(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5,
                              unsigned short showMode, int wait);

// Writes script to SCRFTP (only the current user can read it), runs
// commandLine hidden through run and waits for it, then deletes SCRFTP, also
// when the client could not be started. When the file cannot be created,
// view shows "FTP - Unable to Create Script File" (caption "FTP Error").
// Returns 1 when the client ran.
int RunFtpScript(const char* script, int length, const char* commandLine, CZtTVw* view, ProgramRunner run);

// The user's transfer (the Download / Upload dialog's OK): server and file
// name as typed, text 1 for the Text button, dir null for a download.
// An unset user shows "FTP Not Set Up!!". Returns 1 when the client ran.
int RunUserFtpTransfer(CZtTVw* view, const char* server, const char* fileName, int text, const char* dir);
