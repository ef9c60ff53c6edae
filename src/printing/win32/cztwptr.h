// CZtTWPtr: the Windows printer. Every document goes to the default printer
// through the print spooler's raw path (OpenPrinterA, StartDocPrinterA with
// the data type "RAW", WritePrinter, EndDocPrinter, ClosePrinter), so that
// the printer receives exactly the host's bytes: no driver puts anything in
// front of them, and it works with every driver, also those that offer no
// printer escapes.
#pragma once

#include <windows.h>

#include "printing/czttrawptr.h"

class CZtTWPtr : public CZtTRawPtr {
public:
    // The window is kept; no operation uses it.
    explicit CZtTWPtr(HWND ownerWindow);
    // Ends (and so prints) a transparent document that is still open.
    ~CZtTWPtr() override;

protected:
    int OpenJob(Document doc) override;
    int WriteJob(Document doc, const char* data, int length) override;
    int EndJob(Document doc) override;
    void AbandonJob(Document doc) override;

private:
    // One open document: the printer handle it was opened on and its job.
    struct Job {
        HANDLE Printer = nullptr;
        DWORD Id = 0;
    };

    HWND OwnerWindow;
    Job Jobs[2];  // the transparent document, the spool file's
};
