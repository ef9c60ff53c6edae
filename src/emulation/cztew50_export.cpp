// CZtTEw50: the spreadsheet export. ESC F E writes "fmtexcel.txt" and
// "emexcel.txt" and runs "emexcel.exe" (waited for) with a workbook the user
// chooses or with up to three parameters from the host; ESC F G writes a file
// named after the local time, with a progress bar over its announced length,
// and starts the spreadsheet generator without waiting (the user's Cancel on
// its progress window drops it).
//
// Every byte between the delimiters goes to its file (a block at a time);
// SUB ends each data part. A part of more than 16 MiB is dropped with its
// file (cztew50_bounds.cpp). The generator's location is the setting
// "Path" of section "Sheetmaker", by default the fixed path of the
// installation. The generator's path and the chosen workbook go on the
// command line in double quotes, so that a path with blanks stays one word.
#include <cstdio>
#include <cstring>

#include "emulation/cztew50.h"
#include "emulation/host_consent.h"
#include "emulation/host_effects.h"
#include "emulation/local_clock.h"
#include "emulation/run_program.h"
#include "settings/settings.h"
#include "view/cztvw.h"

namespace {
constexpr const char* ExportCaption = "Emul to Excel Error";
constexpr const char* DefaultGenerator = "c:\\Progra~1\\Tessar~1\\Sheetmaker\\Sheetmaker.exe";
// Larger than any line: a path too long for the line is read whole, and
// reported, rather than cut.
constexpr int GeneratorPathSize = 1024;
constexpr const char* GeneratorPathMessage =
    "The setting \"Path\" of section \"Sheetmaker\" (the spreadsheet generator) cannot be used: a "
    "command line holds at most 255 characters and no double quote in a path. Nothing was started.";
constexpr int LengthDigits = 10;
constexpr long long LengthMax = 2147483647;
}  // namespace

void CZtTEw50::WriteExchangeByte(BlockWriter& file, unsigned char b) {
    file.Put(b);
}

void CZtTEw50::CloseExchangeFile(BlockWriter* file) {
    file->Close();
}

// --- ESC F E ---------------------------------------------------------------------

void CZtTEw50::ExcelCmd() {
    CloseExchangeFile(&ExcelDataFile);
    CloseExchangeFile(&ExcelFormatFile);
    ExcelDataFile.Open(Effects->OpenTextFile("emexcel.txt"));
    if (!ExcelDataFile)
        View->ShowMessage("Error Opening emexcel.txt for Write. If Excel is open; Close it.", ExportCaption,
                          0x30);
    ExcelFormatFile.Open(Effects->OpenTextFile("fmtexcel.txt"));
    if (!ExcelFormatFile)
        View->ShowMessage("Error Opening fmtexcel.txt for Write. If Excel is open; Close it.", ExportCaption,
                          0x30);
    CurrentState = &CZtTEw50::ExcelFormatState;
}

void CZtTEw50::ExcelFormatState(unsigned char b) {
    if (b == 0x1A) {
        CloseExchangeFile(&ExcelFormatFile);
        CurrentState = &CZtTEw50::ExcelDataState;
    } else if (b == 0x19) {
        CloseExchangeFile(&ExcelFormatFile);
        ExcelParam1[0] = ExcelParam2[0] = ExcelParam3[0] = 0;
        ExcelParamLength[0] = ExcelParamLength[1] = ExcelParamLength[2] = 0;
        CurrentState = &CZtTEw50::ExcelParam1State;
    } else {
        WriteExchangeByte(ExcelFormatFile, b);
    }
}

// The workbook form: the user's workbook (nothing when the choice was
// cancelled) and three "none".
void CZtTEw50::ExcelDataState(unsigned char b) {
    if (b != 0x1A) {
        WriteExchangeByte(ExcelDataFile, b);
        return;
    }
    ReturnToGround();
    if (!ExcelDataFile) return;
    CloseExchangeFile(&ExcelDataFile);
    const char* path = View->BrowseXlsFile();
    // No file name holds a double quote: such a path could not be quoted.
    if (path && std::strchr(path, '"')) return;
    const char* quote = path && path[0] ? "\"" : "";
    char workbook[RunProgramLineMax + 3];
    std::snprintf(workbook, sizeof workbook, "%s%.*s%s", quote, RunProgramLineMax, path ? path : "", quote);
    RunLine(Consent::Converter, "emexcel.exe ", workbook, " ", "none ", "none none", 1);
}

namespace {
void AppendTo(char* text, int* length, int size, unsigned char b) {
    if (*length < size - 1) {
        text[(*length)++] = static_cast<char>(b);
        text[*length] = 0;
    }
}
}  // namespace

void CZtTEw50::ExcelParam1State(unsigned char b) {
    if (b == ',') {
        CurrentState = &CZtTEw50::ExcelParam2State;
    } else if (b == 0x1A) {
        CurrentState = &CZtTEw50::ExcelParamDataState;
    } else {
        AppendTo(ExcelParam1, &ExcelParamLength[0], ParamSize, b);
    }
}

// The second parameter takes SUB as a byte of its own; only "," ends it.
void CZtTEw50::ExcelParam2State(unsigned char b) {
    if (b == ',') {
        ExcelParam3[0] = 0;
        ExcelParamLength[2] = 0;
        CurrentState = &CZtTEw50::ExcelParam3State;
    } else {
        AppendTo(ExcelParam2, &ExcelParamLength[1], ParamSize, b);
    }
}

