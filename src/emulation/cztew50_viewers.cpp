// CZtTEw50: the external viewers. ESC F n writes the chart data to
// "CHARTS.DAT" and runs "CHARTS.EXE"; ESC F I runs "dispImage.exe" on
// \davorede\images\NAME.jpg. The terminal waits for either viewer.
//
// Chart data beyond the 2000 bytes of ParamText is dropped (the file holds the
// first 2000 bytes, NUL bytes included); an image name is cut at 64
// characters, the most the viewer's 99-character line was made for. A name
// holding "\", "/", ":" or ".." starts nothing: it would reach a picture
// outside the images folder (another folder, drive or share).
#include <cstring>

#include "emulation/cztew50.h"
#include "emulation/host_consent.h"
#include "emulation/host_effects.h"
#include "view/cztvw.h"

namespace {
constexpr int ImageNameMax = 64;

bool NamesOtherFolder(const char* name) {
    return std::strpbrk(name, "\\/:") || std::strstr(name, "..");
}
}  // namespace

void CZtTEw50::ChartCmd() {
    ParamText[0] = 0;
    ParamLength = 0;
    ChartLength = 0;
    CurrentState = &CZtTEw50::ChartDataState;
}

void CZtTEw50::ChartDataState(unsigned char b) {
    if (b != 0x1A) {
        if (ChartLength < ParamSize) ParamText[ChartLength++] = static_cast<char>(b);
        return;
    }
    ReturnToGround();
    std::FILE* file = Effects->OpenTextFile("CHARTS.DAT");
    if (!file) {
        View->ShowMessage("Charts.Dat - Open file failure", "File Open Error", 0x30);
        return;
    }
    if (ChartLength > 0) std::fwrite(ParamText, 1, static_cast<std::size_t>(ChartLength), file);
    std::fclose(file);
    ParamText[0] = 0;
    RunLine(Consent::ChartViewer, "CHARTS.EXE", "", "", "", "", 1);
}

void CZtTEw50::ImageCmd() {
    ParamText[0] = 0;
    ParamLength = 0;
    CurrentState = &CZtTEw50::ImageNameState;
}

// The path goes in double quotes, so that it is the viewer's one argument
// whatever blanks it holds. No file name holds a double quote, so one from
// the host is dropped rather than let it end the quoted argument. The program
// is started directly (never through a command interpreter), so ; & | and the
// like are only characters of the name.
void CZtTEw50::ImageNameState(unsigned char b) {
    if (b != 0x1A) {
        if (b != '"' && b != 0 && ParamLength < ImageNameMax) AppendParam(b);
        return;
    }
    ReturnToGround();
    if (NamesOtherFolder(ParamText)) return;
    RunLine(Consent::ImageViewer, "dispImage.exe ", "\"\\davorede\\images\\", ParamText, ".jpg\"", "", 1);
}
