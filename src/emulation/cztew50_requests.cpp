// CZtTEw50: the host's requests that act on the workstation rather than the
// screen: the typing lock (ESC F K), a local program (ESC F k), the pole
// display (ESC F p), the input box (ESC F L), the reconnect to another port
// (ESC F P) and the version answer (ETB).
//
// Every text is collected into a field of fixed size and cut there: bytes
// beyond a field's room are dropped, the sequence still ends where the host
// ends it.
#include <cstring>

#include "emulation/cztew50.h"
#include "emulation/emulator_owner.h"
#include "emulation/host_consent.h"
#include "emulation/host_effects.h"
#include "emulation/run_program.h"
#include "view/cztvw.h"

namespace {
// Decimal digits of a host number (no check that a byte is a digit, as the
// host's own terminals did), held to a bound so that the arithmetic cannot
// overflow: a number that would pass it stays at it.
int AddDigit(int value, unsigned char b) {
    constexpr int Bound = 1000000;
    const long long next = static_cast<long long>(value) * 10 + (static_cast<int>(b) - '0');
    if (next > Bound) return Bound;
    if (next < -Bound) return -Bound;
    return static_cast<int>(next);
}
}  // namespace

// ESC F K n: n - "0" goes to the view's typing lock, so "0" unlocks the
// keyboard and any other byte locks typed characters out (keys still go).
void CZtTEw50::TypingLock() {
    CurrentState = &CZtTEw50::TypingLockParam;
}

void CZtTEw50::TypingLockParam(unsigned char b) {
    View->SetTypingLock(static_cast<int>(b) - '0');
    ReturnToGround();
}

void CZtTEw50::AppendParam(unsigned char b) {
    if (ParamLength < ParamSize - 1) {
        ParamText[ParamLength++] = static_cast<char>(b);
        ParamText[ParamLength] = 0;
    }
}

int CZtTEw50::RunLine(int service, const char* p1, const char* p2, const char* p3, const char* p4,
                      const char* p5, int wait, const char* detail) {
    // A cut line would start the program with other arguments than the host
    // meant, or another program: a line longer than RunProgram holds starts
    // nothing.
    const std::size_t length =
        std::strlen(p1) + std::strlen(p2) + std::strlen(p3) + std::strlen(p4) + std::strlen(p5);
    if (length > static_cast<std::size_t>(RunProgramLineMax)) return 0;
    // The line is kept here: asking may run a message loop, and the pieces
    // live in fields of the emulator.
    char line[RunProgramLineMax + 1];
    JoinProgramLine(p1, p2, p3, p4, p5, line);
    if (!HostAllows(service, line, detail)) return 0;
    return Effects->Run(line, "", "", "", "", ShowNormal, wait);
}

// The request names the host it came from as the user connected to it, the
// program as the line's first word, and the whole line.
int CZtTEw50::HostAllows(int service, const char* line, const char* detail) {
    HostConsent* consent = ConsentAsker ? ConsentAsker : Controller ? Controller->GetHostConsent() : nullptr;
    if (!consent) return 0;
    char program[RunProgramLineMax + 1];
    ProgramWord(line, program, sizeof program);
    const ConsentRequest request = {HostField, service, program, line, detail ? detail : ""};
    return consent->Ask(request) != Consent::Deny ? 1 : 0;
}

// --- ESC F k program [SP word ...] CR -------------------------------------------
// The program name and, after the first blank, up to three words of at most
// 19 characters; the words go on the command line joined with nothing between
// them (after one blank). Words past the third are dropped. A TAB separates
// words as a blank does: kept in the name, it would hand the program a whole
// argument list of the host's through the name.
void CZtTEw50::RunProgramCmd() {
    ParamText[0] = 0;
    ParamLength = 0;
    std::memset(ArgWords, 0, sizeof ArgWords);
    ArgWordCount = 0;
    ArgWordLength = 0;
    ArgWord[0] = 0;
    CurrentState = &CZtTEw50::ProgramNameState;
}

void CZtTEw50::ProgramNameState(unsigned char b) {
    if (b == '\r') {
        ReturnToGround();
        RunLine(Consent::Program, ParamText, "", "", "", "", 1);
    } else if (b == ' ' || b == '\t') {
        CurrentState = &CZtTEw50::ProgramArgState;
    } else {
        AppendParam(b);
    }
}

