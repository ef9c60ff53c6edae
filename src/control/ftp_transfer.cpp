// The FTP transfer by script: implementation
#include "control/ftp_transfer.h"

#include <cstdio>
#include <cstring>

#include "control/private_file.h"
#include "control/run_program.h"
#include "settings/ftp_account.h"
#include "view/cztvw.h"

namespace {
constexpr unsigned short Hidden = 0;        // SW_HIDE
constexpr unsigned ExclamationType = 0x30;  // exclamation icon, OK button

// Appends text to out at *at; 0 when it does not fit.
int Put(char* out, int size, int* at, const char* text) {
    const int n = static_cast<int>(std::strlen(text));
    // The comparison keeps a byte for the NUL: with size 10 and *at 6, three characters fit and a
    // fourth is refused, leaving out and *at as they were.
    if (*at + n >= size) return 0;
    std::memcpy(out + *at, text, static_cast<std::size_t>(n));
    *at += n;
    out[*at] = 0;
    return 1;
}

// Stops at the first piece that does not fit, so out may end in half a line; BuildFtpScript then
// returns -1 and its text must not be used.
int PutLine(char* out, int size, int* at, const char* first, const char* second = "") {
    return Put(out, size, at, first) && Put(out, size, at, second) && Put(out, size, at, "\n");
}

// Copies text cut to the field (size bytes with the NUL).
void CopyField(char* out, int size, const char* text) {
    std::snprintf(out, static_cast<std::size_t>(size), "%s", text ? text : "");
}
}  // namespace

int HasLineBreak(const char* text) {
    // Null counts as having no line break, so a request may leave fields null.
    return text && (std::strchr(text, '\r') || std::strchr(text, '\n')) ? 1 : 0;
}

int BuildFtpScript(const FtpRequest& r, char* out, int size) {
    const char* fields[] = {r.Server, r.User, r.Password, r.Mode, r.FileName, r.RemoteDir};
    // Each field becomes part of one script line, and a line break inside it would start another
    // command. The check covers RemoteDir even for mget, and runs before out is touched.
    for (const char* field : fields) {
        if (HasLineBreak(field)) return -1;
    }
    if (size <= 0) return -1;
    out[0] = 0;
    int at = 0;
    // User and password stand on lines without a command word because they answer the client's
    // login prompts after "open"; their order matters.
    int ok = PutLine(out, size, &at, "open ", r.Server ? r.Server : "") &&
             PutLine(out, size, &at, r.User ? r.User : "") && PutLine(out, size, &at, r.Password ? r.Password : "");
    if (r.UserForm) ok = ok && PutLine(out, size, &at, "passive");
    ok = ok && PutLine(out, size, &at, r.Mode ? r.Mode : "binary");
    // "prompt" turns off the client's question before each file of mput or mget. The user's form
    // gets the same from -i in Ftp::UserCommand.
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

int RunFtpScript(const char* script, int length, const char* commandLine, CZtTVw* view, ProgramRunner run) {
    std::FILE* file = CreatePrivateTextFile(Ftp::ScriptName);
    if (!file) {
        if (view) view->ShowMessage("FTP - Unable to Create Script File", "FTP Error", ExclamationType);
        return 0;
    }
    const std::size_t written = std::fwrite(script, 1, static_cast<std::size_t>(length), file);
    // Closing flushes buffered text, so a write error may show only here. It also has to come
    // before the run, as the client reads the file by name.
    const int closed = std::fclose(file) == 0;
    int ran = 0;
    if (written == static_cast<std::size_t>(length) && closed && run)
        ran = run(commandLine, "", "", "", "", Hidden, 1);
    // Reached after a failed write or start too. The run above is asked to wait (last argument 1),
    // since the client needs the script while it works.
    std::remove(Ftp::ScriptName);
    return ran;
}

int RunUserFtpTransfer(CZtTVw* view, const char* server, const char* fileName, int text, const char* dir) {
    char host[Ftp::ServerSize];
    char name[Ftp::DirSize];
    char directory[Ftp::DirSize];
    CopyField(host, sizeof host, server);
    CopyField(name, sizeof name, fileName);
    CopyField(directory, sizeof directory, dir);
    char user[FtpAccount::FieldSize];
    ReadFtpUser(host, user, sizeof user);
    if (!user[0]) {
        if (view) view->ShowMessage("FTP Not Set Up!!", "FTP Error", ExclamationType);
        return 0;
    }
    char password[FtpAccount::FieldSize];
    ReadFtpPassword(host, password, sizeof password);
    // The dir pointer, not its text, picks the direction: null gives mget, while an empty string
    // still gives cd and mput.
    const FtpRequest request = {host, user, password, text ? "ascii" : "binary", name, directory, dir ? 1 : 0, 1};
    // Holds 4096 + 2000 + 1000 = 7096 bytes, kept off the stack; all calls share the one buffer,
    // so they must not overlap.
    static char script[Ftp::ScriptSize];
    const int length = BuildFtpScript(request, script, sizeof script);
    std::memset(password, 0, sizeof password);
    // A typed field cannot hold a line break; the check stays for safety.
    if (length < 0) return 0;
    const int ran = RunFtpScript(script, length, Ftp::UserCommand, view, &RunProgram);
    std::memset(script, 0, sizeof script);
    return ran;
}
