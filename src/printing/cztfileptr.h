// CZtTFilePtr: a printer whose every document becomes a file, for the
// headless terminal and the tests. Documents are numbered from 1 in the
// order they end, and document N is the file print-N.bin in the printer's
// directory, holding exactly the bytes a raw printer would receive. A
// document is written to a file of its own while it is open (".print-T.part",
// T the transparent or spooled one) and gets its number when it ends; an
// abandoned document leaves no file.
#pragma once

#include <cstdio>

#include "printing/czttrawptr.h"

class CZtTFilePtr : public CZtTRawPtr {
public:
    static constexpr int PathSize = 1024;

    // dir: the directory the documents are written to (it must exist; a
    // document that cannot be created there fails as a printer that cannot
    // be opened). A directory name too long for PathSize gives a printer
    // that never opens.
    explicit CZtTFilePtr(const char* dir);
    ~CZtTFilePtr() override;

    int GetDocumentCount() const { return Documents; }
    // The path of document n (from 1) into out; false when it does not fit.
    bool DocumentPath(int n, char* out, int size) const;

protected:
    int OpenJob(Document doc) override;
    int WriteJob(Document doc, const char* data, int length) override;
    int EndJob(Document doc) override;
    void AbandonJob(Document doc) override;

private:
    bool PartPath(Document doc, char* out, int size) const;

    char Dir[PathSize] = {};
    int DirUsable = 0;
    int Documents = 0;  // documents ended so far
    std::FILE* Open[2] = {};
    int WriteFailed[2] = {};
};
