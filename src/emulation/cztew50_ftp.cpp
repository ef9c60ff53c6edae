// CZtTEw50: the FTP transfer by script, ESC F C name SUB mode server SUB
// direction [directory SUB]. Each parameter is collected by a state of its
// own; the script is written and the FTP client run once the request is
// complete (WriteFtpScript). Every request starts from empty fields, so
// nothing of an earlier (refused) request reaches the next one. Parameters
// longer than their fields are cut to the field; a NUL byte is not collected
// (it would end the text early).
#include <cstdio>
#include <cstring>

#include "emulation/cztew50.h"
#include "emulation/ftp_transfer.h"
#include "emulation/host_consent.h"
#include "emulation/host_effects.h"
#include "settings/ftp_account.h"
#include "view/cztvw.h"

namespace {
constexpr unsigned char Sub = 0x1A;
constexpr unsigned ExclamationType = 0x30;

void Append(char* text, int size, unsigned char b) {
    if (b == 0) return;
    const std::size_t n = std::strlen(text);
    if (n + 1 >= static_cast<std::size_t>(size)) return;
    text[n] = static_cast<char>(b);
    text[n + 1] = 0;
}
}  // namespace

void CZtTEw50::FtpCommand() {
    ParamText[0] = 0;
    FtpMode[0] = 0;
    FtpHost[0] = 0;
    FtpRemoteDir[0] = 0;
    FtpDirection = 1;
    CurrentState = &CZtTEw50::FtpNameState;
}

void CZtTEw50::FtpNameState(unsigned char b) {
    if (b != Sub) return Append(ParamText, ParamSize, b);
    FtpMode[0] = 0;
    CurrentState = &CZtTEw50::FtpModeState;
}

void CZtTEw50::FtpModeState(unsigned char b) {
    std::strcpy(FtpMode, b == '0' ? "ascii" : "binary");
    FtpHost[0] = 0;
    CurrentState = &CZtTEw50::FtpHostState;
}

void CZtTEw50::FtpHostState(unsigned char b) {
    if (b != Sub) return Append(FtpHost, FtpHostSize, b);
    if (!FtpHost[0]) {
        std::strncpy(FtpHost, HostField, FtpHostSize - 1);
        FtpHost[FtpHostSize - 1] = 0;
    }
    CurrentState = &CZtTEw50::FtpDirectionState;
}

void CZtTEw50::FtpDirectionState(unsigned char b) {
    if (b == '0') {
        FtpDirection = 0;
        FtpRemoteDir[0] = 0;
        CurrentState = &CZtTEw50::FtpDirState;
        return;
    }
    FtpDirection = 1;
    ReturnToGround();
    WriteFtpScript();
}

void CZtTEw50::FtpDirState(unsigned char b) {
    if (b != Sub) return Append(FtpRemoteDir, FtpRemoteDirSize, b);
    ReturnToGround();
    WriteFtpScript();
}

// The ground state is current before the client runs: whatever the host
// sends afterwards is read as usual.
void CZtTEw50::WriteFtpScript() {
    // Text from the host never adds lines to the script.
    if (HasLineBreak(ParamText) || HasLineBreak(FtpHost) || (FtpDirection == 0 && HasLineBreak(FtpRemoteDir)))
        return;
    char user[FtpAccount::FieldSize];
    ReadFtpUser(FtpHost, user, sizeof user);
    if (!user[0]) {
        View->ShowMessage("FTP - Invalid User", "FTP Error", ExclamationType);
        return;
    }
    const int send = FtpDirection == 0;
    if (!CheckFtpLocalName(ParamText, send ? FtpLocalUse::HostSend : FtpLocalUse::Fetch, View)) return;
    char password[FtpAccount::FieldSize];
    ReadFtpPassword(FtpHost, password, sizeof password);
    const FtpRequest request = {FtpHost, user, password, FtpMode, ParamText, FtpRemoteDir, send, 0};
    static char script[Ftp::ScriptSize];
    const int length = BuildFtpScript(request, script, sizeof script);
    std::memset(password, 0, sizeof password);
    // The FTP client starts only with the consent, like every program a host's
    // request starts; the detail says what the transfer does.
    char detail[Ftp::NameSize + FtpHostSize + 32];
    std::snprintf(detail, sizeof detail, send ? "send %s to %s" : "fetch %s from %s", ParamText, FtpHost);
    if (length >= 0 && HostAllows(Consent::FtpClient, Ftp::Client, detail))
        RunFtpScript(script, length, FtpHostArgs, View, Effects->RunPiped);
    std::memset(script, 0, sizeof script);
}
