// CZtTEw50: local printing. DC2 and CAN open a transparent print document and
// send the following bytes straight to the printer until a space; DC4 ends
// the document. ESC $ and ESC F $ write everything up to SUB into a spool
// file, "ZTPRINT." and a number, and print that file whole at SUB.
#include <cstdio>

#include "emulation/cztew50.h"
#include "printing/czttptr.h"
#include "view/cztvw.h"

namespace {
constexpr const char* Caption = "Printer Error";
constexpr const char* Refused = "The printer refused the print job.";
// A spool file's job: its printer may also not have opened.
constexpr const char* NotPrinted = "The print job could not be printed.";
constexpr unsigned Exclamation = 0x30;
constexpr unsigned char Space = 0x20;
constexpr unsigned char Sub = 0x1A;
}  // namespace

// DC2, CAN: a document that is still open is ended (and prints) first; one
// the printer refuses is reported. No printer, or one that does not open:
// the user is told, and the bytes that follow are shown as usual.
void CZtTEw50::TransparentPrintOn() {
    if (Printer && !Printer->EndPrint()) View->ShowMessage(Refused, Caption, Exclamation);
    if (!Printer || Printer->StartPrint() != 1) {
        View->ShowMessage("Cannot open printer.", Caption, Exclamation);
        return;
    }
    PrintRefused = 0;
    CurrentState = &CZtTEw50::TransparentPrint;
}

// Every byte but a space goes to the printer at once, control characters,
// ESC and DC4 included; nothing reaches the screen. A space ends the state
// and is neither printed nor shown; the document stays open. A write the
// printer refuses throws the document away: the user is told once, and the
// state's later bytes are dropped (a new document would lack them).
void CZtTEw50::TransparentPrint(unsigned char b) {
    if (b == Space) {
        ReturnToGround();
        return;
    }
    if (!Printer || PrintRefused) return;
    if (Printer->Write(reinterpret_cast<const char*>(&b), 1) <= 0) {
        PrintRefused = 1;
        View->ShowMessage(Refused, Caption, Exclamation);
    }
}

void CZtTEw50::EndPrintCmd() {
    if (Printer && !Printer->EndPrint()) View->ShowMessage(Refused, Caption, Exclamation);
}

// ESC $, ESC F $: the next spool file is created (or emptied) in the current
// directory. One that cannot be created leaves SpoolFile without a file: the
// job's bytes are read up to SUB and dropped. A job of more than 16 MiB is
// dropped with its file (cztew50_bounds.cpp).
void CZtTEw50::SpoolPrintOn() {
    SpoolCounter = NextSpoolCounter(SpoolCounter);
    MakeSpoolName(SpoolCounter, SpoolName);
    SpoolFile.Open(std::fopen(SpoolName, "wb"));
    CurrentState = &CZtTEw50::SpoolPrint;
}

// Every byte but SUB is data, written unchanged (a block at a time). SUB
// closes the file and prints it; a job the printer refuses (or cannot be
// opened for) is reported, and its spool file removed.
void CZtTEw50::SpoolPrint(unsigned char b) {
    if (b != Sub) {
        SpoolFile.Put(b);
        return;
    }
    ReturnToGround();
    if (!SpoolFile) return;
    // A file that could not be written whole is not printed: the printer
    // would get a job with bytes missing.
    if (!SpoolFile.Close() || !Printer) return;
    if (!Printer->PrintFile(SpoolName)) {
        std::remove(SpoolName);
        View->ShowMessage(NotPrinted, Caption, Exclamation);
    }
}