void CZtTEw50::StoreArgWord() {
    if (ArgWordCount < ArgWordMax) std::memcpy(ArgWords[ArgWordCount++], ArgWord, sizeof ArgWord);
    ArgWordLength = 0;
    ArgWord[0] = 0;
}

void CZtTEw50::ProgramArgState(unsigned char b) {
    if (b == '\r') {
        StoreArgWord();
        ReturnToGround();
        RunLine(Consent::Program, ParamText, " ", ArgWords[0], ArgWords[1], ArgWords[2], 1);
    } else if (b == ' ' || b == '\t') {
        StoreArgWord();
    } else if (ArgWordLength < ArgWordSize - 1) {
        ArgWord[ArgWordLength++] = static_cast<char>(b);
        ArgWord[ArgWordLength] = 0;
    }
}

// --- ESC F p text ~ ----------------------------------------------------------------
void CZtTEw50::PoleDisplayCmd() {
    ParamText[0] = 0;
    ParamLength = 0;
    CurrentState = &CZtTEw50::PoleTextState;
}

void CZtTEw50::PoleTextState(unsigned char b) {
    if (b != '~') {
        AppendParam(b);
        return;
    }
    ReturnToGround();
    View->WritePoleDisplay(ParamText);
}

// --- ESC F L width ; col ; row ; text SUB ------------------------------------------
// The box is one column wider than the host's width and 5 high (the view's
// height argument).
void CZtTEw50::InputBoxCmd() {
    InputWidth = InputCol = InputRow = 0;
    InputField = 0;
    InputText[0] = 0;
    InputTextLength = 0;
    CurrentState = &CZtTEw50::InputNumberState;
}

void CZtTEw50::InputNumberState(unsigned char b) {
    int* const fields[3] = {&InputWidth, &InputCol, &InputRow};
    if (b == ';') {
        if (++InputField == 3) CurrentState = &CZtTEw50::InputTextState;
        return;
    }
    *fields[InputField] = AddDigit(*fields[InputField], b);
}

void CZtTEw50::InputTextState(unsigned char b) {
    if (b != 0x1A) {
        if (InputTextLength < InputTextSize - 1) {
            InputText[InputTextLength++] = static_cast<char>(b);
            InputText[InputTextLength] = 0;
        }
        return;
    }
    ReturnToGround();
    View->OpenInputBox(InputRow, InputCol, InputWidth + 1, 5, InputText);
}

// --- ESC F P port SUB, ESC F P port ~ text SUB ----------------------------------------
// The host name stays empty: the channel connects again to the host it is
// connected to, on the new port, and sends the login line when text follows.
void CZtTEw50::ReconnectCmd() {
    LoginPort = 0;
    LoginHost[0] = 0;
    LoginText[0] = 0;
    LoginTextLength = 0;
    CurrentState = &CZtTEw50::LoginPortState;
}

void CZtTEw50::LoginPortState(unsigned char b) {
    if (b == '~') {
        CurrentState = &CZtTEw50::LoginTextState;
    } else if (b == 0x1A) {
        ReturnToGround();
        if (Controller) Controller->ConnectWithLogin(LoginHost, LoginPort, "");
    } else {
        LoginPort = AddDigit(LoginPort, b);
    }
}

void CZtTEw50::LoginTextState(unsigned char b) {
    if (b != 0x1A) {
        if (LoginTextLength < LoginFieldSize - 1) {
            LoginText[LoginTextLength++] = static_cast<char>(b);
            LoginText[LoginTextLength] = 0;
        }
        return;
    }
    ReturnToGround();
    if (Controller) Controller->ConnectWithLogin(LoginHost, LoginPort, LoginText);
}

// --- ETB -------------------------------------------------------------------------------
// The product version and CR. A version of ten or more characters is cut to
// nine, so that the answer always ends with its CR within ten bytes.
void CZtTEw50::VersionAnswer() {
    char version[64] = {};
    View->GetProductVersion(version);
    version[sizeof version - 1] = 0;
    char answer[10] = {};
    std::size_t n = std::strlen(version);
    if (n > sizeof answer - 1) n = sizeof answer - 1;
    std::memcpy(answer, version, n);
    answer[n] = '\r';
    SendReply(answer, static_cast<int>(n + 1));
}
