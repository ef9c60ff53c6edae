// FtpClient: implementation
#include "ftpclient/ftp_client.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "emulation/ftp_moved.h"
#include "emulation/one_line_text.h"
#include "emulation/transfer_names.h"
#include "ftpclient/ftp_commands.h"

namespace {
constexpr int MaxFiles = 512;  // the most files one mget or mput moves

char FoundNames[MaxFiles][MAX_PATH];
unsigned long long FoundSizes[MaxFiles];  // mput: each local file's length

// The folder part of a pattern ("in/*.txt" gives "in/"), into out.
void PatternFolder(const char* pattern, char* out, std::size_t size) {
    const char* slash = std::strrchr(pattern, '/');
    const char* back = std::strrchr(pattern, '\\');
    if (back > slash) slash = back;
    const std::size_t n = slash ? static_cast<std::size_t>(slash - pattern + 1) : 0;
    std::snprintf(out, size, "%.*s", static_cast<int>(n), pattern);
}

// A connection the server has lost: closed, reset, dropped, or left with a
// transfer that never ended (12110, what WinINet says to every later call
// once the server died during a transfer).
int IsLostConnection(DWORD code) {
    return code == ERROR_INTERNET_CONNECTION_ABORTED || code == ERROR_INTERNET_CONNECTION_RESET ||
           code == ERROR_FTP_DROPPED || code == ERROR_FTP_TRANSFER_IN_PROGRESS;
}

// The user's words for a WinINet error.
const char* ErrorWords(DWORD code) {
    switch (code) {
        case ERROR_INTERNET_LOGIN_FAILURE:
            return "the server refused the login";
        case ERROR_INTERNET_TIMEOUT:
            return "the server did not answer in time";
        case ERROR_INTERNET_NAME_NOT_RESOLVED:
            return "the server's name is unknown";
        case ERROR_INTERNET_CANNOT_CONNECT:
            return "the server cannot be reached";
        case ERROR_INTERNET_EXTENDED_ERROR:
            return "the server refused it";
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            return "the local file cannot be written";
        default:
            return IsLostConnection(code) ? "the connection to the server was lost" : nullptr;
    }
}
}  // namespace

void FtpClient::Moved::Add(const char* name, unsigned long long bytes) {
    ++Files;
    Bytes += bytes;
    std::snprintf(LastName, sizeof LastName, "%s", name);
}

void FtpClient::WriteMovedLines(std::FILE* out) const {
    char line[FtpMovedLineSize];
    if (FormatFtpMovedLine(FtpMovedGet, Got.Files, Got.Bytes, Got.LastName, line, sizeof line))
        std::fprintf(out, "%s\n", line);
    if (FormatFtpMovedLine(FtpMovedPut, Put.Files, Put.Bytes, Put.LastName, line, sizeof line))
        std::fprintf(out, "%s\n", line);
}

FtpClient::~FtpClient() {
    // The connection was made from Net, so it is closed before it.
    if (Ftp) InternetCloseHandle(Ftp);
    if (Net) InternetCloseHandle(Net);
}

void FtpClient::Failed(const char* format, ...) {
    char line[sizeof FirstFailure];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::printf("%s\n", line);
    if (!FailureCount) std::snprintf(FirstFailure, sizeof FirstFailure, "%s", line);
    ++FailureCount;
}

void FtpClient::Fail(const char* message) {
    Failed("%s", message);
}

// Reports and counts the failure itself, so a caller only has to return on 0.
int FtpClient::Connected() {
    if (Ftp) return 1;
    Fail("Not connected.");
    return 0;
}

int FtpClient::LastReply(char* out, int size) {
    DWORD code = 0;
    char text[1024];
    DWORD length = sizeof text;
    out[0] = 0;
    if (!InternetGetLastResponseInfoA(&code, text, &length) || length == 0) return 0;
    if (length >= sizeof text) length = sizeof text - 1;
    return OneLineText(text, static_cast<int>(length), out, size);
}

void FtpClient::ShowServerReply() {
    if (Quiet) return;
    DWORD code = 0;
    char text[1024];
    // Goes in as the room in text and comes back as the length of the reply, which is where the
    // terminator is put.
    DWORD size = sizeof text;
    if (InternetGetLastResponseInfoA(&code, text, &size) && size > 0) {
        text[size < sizeof text ? size : sizeof text - 1] = 0;
        std::fputs(text, stdout);
        if (text[std::strlen(text) - 1] != '\n') std::fputc('\n', stdout);
    }
}