void CZtTEw50::ExcelParam3State(unsigned char b) {
    if (b == 0x1A) {
        CurrentState = &CZtTEw50::ExcelParamDataState;
    } else {
        AppendTo(ExcelParam3, &ExcelParamLength[2], ParamSize, b);
    }
}

// The parameter form: each parameter and a blank, "none " for an empty one.
void CZtTEw50::ExcelParamDataState(unsigned char b) {
    if (b != 0x1A) {
        WriteExchangeByte(ExcelDataFile, b);
        return;
    }
    ReturnToGround();
    if (!ExcelDataFile) return;
    CloseExchangeFile(&ExcelDataFile);
    const char* params[3] = {ExcelParam1, ExcelParam2, ExcelParam3};
    char words[3][ParamSize + 1];
    for (int i = 0; i < 3; ++i) {
        if (params[i][0]) {
            std::size_t n = std::strlen(params[i]);
            std::memcpy(words[i], params[i], n);
            words[i][n] = ' ';
            words[i][n + 1] = 0;
        } else {
            std::memcpy(words[i], "none ", 6);
        }
    }
    RunLine(Consent::Converter, "emexcel.exe ", words[0], words[1], words[2], "", 1);
}

// --- ESC F G ---------------------------------------------------------------------

// The file is named by the digits of the first 19 characters of the classic
// time text: day, hours, minutes and seconds ("7090503.txt" on the 7th at
// 09:05:03).
void CZtTEw50::GeneratorCmd() {
    ExcelParam1[0] = 0;
    std::tm now = {};
    Effects->Now(&now);
    char text[25];
    ClassicTimeText(now, text);
    int n = 0;
    for (int i = 0; i < 19 && text[i]; ++i) {
        if (text[i] >= '0' && text[i] <= '9') ExcelParam1[n++] = text[i];
    }
    std::memcpy(ExcelParam1 + n, ".txt", 5);
    CloseExchangeFile(&ExcelDataFile);
    ExcelDataFile.Open(Effects->OpenTextFile(ExcelParam1));
    if (!ExcelDataFile)
        View->ShowMessage("Error Opening genxcel.txt for Write. If Excel is open; Close it.", ExportCaption,
                          0x30);
    GenCount = 0;
    GenLength = 0;
    GenValue = 0;
    CurrentState = &CZtTEw50::GenLengthState;
}

// Ten bytes, each taken as a digit; a length above 2147483647 is taken as
// 2147483647 and one below 0 (bytes under "0") as 0.
void CZtTEw50::GenLengthState(unsigned char b) {
    GenValue = GenValue * 10 + (static_cast<int>(b) - '0');
    if (++GenCount < LengthDigits) return;
    GenLength = static_cast<int>(GenValue > LengthMax ? LengthMax : GenValue < 0 ? 0 : GenValue);
    View->OpenProgress();
    View->SetProgressRange(0, GenLength / 1000);
    GenCount = 0;
    CurrentState = &CZtTEw50::GenDataState;
}

void CZtTEw50::GenDataState(unsigned char b) {
    if (b != 0x1A) {
        if (GenCount % 1000 == 0) View->StepProgress();
        ++GenCount;
        WriteExchangeByte(ExcelDataFile, b);
        return;
    }
    ReturnToGround();
    View->CloseProgress();
    CloseExchangeFile(&ExcelDataFile);
    char generator[GeneratorPathSize];
    // Missing reads as empty from the registry and as "NULL" from the file.
    ReadSetting("Path", "NULL", "Sheetmaker", SettingsBaseName, generator, sizeof generator);
    if (!generator[0] || std::strcmp(generator, "NULL") == 0)
        std::memcpy(generator, DefaultGenerator, std::strlen(DefaultGenerator) + 1);
    // The quoted path, a blank, the file and three "none".
    char first[GeneratorPathSize + 4];
    std::snprintf(first, sizeof first, "\"%s\" ", generator);
    const std::size_t line = std::strlen(first) + std::strlen(ExcelParam1) + std::strlen(" none none none");
    if (std::strchr(generator, '"') || line > static_cast<std::size_t>(RunProgramLineMax)) {
        View->ShowMessage(GeneratorPathMessage, ExportCaption, 0x30);
        return;
    }
    RunLine(Consent::Generator, first, ExcelParam1, " ", "none ", "none none", 0);
}

// The user's Cancel while the data comes: the file is removed and the
// progress window closed, as for a part past its bound. The host goes on
// sending the data it announced; it is read and thrown away up to its SUB,
// so that it does not pour onto the screen as text, and the host's bytes
// after it are shown as usual. The skip keeps the data's bound: the bytes
// counted so far count on (cztew50_bounds.cpp).
int CZtTEw50::CancelExport() {
    const long counted = RuleState == &CZtTEw50::GenDataState ? RuleCount : 0;
    DropRequest();
    CurrentState = &CZtTEw50::GenSkipState;
    RuleState = CurrentState;
    Rule = FindStateRule(CurrentState);
    RuleCount = counted;
    return 1;
}

void CZtTEw50::GenSkipState(unsigned char b) {
    if (b == 0x1A) ReturnToGround();
}
