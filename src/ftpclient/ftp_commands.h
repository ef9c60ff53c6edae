// The FTP client's input: its command-line options as the system's
// command-line client has them (-s:FILE, -v, -i, a host to open) and the
// command lines it reads, each split into the command and its arguments.
// Portable: no network here.
#pragma once

enum class FtpVerb {
    None,  // an empty line
    Open,  // open HOST [PORT]
    Binary,
    Ascii,
    Prompt,   // toggles the prompting for each file of mget / mput
    Passive,  // toggles passive mode
    Cd,       // cd DIR
    Mget,     // mget PATTERN...
    Mput,     // mput PATTERN...
    Close,
    Bye,  // also "quit"
    Unknown,
};

struct FtpOptions {
    const char* Script = nullptr;  // -s:FILE; null: commands from standard input
    int Quiet = 0;                 // -v: the server's replies are not shown
    int NoPrompt = 0;              // -i: no prompting for each file
    const char* Host = nullptr;    // opened first
    const char* Port = nullptr;    // its port
};

// 1 when the arguments are understood; else out holds a one-line reason.
int ParseFtpOptions(int argc, char** argv, FtpOptions* options, char* out, int size);

constexpr int FtpMaxArgs = 8;

struct FtpLine {
    FtpVerb Verb = FtpVerb::None;
    int ArgCount = 0;
    char* Args[FtpMaxArgs] = {};  // into the line, which is split in place
};

// Splits line (its end of line removed) into the command and its blank
// separated arguments; the command's name is matched without regard to case.
void ParseFtpLine(char* line, FtpLine* out);

// Removes the CR LF or LF at the end of line.
void TrimLineEnd(char* line);

// 1 when reply (a server's reply line) is a refusal: a code of three digits
// whose first is 4 or 5. WinINet keeps the last reply it got, which after a
// lost connection is an earlier, good one.
int IsFtpRefusal(const char* reply);