void FtpClient::ReportError(const char* what) {
    const DWORD code = GetLastError();
    // The server's own words when it refused (the login, the missing file,
    // the full disk), else the error's; a good reply kept from before a lost
    // connection is no reason.
    char reply[300] = {};
    if (code == ERROR_INTERNET_EXTENDED_ERROR || code == ERROR_INTERNET_LOGIN_FAILURE) {
        LastReply(reply, sizeof reply);
        if (!IsFtpRefusal(reply)) reply[0] = 0;
    }
    const char* words = ErrorWords(code);
    if (code == ERROR_INTERNET_EXTENDED_ERROR && !reply[0]) words = "the server gave no answer";
    if (code == ERROR_INTERNET_LOGIN_FAILURE) {
        Failed("Login failed: %s", reply[0] ? reply : words);
    } else if (reply[0]) {
        Failed("%s: %s", what, reply);
    } else if (words) {
        Failed("%s: %s (error %lu).", what, words, static_cast<unsigned long>(code));
    } else {
        Failed("%s: failed (error %lu).", what, static_cast<unsigned long>(code));
    }
    if (IsLostConnection(code) && Ftp) {
        InternetCloseHandle(Ftp);
        Ftp = nullptr;
    }
}

void FtpClient::Open(const char* host, int port, const char* user, const char* password) {
    // A second open replaces the first connection, while Net is made once and kept for later ones.
    if (Ftp) Close();
    if (!Net) Net = InternetOpenA("davorede ftp", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    if (!Net) return ReportError("open");
    Ftp = InternetConnectA(Net, host, static_cast<INTERNET_PORT>(port), user, password, INTERNET_SERVICE_FTP,
                           INTERNET_FLAG_PASSIVE, 0);
    if (!Ftp) return ReportError("open");
    std::printf("Connected to %s.\n", host);
    ShowServerReply();
    std::printf("User %s logged in.\n", user);
}

void FtpClient::SetBinary(int on) {
    Binary = on;
    std::printf("%s\n", on ? "Type set to I (binary)." : "Type set to A (ascii).");
}

void FtpClient::TogglePrompt() {
    Prompting = !Prompting;
    std::printf("Interactive mode %s.\n", Prompting ? "On" : "Off");
}

// The connection is always passive (WinINet fixes it when it connects), as
// firewalls between the shop and the host need.
void FtpClient::Passive() {
    std::printf("Passive mode On.\n");
}

void FtpClient::Cd(const char* dir) {
    if (!Connected()) return;
    if (!FtpSetCurrentDirectoryA(Ftp, dir)) return ReportError("cd");
    ShowServerReply();
}

// The file comes into a new temporary file of the working folder and takes
// the local name only when it is complete: a failed transfer leaves the
// earlier local file as it was. Nothing is kept in WinINet's cache.
void FtpClient::GetOne(const char* remote, const char* local) {
    char what[MAX_PATH + 16];
    std::snprintf(what, sizeof what, "get %s", remote);
    char temporary[MAX_PATH];
    if (!GetTempFileNameA(".", "ftp", 0, temporary)) return ReportError(what);
    const DWORD type = Binary ? FTP_TRANSFER_TYPE_BINARY : FTP_TRANSFER_TYPE_ASCII;
    if (!FtpGetFileA(Ftp, remote, temporary, FALSE, FILE_ATTRIBUTE_NORMAL,
                     type | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0)) {
        const DWORD code = GetLastError();
        DeleteFileA(temporary);
        SetLastError(code);
        return ReportError(what);
    }
    if (!MoveFileExA(temporary, local, MOVEFILE_REPLACE_EXISTING)) {
        const DWORD code = GetLastError();
        DeleteFileA(temporary);
        SetLastError(code);
        return ReportError(what);
    }
    WIN32_FILE_ATTRIBUTE_DATA data;
    unsigned long long bytes = 0;
    if (GetFileAttributesExA(local, GetFileExInfoStandard, &data))
        bytes = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    Got.Add(local, bytes);
    std::printf("Received %s.\n", local);
}

// A name the listing did not show: a plain name is asked for all the same,
// so that the server says in its own words why it has no such file (a
// listing of a missing name is often only an empty one).
void FtpClient::NotListed(const char* pattern) {
    const char* local = LastPathPart(pattern);
    if (!HasWildcard(pattern) && WritableLocalName(local)) return GetOne(pattern, local);
    Failed("mget %s: no such file on the server.", pattern);
}

void FtpClient::Mget(const char* pattern) {
    if (!Connected()) return;
    // The names are taken first: WinINet runs one request at a time on a
    // connection, and a listing open blocks the transfers.
    int count = 0;
    WIN32_FIND_DATAA found;
    HINTERNET find =
        FtpFindFirstFileA(Ftp, pattern, &found, INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0);
    if (!find) {
        const DWORD code = GetLastError();
        if (code == 0 || code == ERROR_NO_MORE_FILES || code == ERROR_FILE_NOT_FOUND ||
            code == ERROR_INTERNET_EXTENDED_ERROR) {
            // The server's own words when it refused the listing ("550 No
            // such file"); a good reply ("226" after an empty listing) is
            // none.
            char reply[300];
            LastReply(reply, sizeof reply);
            if (IsFtpRefusal(reply))
                Failed("mget %s: %s", pattern, reply);
            else
                NotListed(pattern);
            return;
        }
        return ReportError("mget");
    }
    int skipped = 0;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        found.cFileName[MAX_PATH - 1] = 0;
        // A name with a path, a device, or one of the terminal's own files
        // is never written.
        if (!WritableLocalName(found.cFileName)) {
            char shown[80];
            OneLineText(found.cFileName, static_cast<int>(std::strlen(found.cFileName)), shown, sizeof shown);
            std::printf("mget: skipped the name %s\n", shown);
            ++skipped;
            continue;
        }
        if (count < MaxFiles) std::snprintf(FoundNames[count++], MAX_PATH, "%s", found.cFileName);
    } while (InternetFindNextFileA(find, &found));
    InternetCloseHandle(find);
    if (count == 0) {
        if (skipped)
            Failed("mget %s: the server offered only names that are not written here.", pattern);
        else
            NotListed(pattern);
        return;
    }
    char folder[MAX_PATH];
    PatternFolder(pattern, folder, sizeof folder);
    for (int i = 0; i < count && Ftp; ++i) {
        char remote[2 * MAX_PATH];
        std::snprintf(remote, sizeof remote, "%s%s", folder, FoundNames[i]);
        GetOne(remote, FoundNames[i]);
    }
}

