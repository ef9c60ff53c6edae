// CZtTRawPtr: the local printer's four operations over raw print jobs, the
// same on every platform: what reaches the printer, in which blocks and in
// which order. A platform form supplies the jobs (open a raw document named
// "Tessary Emulator" on the default printer, write bytes to it, end it, or
// abandon it); this class decides when each is called.
//
// Two documents can be open at once: the transparent print document (opened
// by StartPrint, fed by Write, ended by EndPrint) and the one PrintFile opens
// for a spool file, which never touches the first.
#pragma once

#include "printing/czttptr.h"

class CZtTRawPtr : public CZtTPtr {
public:
    static constexpr int BlockSize = 2048;  // the most one Write sends; PrintFile's read size
    static constexpr const char* DocumentName = "Tessary Emulator";

    // The two documents a job operation names.
    enum Document { Transparent = 0, Spooled = 1 };

    CZtTRawPtr() = default;
    CZtTRawPtr(const CZtTRawPtr&) = delete;
    CZtTRawPtr& operator=(const CZtTRawPtr&) = delete;
    // A platform form calls EndPrint in its own destructor, while its jobs
    // can still be ended.
    ~CZtTRawPtr() override = default;

    // Ends an open document first, then opens a new one and sends CR LF:
    // 1 when the document is open, else 0 (nothing is left open).
    int StartPrint() override;
    // length bytes into the open document (opened first when there is none):
    // positive when sent; 0 when no document could be opened, for more than
    // BlockSize bytes or a negative length (nothing sent), or when the write
    // failed: the document is then thrown away, never printed with bytes
    // missing.
    int Write(const char* data, int length) override;
    // Ends the open document, which then prints: 1, or when none is open;
    // 0 when the printer refused it.
    int EndPrint() override;
    // The whole file at path as one document of its own, read and sent in
    // blocks of BlockSize (a file of a multiple of BlockSize bytes ends with
    // an empty block): 1 when it was printed, 0 when the file or the printer
    // could not be opened, a read or a write failed or the printer refused
    // the job at its end. A document that failed part way is abandoned,
    // never printed half.
    int PrintFile(const char* path) override;

    int IsDocStarted() const { return DocStarted; }

protected:
    // --- The platform's raw jobs ---
    // Opens the default printer and starts a raw document named
    // DocumentName: 1 when it is open.
    virtual int OpenJob(Document doc) = 0;
    // Writes length bytes (0..BlockSize) to the open document: 1 when all
    // were taken.
    virtual int WriteJob(Document doc, const char* data, int length) = 0;
    // Ends the document so that it prints, and closes the printer: 1 when
    // the printer took the job, 0 when it refused it.
    virtual int EndJob(Document doc) = 0;
    // Throws the document away unprinted, and closes the printer.
    virtual void AbandonJob(Document doc) = 0;

private:
    int DocStarted = 0;  // 1 while the transparent document is open
    char Block[BlockSize] = {};
};
