// The FTP transfer by script: the commands for the command-line FTP client,
// built from a request of the host or of the user, and the run of the client,
// hidden and waited for. The script reaches the client through a pipe on its
// standard input (it holds the password, which so never touches the disk);
// the client's exit status and the error line it writes on its standard
// error say whether the transfer failed, and the user is told why. The lines
// of what it moved (emulation/ftp_moved.h) tell the user of a transfer of
// their own what arrived or went.
//
// The host's script:  open SERVER / user / password / MODE / prompt /
//                     (cd DIR / mput NAME | mget NAME) / close / bye
// The user's script:  the same with "passive" before the mode and no "prompt".
#pragma once

class CZtTVw;
struct FtpMoved;

namespace Ftp {
// The script file of earlier versions, which held the password: removed at
// start-up when a killed program left it behind.
constexpr const char* ScriptName = "SCRFTP";
constexpr const char* Client = "FTP";
constexpr int ServerSize = 100;  // at most 99 characters
constexpr int NameSize = 2000;   // the remote or local file name
constexpr int DirSize = 1000;
constexpr int ScriptSize = 4 * 1024 + NameSize + DirSize;
constexpr int MessageSize = 400;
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

// The script's text into out (size bytes), lines ending in LF, no line end
// after "bye". Returns its length, or -1 when it would not fit or any field
// holds a line break (no script then).
int BuildFtpScript(const FtpRequest& request, char* out, int size);

// RunPipedProgram's form (emulation/piped_program.h): what starts the client.
using PipedRunner = int (*)(const char* const* args, const char* input, int inputLength, const char* what,
                            int* exitCode, char* errorText, int errorSize);

// The reason of a failed transfer, for "FTP transfer failed: ..." into out
// (size bytes): the client's error line (the last line of errorText, made
// printable, without a leading "ftp: "; the lines of what moved are no
// reason), or its exit status when it wrote none.
void FtpFailureText(const char* errorText, int exitCode, char* out, int size);

// How a request uses its local name, checked against the rules of
// emulation/transfer_names.h.
enum class FtpLocalUse {
    HostSend,  // the host's send: a plain name of the working folder (wildcards allowed)
    UserSend,  // the user's upload: any path the user typed, whose last part is no device
    Fetch      // a fetch writes under the remote name's last part, which must be writable
               // unless it is a pattern (then the client judges each name it finds)
};

// The host's name may hold several blank-separated patterns (the client
// takes each on its own): each is judged. Returns 1 when the request may
// run; else view shows "FTP transfer refused: ..." (caption "FTP Error")
// naming the first name refused.
int CheckFtpLocalName(const char* fileName, FtpLocalUse use, CZtTVw* view);

// Runs the client args (null-terminated) through run with script on its
// standard input, hidden, and waits for it. A client that could not be
// started or that failed shows "FTP transfer failed: ..." (caption "FTP
// Error"); a wait the user stopped shows nothing. Returns 1 when the client
// ran and reported success; got and put (when not null) then hold what it
// said it fetched and sent.
int RunFtpScript(const char* script, int length, const char* const* args, CZtTVw* view, PipedRunner run,
                 FtpMoved* got = nullptr, FtpMoved* put = nullptr);

// The user's message after a transfer that succeeded, into out: what
// FtpMovedMessage (emulation/ftp_moved.h) says for the direction, or, when the
// client said nothing of it, that the transfer ended.
void FtpUserResultText(int send, const FtpMoved& got, const FtpMoved& put, const char* folder, char* out,
                       int size);

// The user's transfer (the Download / Upload dialog's OK): server and file
// name as typed, text 1 for the Text button, dir null for a download.
// A server with no account shows "FTP Not Set Up!!"; a failure shows why, a
// success what moved ("Downloaded NAME (N bytes) to FOLDER", "Sent NAME (N
// bytes)", caption "FTP Transfer"). Returns 1 when the transfer succeeded.
// run starts the client (RunPipedProgram; tests give their own).
int RunUserFtpTransfer(CZtTVw* view, const char* server, const char* fileName, int text, const char* dir,
                       PipedRunner run = nullptr);

// The host's and the user's command lines of the client.
extern const char* const FtpHostArgs[];
extern const char* const FtpUserArgs[];

// Removes a script file an earlier, killed run left in the working folder.
void RemoveStaleFtpScript();
