// Scaffolding: the emulator proper replaces this file.
#include "emulation/cztew50.h"

CZtTEw50::CZtTEw50(int* error, CZtTCtl* controller, CZtTVw* view, CZtTComm* channel, CZtTPtr* printer)
    : CZtTEmu(error, controller, view, channel, printer) {}
CZtTEw50::~CZtTEw50() = default;
void CZtTEw50::OnReceive(const char*, int) {}
void CZtTEw50::OnKey(unsigned) {}
void CZtTEw50::OnConnect(const char*) {}
