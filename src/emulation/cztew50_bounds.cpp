// CZtTEw50: where the request a parameter state collects ends early. A host
// that sends a request and never its terminator (a window title that held
// ESC F C, a job cut off) must not take the screen with it, so every state
// that collects a text has a rule here, looked up once when the state
// becomes current (OnReceive) and applied before the state sees a byte:
//
//   - A text that can never hold a line break (a name, a number, a word of a
//     command line, the input box's one line, the login text) ends at CR and
//     LF: the request is dropped and the CR or LF is acted on as usual. These
//     are the FTP request's name, server and directory (ESC F C), the program
//     and its words (ESC F k, where CR is the terminator itself, so only LF
//     ends it early), the image name (ESC F I), the converter's parameters
//     (ESC F E ... EM), the generator's ten length digits (ESC F G), the
//     upload's block size (ESC F U), the input box's numbers and text
//     (ESC F L), the reconnect's port and login text (ESC F P), the
//     decimal cursor address (ESC a) and the Unix profile's status-line
//     text (ESC F, where CR is the terminator, so only LF ends it early).
//     Such a text that runs past 4096 bytes ends there too (every field is
//     shorter: what passes its field is cut, as before).
//   - A text that may hold line breaks keeps its terminator and has a bound
//     on its data: the pole display's text (ESC F p) its 1999-byte field,
//     the chart data (ESC F n) 64 KiB (what passes its 2000-byte field is
//     cut, as before), a function key's string (ESC z, which holds CR and ESC
//     by design) 1024 bytes, the exchange files' parts (ESC F E, ESC F G,
//     and the rest of an ESC F G export the user cancelled, counted on from
//     its data) and a spooled print job (ESC $, ESC F $) 16 MiB each. Past
//     the bound the request is dropped (its open file closed and removed,
//     nothing run or printed) and the byte that passed it, and all after it,
//     are read by the ground state.
//
// Left as they are: the states of one byte or a fixed count of bytes (they
// end by themselves), the display format's wait for "0" or "1" (ESC x, which
// swallows every other byte, line breaks included, as the terminal always
// has), the screen-store and line-slot numbers (one byte), the labels of
// ESC z (CR or a full label ends them), transparent printing (endless by
// design: a space ends it), and the upload waiting for the host's "C" (it
// ends with the connection).
#include "emulation/cztew50.h"
#include "view/cztvw.h"

struct CZtTEw50::StateRule {
    StateHandler State;
    unsigned char Breaks;  // EndsAtCr, EndsAtLf
    long Bound;            // the most bytes the state takes before its terminator
    short End[2];          // the bytes that end the state, taken past the bound; -1: none
};

namespace {
constexpr unsigned char EndsAtCr = 1;
constexpr unsigned char EndsAtLf = 2;
constexpr unsigned char EndsAtLine = EndsAtCr | EndsAtLf;
constexpr long NameBound = 4096;
constexpr long KeyStringBound = 1024;
constexpr long ChartBound = 64L << 10;
constexpr long FileBound = 16L << 20;
constexpr short Sub = 0x1A;
constexpr short Em = 0x19;
constexpr short Del = 0x7F;
constexpr short None = -1;
constexpr const char* ExcelDataName = "emexcel.txt";
constexpr const char* ExcelFormatName = "fmtexcel.txt";
}  // namespace

const CZtTEw50::StateRule* CZtTEw50::FindStateRule(StateHandler state) {
    using E = CZtTEw50;
    static const StateRule rules[] = {
        {&E::FtpNameState, EndsAtLine, NameBound, {None, None}},
        {&E::FtpHostState, EndsAtLine, NameBound, {None, None}},
        {&E::FtpDirState, EndsAtLine, NameBound, {None, None}},
        {&E::ProgramNameState, EndsAtLf, NameBound, {None, None}},
        {&E::ProgramArgState, EndsAtLf, NameBound, {None, None}},
        {&E::ImageNameState, EndsAtLine, NameBound, {None, None}},
        {&E::ExcelParam1State, EndsAtLine, NameBound, {None, None}},
        {&E::ExcelParam2State, EndsAtLine, NameBound, {None, None}},
        {&E::ExcelParam3State, EndsAtLine, NameBound, {None, None}},
        {&E::GenLengthState, EndsAtLine, NameBound, {None, None}},
        {&E::UploadSizeState, EndsAtLine, NameBound, {None, None}},
        {&E::InputNumberState, EndsAtLine, NameBound, {None, None}},
        {&E::InputTextState, EndsAtLine, NameBound, {None, None}},
        {&E::LoginPortState, EndsAtLine, NameBound, {None, None}},
        {&E::LoginTextState, EndsAtLine, NameBound, {None, None}},
        {&E::DecimalAddressRow, EndsAtLine, NameBound, {None, None}},
        {&E::DecimalAddressCol, EndsAtLine, NameBound, {None, None}},
        {&E::StatusWriteState, EndsAtLf, NameBound, {'\r', None}},
        {&E::PoleTextState, 0, ParamSize - 1, {'~', None}},
        {&E::ChartDataState, 0, ChartBound, {Sub, None}},
        {&E::ProgramKeyString, 0, KeyStringBound, {Del, None}},
        {&E::ExcelFormatState, 0, FileBound, {Sub, Em}},
        {&E::ExcelDataState, 0, FileBound, {Sub, None}},
        {&E::ExcelParamDataState, 0, FileBound, {Sub, None}},
        {&E::GenDataState, 0, FileBound, {Sub, None}},
        {&E::GenSkipState, 0, FileBound, {Sub, None}},
        {&E::SpoolPrint, 0, FileBound, {Sub, None}},
    };
    for (const StateRule& rule : rules) {
        if (rule.State == state) return &rule;
    }
    return nullptr;
}

int CZtTEw50::EndsRequest(unsigned char b) {
    if (CurrentState != RuleState) {
        RuleState = CurrentState;
        Rule = FindStateRule(CurrentState);
        RuleCount = 0;
    }
    if (!Rule) return 0;
    if ((b == '\r' && (Rule->Breaks & EndsAtCr)) || (b == '\n' && (Rule->Breaks & EndsAtLf))) return 1;
    if (b == Rule->End[0] || b == Rule->End[1]) return 0;
    return ++RuleCount > Rule->Bound;
}

void CZtTEw50::DropRequest() {
    const StateHandler state = CurrentState;
    if (state == &CZtTEw50::UploadWaitState) {
        AbandonUpload();
        return;
    }
    if (state == &CZtTEw50::GenLengthState || state == &CZtTEw50::GenDataState) {
        if (state == &CZtTEw50::GenDataState) View->CloseProgress();
        ExcelDataFile.Discard(ExcelParam1);  // the time-named file
    } else if (state == &CZtTEw50::ExcelFormatState || state == &CZtTEw50::ExcelDataState ||
               state == &CZtTEw50::ExcelParam1State || state == &CZtTEw50::ExcelParam2State ||
               state == &CZtTEw50::ExcelParam3State || state == &CZtTEw50::ExcelParamDataState) {
        ExcelDataFile.Discard(ExcelDataName);
        ExcelFormatFile.Discard(ExcelFormatName);
    } else if (state == &CZtTEw50::SpoolPrint) {
        SpoolFile.Discard(SpoolName);
    }
    ReturnToGround();
}
