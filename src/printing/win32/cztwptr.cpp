// CZtTWPtr: implementation
#include "printing/win32/cztwptr.h"

#include <winspool.h>

#include "printing/printer_device.h"

namespace {
// Printer names of up to 255 characters; the profile value is
// "name,driver,port".
constexpr int NameSize = 256;
constexpr int DeviceSize = 3 * NameSize;

// The default printer: the name in the profile's "device" of section
// "windows", or the spooler's default when the profile names none.
int DefaultPrinterName(char* out, int size) {
    char device[DeviceSize] = {};
    GetProfileStringA("windows", "device", "", device, sizeof device);
    if (PrinterNameFromDevice(device, out, size)) return 1;
    DWORD length = static_cast<DWORD>(size);
    return GetDefaultPrinterA(out, &length) && out[0] ? 1 : 0;
}
}  // namespace

CZtTWPtr::CZtTWPtr(HWND ownerWindow) : OwnerWindow(ownerWindow) {}

CZtTWPtr::~CZtTWPtr() {
    EndPrint();
    for (int doc = 0; doc < 2; ++doc) {
        if (Jobs[doc].Printer) AbandonJob(static_cast<Document>(doc));
    }
}

int CZtTWPtr::OpenJob(Document doc) {
    Job& job = Jobs[doc];
    if (job.Printer) return 0;
    char name[NameSize];
    if (!DefaultPrinterName(name, sizeof name)) return 0;
    HANDLE printer = nullptr;
    if (!OpenPrinterA(name, &printer, nullptr) || !printer) return 0;
    char docName[32];
    lstrcpynA(docName, DocumentName, sizeof docName);
    char dataType[] = "RAW";
    DOC_INFO_1A info = {docName, nullptr, dataType};
    const DWORD id = StartDocPrinterA(printer, 1, reinterpret_cast<LPBYTE>(&info));
    if (!id) {
        ClosePrinter(printer);
        return 0;
    }
    job.Printer = printer;
    job.Id = id;
    return 1;
}

// An empty block sends nothing: there is nothing to hand the spooler.
int CZtTWPtr::WriteJob(Document doc, const char* data, int length) {
    Job& job = Jobs[doc];
    if (!job.Printer || length < 0) return 0;
    if (length == 0) return 1;
    DWORD written = 0;
    if (!WritePrinter(job.Printer, const_cast<char*>(data), static_cast<DWORD>(length), &written)) return 0;
    return written == static_cast<DWORD>(length) ? 1 : 0;
}

// The spooler may refuse the job only here, when it hands it to the printer
// (a queue that rejects jobs, a printer gone).
int CZtTWPtr::EndJob(Document doc) {
    Job& job = Jobs[doc];
    if (!job.Printer) return 0;
    const BOOL ended = EndDocPrinter(job.Printer);
    ClosePrinter(job.Printer);
    job = Job{};
    return ended ? 1 : 0;
}

// AbortPrinter deletes the job's spool file: the printer gets nothing of a
// document that failed part way.
void CZtTWPtr::AbandonJob(Document doc) {
    Job& job = Jobs[doc];
    if (!job.Printer) return;
    AbortPrinter(job.Printer);
    ClosePrinter(job.Printer);
    job = Job{};
}
