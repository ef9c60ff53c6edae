// FtpClient: implementation
#include "ftpclient/ftp_client.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr int MaxFiles = 512;  // the most files one mget or mput moves

// Shared by Mget and Mput, and refilled from index 0 by each call, so the names hold only until
// the next one starts.
char FoundNames[MaxFiles][MAX_PATH];

// A remote name that would leave the current folder, or is none: skipped.
int SafeLocalName(const char* name) {
    if (!name[0] || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return 0;
    // The server supplies these names and Mget uses them as local file names, so separators and a
    // drive colon, as in "c:x", are refused.
    return std::strpbrk(name, "\\/:") == nullptr;
}

// The folder part of a pattern ("in/*.txt" gives "in/"), into out.
void PatternFolder(const char* pattern, char* out, std::size_t size) {
    const char* slash = std::strrchr(pattern, '/');
    const char* back = std::strrchr(pattern, '\\');
    if (back > slash) slash = back;
    const std::size_t n = slash ? static_cast<std::size_t>(slash - pattern + 1) : 0;
    std::snprintf(out, size, "%.*s", static_cast<int>(n), pattern);
}

// These codes mean the connection handle is of no more use, and ReportError closes it on them.
int IsLostConnection(DWORD code) {
    return code == ERROR_INTERNET_CONNECTION_ABORTED || code == ERROR_INTERNET_CONNECTION_RESET ||
           code == ERROR_FTP_DROPPED;
}
}  // namespace

FtpClient::~FtpClient() {
    // The connection was made from Net, so it is closed before it.
    if (Ftp) InternetCloseHandle(Ftp);
    if (Net) InternetCloseHandle(Net);
}

void FtpClient::Fail(const char* message) {
    std::printf("%s\n", message);
    ++FailureCount;
}

// Reports and counts the failure itself, so a caller only has to return on 0.
int FtpClient::Connected() {
    if (Ftp) return 1;
    Fail("Not connected.");
    return 0;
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
    // Read before anything else, because the printing below may change the thread's last error.
    const DWORD code = GetLastError();
    ++FailureCount;
    if (code == ERROR_INTERNET_LOGIN_FAILURE) {
        std::printf("Login failed.\n");
    } else if (IsLostConnection(code)) {
        std::printf("%s: connection closed by remote host.\n", what);
    } else if (code == ERROR_INTERNET_CANNOT_CONNECT || code == ERROR_INTERNET_NAME_NOT_RESOLVED) {
        std::printf("%s: unknown host or cannot connect (error %lu).\n", what, static_cast<unsigned long>(code));
    } else {
        std::printf("%s: failed (error %lu).\n", what, static_cast<unsigned long>(code));
    }
    // The server's own words, when it gave a reply (the missing file, the
    // refused login).
    if (code == ERROR_INTERNET_EXTENDED_ERROR || code == ERROR_INTERNET_LOGIN_FAILURE) {
        // Quiet hides ordinary replies, but the reason for a failure is shown even then, so the
        // flag is lifted for this one call and put back.
        const int quiet = Quiet;
        Quiet = 0;
        ShowServerReply();
        Quiet = quiet;
    }
    // A null Ftp ends the loops in Mget and Mput, and makes later commands fail in Connected until
    // the next Open.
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

void FtpClient::GetOne(const char* remote, const char* local) {
    const DWORD type = Binary ? FTP_TRANSFER_TYPE_BINARY : FTP_TRANSFER_TYPE_ASCII;
    // FALSE lets an existing local file be overwritten, and the reload flag asks for the server's
    // file instead of a cached copy.
    if (!FtpGetFileA(Ftp, remote, local, FALSE, FILE_ATTRIBUTE_NORMAL, type | INTERNET_FLAG_RELOAD, 0)) {
        char what[MAX_PATH + 16];
        std::snprintf(what, sizeof what, "get %s", remote);
        return ReportError(what);
    }
    std::printf("Received %s.\n", local);
}

void FtpClient::Mget(const char* pattern) {
    if (!Connected()) return;
    // The names are taken first: WinINet runs one request at a time on a
    // connection, and a listing open blocks the transfers.
    int count = 0;
    WIN32_FIND_DATAA found;
    HINTERNET find = FtpFindFirstFileA(Ftp, pattern, &found, INTERNET_FLAG_RELOAD, 0);
    if (!find) {
        const DWORD code = GetLastError();
        // These codes are all taken as "nothing matched" and counted as one failure. Other codes
        // go to ReportError, which may also drop the connection.
        if (code == 0 || code == ERROR_NO_MORE_FILES || code == ERROR_FILE_NOT_FOUND ||
            code == ERROR_INTERNET_EXTENDED_ERROR) {
            std::printf("mget %s: no such file on the server.\n", pattern);
            ++FailureCount;
            return;
        }
        return ReportError("mget");
    }
    do {
        // In a do-while loop, continue goes to the condition, so the next entry is still fetched.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (!SafeLocalName(found.cFileName)) {
            std::printf("mget: skipped the name %s\n", found.cFileName);
            continue;
        }
        if (count < MaxFiles) std::snprintf(FoundNames[count++], MAX_PATH, "%s", found.cFileName);
    } while (InternetFindNextFileA(find, &found));
    InternetCloseHandle(find);
    // Reached with 0 when the listing held only folders or refused names.
    if (count == 0) {
        std::printf("mget %s: no such file on the server.\n", pattern);
        ++FailureCount;
        return;
    }
    char folder[MAX_PATH];
    PatternFolder(pattern, folder, sizeof folder);
    // Ftp is tested before each file because GetOne doesn't check it, and a failed transfer may
    // have cleared it.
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
    // The local search signals failure with INVALID_HANDLE_VALUE, not with null as the FTP search
    // does.
    if (find == INVALID_HANDLE_VALUE) {
        std::printf("mput %s: no such local file.\n", pattern);
        ++FailureCount;
        return;
    }
    int count = 0;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (count < MaxFiles) std::snprintf(FoundNames[count++], MAX_PATH, "%s", found.cFileName);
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
            // One failed file is counted and the next is tried, unless the connection was lost.
            continue;
        }
        std::printf("Sent %s.\n", FoundNames[i]);
    }
    // The pattern matched folders only, so the loop above sent nothing.
    if (count == 0) {
        std::printf("mput %s: no such local file.\n", pattern);
        ++FailureCount;
    }
}

void FtpClient::Close() {
    // Does nothing without a connection, so main can call it at the end even after a "close"
    // command. Net stays open for another Open, until the destructor.
    if (!Ftp) return;
    InternetCloseHandle(Ftp);
    Ftp = nullptr;
    std::printf("Connection closed.\n");
}
