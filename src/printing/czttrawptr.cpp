// CZtTRawPtr: the local printer's four operations over raw print jobs.
#include "printing/czttrawptr.h"

#include <cstdio>

int CZtTRawPtr::StartPrint() {
    EndPrint();
    if (!OpenJob(Transparent)) return 0;
    // A transparent document opens with CR LF, so that the host's first line
    // starts at the left margin of a fresh line.
    if (!WriteJob(Transparent, "\r\n", 2)) {
        AbandonJob(Transparent);
        return 0;
    }
    DocStarted = 1;
    return 1;
}

int CZtTRawPtr::Write(const char* data, int length) {
    if (!DocStarted && !StartPrint()) return 0;
    if (length < 0 || length > BlockSize || (length > 0 && !data)) return 0;
    if (!WriteJob(Transparent, data, length)) {
        DocStarted = 0;
        AbandonJob(Transparent);
        return 0;
    }
    return length > 0 ? length : 1;
}

int CZtTRawPtr::EndPrint() {
    if (!DocStarted) return 1;
    DocStarted = 0;
    return EndJob(Transparent);
}

// The file is opened before the printer, so that a spool file that cannot be
// read never makes an empty job in the spooler.
int CZtTRawPtr::PrintFile(const char* path) {
    if (!path) return 0;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return 0;
    int aborted = !OpenJob(Spooled);
    if (!aborted) {
        for (;;) {
            const std::size_t n = std::fread(Block, 1, sizeof Block, file);
            if (std::ferror(file)) {
                aborted = 1;
                break;
            }
            if (!WriteJob(Spooled, Block, static_cast<int>(n))) {
                aborted = 1;
                break;
            }
            if (n < sizeof Block) break;
        }
        if (aborted)
            AbandonJob(Spooled);
        else
            aborted = !EndJob(Spooled);
    }
    std::fclose(file);
    return aborted ? 0 : 1;
}
