// CZtTEw50: construction, destruction and the mode word.
#include "emulation/cztew50.h"

#include "emulation/host_effects.h"

#include <cstring>

#include "view/cztvw.h"

// The fields start cleared (their initialisers): empty texts, zero key
// tables, mode word 0, nothing pending. Then the stores and the screen-line
// file, then the dispatch tables. The Wyse 50 emulator never fails its
// construction: store failures are reported by message boxes only.
CZtTEw50::CZtTEw50(int* error, EmulatorOwner* controller, CZtTVw* view, CZtTComm* channel, CZtTPtr* printer)
    : CZtTEmu(error, controller, view, channel, printer), Effects(RealHostEffects()) {
    CreateStores();
    FillCommandTable();
    FillExtensionTable();
    FillGroundTable();
    ReturnToGround();
}

CZtTEw50::~CZtTEw50() {
    if (UploadFile) std::fclose(UploadFile);
    // A spool job cut off by the end of the program is not printed.
    SpoolFile.Close();
    // An exchange the host left unfinished keeps what it wrote.
    CloseExchangeFile(&ExcelDataFile);
    CloseExchangeFile(&ExcelFormatFile);
    FreeStores();
}

void CZtTEw50::SetHostEffects(const HostEffects* effects) {
    Effects = effects ? effects : RealHostEffects();
}

void CZtTEw50::ReturnToGround() {
    GroundIndex = static_cast<int>((ModeWord >> 1) & 7u);
    CurrentState = GroundTable[GroundIndex];
    RuleState = nullptr;  // the next request's state starts its count afresh
}

int CZtTEw50::IsGround() const {
    for (const StateHandler& ground : GroundTable) {
        if (CurrentState == ground) return 1;
    }
    return 0;
}

void CZtTEw50::SetWriteProtect() {
    ModeWord |= ModeWriteProtect;
    if (View) View->ProtectModeOn();
}

void CZtTEw50::ClearWriteProtect() {
    ModeWord &= ~ModeWriteProtect;
    if (View) View->ProtectModeOff();
}
