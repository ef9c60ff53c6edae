// The FTP transfer by script: implementation
#include "emulation/ftp_transfer.h"

#include <cstdio>
#include <cstring>

#include "emulation/current_folder.h"
#include "emulation/ftp_moved.h"
#include "emulation/one_line_text.h"
#include "emulation/piped_program.h"
#include "emulation/transfer_names.h"
#include "settings/ftp_account.h"
#include "view/cztvw.h"

const char* const FtpHostArgs[] = {Ftp::Client, nullptr};
const char* const FtpUserArgs[] = {Ftp::Client, "-v", "-i", nullptr};

namespace {
constexpr unsigned ExclamationType = 0x30;  // exclamation icon, OK button
constexpr unsigned InformationType = 0x40;  // information icon, OK button
constexpr const char* Caption = "FTP Error";
constexpr const char* ResultCaption = "FTP Transfer";
constexpr int FolderSize = 1024;

// Appends text to out at *at; 0 when it does not fit.
int Put(char* out, int size, int* at, const char* text) {
    const int n = static_cast<int>(std::strlen(text));
    if (*at + n >= size) return 0;
    std::memcpy(out + *at, text, static_cast<std::size_t>(n));
    *at += n;
    out[*at] = 0;
    return 1;
}

int PutLine(char* out, int size, int* at, const char* first, const char* second = "") {
    return Put(out, size, at, first) && Put(out, size, at, second) && Put(out, size, at, "\n");
}

// Copies text cut to the field (size bytes with the NUL).
void CopyField(char* out, int size, const char* text) {
    std::snprintf(out, static_cast<std::size_t>(size), "%s", text ? text : "");
}

void ShowFailure(CZtTVw* view, const char* reason) {
    if (!view) return;
    char message[Ftp::MessageSize + 32];
    std::snprintf(message, sizeof message, "FTP transfer failed: %s", reason);
    view->ShowMessage(message, Caption, ExclamationType);
}
}  // namespace

int HasLineBreak(const char* text) {
    return text && (std::strchr(text, '\r') || std::strchr(text, '\n')) ? 1 : 0;
}

int BuildFtpScript(const FtpRequest& r, char* out, int size) {
    const char* fields[] = {r.Server, r.User, r.Password, r.Mode, r.FileName, r.RemoteDir};
    for (const char* field : fields) {
        if (HasLineBreak(field)) return -1;
    }
    if (size <= 0) return -1;
    out[0] = 0;
    int at = 0;
    int ok = PutLine(out, size, &at, "open ", r.Server ? r.Server : "") &&
             PutLine(out, size, &at, r.User ? r.User : "") &&
             PutLine(out, size, &at, r.Password ? r.Password : "");
    if (r.UserForm) ok = ok && PutLine(out, size, &at, "passive");
    ok = ok && PutLine(out, size, &at, r.Mode ? r.Mode : "binary");
    if (!r.UserForm) ok = ok && PutLine(out, size, &at, "prompt");
    if (r.Send) {
        ok = ok && PutLine(out, size, &at, "cd ", r.RemoteDir ? r.RemoteDir : "") &&
             PutLine(out, size, &at, "mput ", r.FileName ? r.FileName : "");
    } else {
        ok = ok && PutLine(out, size, &at, "mget ", r.FileName ? r.FileName : "");
    }
    ok = ok && PutLine(out, size, &at, "close") && Put(out, size, &at, "bye");
    return ok ? at : -1;
}

void FtpFailureText(const char* errorText, int exitCode, char* out, int size) {
    if (size <= 0) return;
    // The text without the lines of what moved, which the client writes
    // after its failure line.
    char kept[PipedErrorMax];
    int at = 0;
    for (const char* p = errorText ? errorText : ""; *p;) {
        const char* e = p;
        while (*e && *e != '\n') ++e;
        const int n = static_cast<int>(e - p);
        if (!IsFtpMovedLine(p, n) && at + n + 1 < static_cast<int>(sizeof kept)) {
            std::memcpy(kept + at, p, static_cast<std::size_t>(n));
            at += n;
            kept[at++] = '\n';
        }
        p = *e ? e + 1 : e;
    }
    char line[Ftp::MessageSize];
    OneLineText(kept, at, line, sizeof line);
    const char* reason = std::strncmp(line, "ftp: ", 5) == 0 ? line + 5 : line;
    char status[64];
    if (!reason[0]) {
        std::snprintf(status, sizeof status, "the FTP client ended with status %d", exitCode);
        reason = status;
    }
    // Cut by the same rules, so that no blank ends a cut text.
    OneLineText(reason, static_cast<int>(std::strlen(reason)), out, size);
}

