// FtpClient: one FTP connection through WinINet and the commands the FTP
// script uses on it. Each command reports what it did on standard output in
// the manner of the system's command-line client, and a failed command is
// counted: the program's exit code tells whether any failed, and the first
// failure's line (with the server's reply where it gave one) is kept for the
// program to report. The password is never shown.
#pragma once

#include <windows.h>

#include <wininet.h>

#include <cstdio>

class FtpClient {
public:
    explicit FtpClient(int quiet) : Quiet(quiet) {}
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // Connects and logs in (WinINet does both at once), in passive mode.
    void Open(const char* host, int port, const char* user, const char* password);
    void SetBinary(int on);
    void TogglePrompt();
    void Passive();
    void Cd(const char* dir);
    void Mget(const char* pattern);
    void Mput(const char* pattern);
    void Close();

    // A command the client does not know, or one that is missing its argument.
    void Fail(const char* message);
    int Failures() const { return FailureCount; }
    // The line of the first failure ("" when none failed).
    const char* FirstFailureLine() const { return FirstFailure; }
    // What the transfers moved, as the terminal reads it on standard error
    // (see ftp_commands.h): one "ftp-done: get ..." and one "ftp-done: put
    // ..." line, each only when a file went that way.
    void WriteMovedLines(std::FILE* out) const;

private:
    int Connected();
    // Reports the failed WinINet call what (the error and the server's last
    // reply), counts it, and drops a connection the server has lost.
    void ReportError(const char* what);
    // Prints a failure, counts it and keeps the first one's line.
    void Failed(const char* format, ...);
    // The server's last reply as one printable line into out; its length.
    int LastReply(char* out, int size);
    void ShowServerReply();
    void GetOne(const char* remote, const char* local);
    void NotListed(const char* pattern);

    // The files of one direction that arrived whole, their bytes, and the
    // last one's name.
    struct Moved {
        int Files = 0;
        unsigned long long Bytes = 0;
        char LastName[MAX_PATH] = {};
        void Add(const char* name, unsigned long long bytes);
    };

    HINTERNET Net = nullptr;
    HINTERNET Ftp = nullptr;
    int Quiet = 0;
    int Binary = 0;  // ascii until "binary", as the system client starts
    int Prompting = 1;
    int FailureCount = 0;
    char FirstFailure[512] = {};
    Moved Got;
    Moved Put;
};
