#include "emulation/czttemu.h"

#include "view/cztvw.h"

CZtTEmu::CZtTEmu(int* error, EmulatorOwner* controller, CZtTVw* view, CZtTComm* channel, CZtTPtr* printer)
    : Controller(controller), View(view), Channel(channel), Printer(printer) {
    if (error) *error = 0;
}

void CZtTEmu::OnReceive(const char* buf, int len) {
    if (View && buf && len > 0) View->WriteText(buf, len);
}