int CheckFtpLocalName(const char* fileName, FtpLocalUse use, CZtTVw* view) {
    const char* name = fileName ? fileName : "";
    // The client reads each blank-separated word of the host's name as a
    // pattern of its own, so each word is judged; the user's upload is one
    // path as typed.
    char word[Ftp::NameSize];
    const char* local = word;
    int allowed = 1;
    if (use == FtpLocalUse::UserSend) {
        local = LastPathPart(name);
        allowed = PlainLocalName(local);
    } else {
        const char* p = name;
        int words = 0;
        while (allowed) {
            while (*p == ' ' || *p == '\t') ++p;
            if (!*p) break;
            int n = 0;
            while (p[n] && p[n] != ' ' && p[n] != '\t') ++n;
            std::snprintf(word, sizeof word, "%.*s", n, p);
            p += n;
            ++words;
            const char* part = use == FtpLocalUse::Fetch ? LastPathPart(word) : word;
            allowed = use == FtpLocalUse::Fetch ? HasWildcard(part) || WritableLocalName(part)
                                                : PlainLocalName(part);
            if (!allowed) local = part;
        }
        if (words == 0) {
            allowed = 0;
            local = "";
        }
    }
    if (allowed) return 1;
    if (view) {
        // The name as the user can read it: host text, so cut and printable.
        char shown[64];
        OneLineText(local, static_cast<int>(std::strlen(local)), shown, sizeof shown);
        char message[Ftp::MessageSize + 32];
        const char* why = use == FtpLocalUse::Fetch      ? "cannot be written in the working folder"
                          : use == FtpLocalUse::HostSend ? "is not a file of the working folder"
                                                         : "is not a file name";
        std::snprintf(message, sizeof message, "FTP transfer refused: \"%s\" %s", shown, why);
        view->ShowMessage(message, Caption, ExclamationType);
    }
    return 0;
}

int RunFtpScript(const char* script, int length, const char* const* args, CZtTVw* view, PipedRunner run,
                 FtpMoved* got, FtpMoved* put) {
    if (!run) return 0;
    int code = 0;
    char errorText[PipedErrorMax];
    errorText[0] = 0;
    const int result = run(args, script, length, "the FTP transfer", &code, errorText, sizeof errorText);
    errorText[sizeof errorText - 1] = 0;
    if (result == PipedStopped) return 0;
    if (result != PipedEnded) {
        ShowFailure(view, "the FTP client could not be started");
        return 0;
    }
    if (code == 0) {
        FtpMoved gotHere, putHere;
        ReadFtpMovedLines(errorText, static_cast<int>(std::strlen(errorText)), &gotHere, &putHere);
        if (got) *got = gotHere;
        if (put) *put = putHere;
        return 1;
    }
    char reason[Ftp::MessageSize];
    FtpFailureText(errorText, code, reason, sizeof reason);
    ShowFailure(view, reason);
    return 0;
}

void FtpUserResultText(int send, const FtpMoved& got, const FtpMoved& put, const char* folder, char* out,
                       int size) {
    if (size <= 0) return;
    FtpMovedMessage(send ? FtpMovedPut : FtpMovedGet, send ? put : got, folder, out, size);
    if (!out[0])
        std::snprintf(out, static_cast<std::size_t>(size),
                      "The FTP transfer ended; the FTP client did not say what it moved.");
}

int RunUserFtpTransfer(CZtTVw* view, const char* server, const char* fileName, int text, const char* dir,
                       PipedRunner run) {
    char host[Ftp::ServerSize];
    char name[Ftp::DirSize];
    char directory[Ftp::DirSize];
    CopyField(host, sizeof host, server);
    CopyField(name, sizeof name, fileName);
    CopyField(directory, sizeof directory, dir);
    char user[FtpAccount::FieldSize];
    ReadFtpUser(host, user, sizeof user);
    if (!user[0]) {
        if (view) view->ShowMessage("FTP Not Set Up!!", Caption, ExclamationType);
        return 0;
    }
    if (!CheckFtpLocalName(name, dir ? FtpLocalUse::UserSend : FtpLocalUse::Fetch, view)) return 0;
    char password[FtpAccount::FieldSize];
    ReadFtpPassword(host, password, sizeof password);
    const char* mode = text ? "ascii" : "binary";
    const FtpRequest request = {host, user, password, mode, name, directory, dir ? 1 : 0, 1};
    static char script[Ftp::ScriptSize];
    const int length = BuildFtpScript(request, script, sizeof script);
    std::memset(password, 0, sizeof password);
    // A typed field cannot hold a line break; the check stays for safety.
    if (length < 0) return 0;
    FtpMoved got, put;
    const int ok = RunFtpScript(script, length, FtpUserArgs, view, run ? run : &RunPipedProgram, &got, &put);
    std::memset(script, 0, sizeof script);
    if (ok && view) {
        char folder[FolderSize];
        CurrentFolder(folder, sizeof folder);
        char message[Ftp::MessageSize + FolderSize];
        FtpUserResultText(dir ? 1 : 0, got, put, folder, message, sizeof message);
        view->ShowMessage(message, ResultCaption, InformationType);
    }
    return ok;
}

void RemoveStaleFtpScript() {
    std::remove(Ftp::ScriptName);
}