void FtpClient::Mput(const char* pattern) {
    if (!Connected()) return;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA(pattern, &found);
    if (find == INVALID_HANDLE_VALUE) {
        Failed("mput %s: no such local file.", pattern);
        return;
    }
    int count = 0;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (IsReservedDeviceName(found.cFileName)) continue;
        if (count < MaxFiles) {
            FoundSizes[count] =
                (static_cast<unsigned long long>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
            std::snprintf(FoundNames[count++], MAX_PATH, "%s", found.cFileName);
        }
    } while (FindNextFileA(find, &found));
    FindClose(find);
    char folder[MAX_PATH];
    PatternFolder(pattern, folder, sizeof folder);
    const DWORD type = Binary ? FTP_TRANSFER_TYPE_BINARY : FTP_TRANSFER_TYPE_ASCII;
    for (int i = 0; i < count && Ftp; ++i) {
        char local[2 * MAX_PATH];
        std::snprintf(local, sizeof local, "%s%s", folder, FoundNames[i]);
        if (!FtpPutFileA(Ftp, local, FoundNames[i], type | INTERNET_FLAG_RELOAD, 0)) {
            char what[2 * MAX_PATH + 16];
            std::snprintf(what, sizeof what, "put %s", local);
            ReportError(what);
            continue;
        }
        Put.Add(FoundNames[i], FoundSizes[i]);
        std::printf("Sent %s.\n", FoundNames[i]);
    }
    if (count == 0) Failed("mput %s: no such local file.", pattern);
}

void FtpClient::Close() {
    // Does nothing without a connection, so main can call it at the end even after a "close"
    // command. Net stays open for another Open, until the destructor.
    if (!Ftp) return;
    InternetCloseHandle(Ftp);
    Ftp = nullptr;
    std::printf("Connection closed.\n");
}
