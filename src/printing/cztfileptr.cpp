// CZtTFilePtr: implementation
#include "printing/cztfileptr.h"

#include <cstring>

// Turns print jobs into files: OpenJob creates a part file, WriteJob appends to it and remembers a
// short write, and EndJob renames it to the next numbered name, while AbandonJob deletes it. The
// open file, failure flag and part name are kept per document, so a spooled job can run while the
// transparent one is open.
CZtTFilePtr::CZtTFilePtr(const char* dir) {
    if (dir && std::strlen(dir) + 32 < sizeof Dir) {
        std::snprintf(Dir, sizeof Dir, "%s", dir);
        DirUsable = 1;
    }
}

// EndPrint must run here, since the base destructor can no longer reach these job overrides. It
// completes an open transparent document; whatever is still open afterwards is discarded.
CZtTFilePtr::~CZtTFilePtr() {
    EndPrint();
    for (int doc = 0; doc < 2; ++doc) {
        if (Open[doc]) AbandonJob(static_cast<Document>(doc));
    }
}

bool CZtTFilePtr::DocumentPath(int n, char* out, int size) const {
    const int len = std::snprintf(out, static_cast<std::size_t>(size), "%s/print-%d.bin", Dir, n);
    return DirUsable && len > 0 && len < size;
}

bool CZtTFilePtr::PartPath(Document doc, char* out, int size) const {
    const int len = std::snprintf(out, static_cast<std::size_t>(size), "%s/.print-%d.part", Dir, doc);
    return DirUsable && len > 0 && len < size;
}

int CZtTFilePtr::OpenJob(Document doc) {
    char path[PathSize + 32];
    if (Open[doc] || !PartPath(doc, path, sizeof path)) return 0;
    Open[doc] = std::fopen(path, "wb");
    WriteFailed[doc] = 0;
    return Open[doc] ? 1 : 0;
}

int CZtTFilePtr::WriteJob(Document doc, const char* data, int length) {
    if (!Open[doc]) return 0;
    if (length > 0 && std::fwrite(data, 1, static_cast<std::size_t>(length), Open[doc]) !=
                          static_cast<std::size_t>(length)) {
        WriteFailed[doc] = 1;
        return 0;
    }
    return 1;
}

// The document is complete only once its file is closed whole: then it takes
// the next number (an older file of that number is replaced).
int CZtTFilePtr::EndJob(Document doc) {
    if (!Open[doc]) return 0;
    const int closed = std::fclose(Open[doc]) == 0 && !WriteFailed[doc];
    Open[doc] = nullptr;
    char part[PathSize + 32], done[PathSize + 32];
    if (!PartPath(doc, part, sizeof part)) return 0;
    if (!closed || !DocumentPath(Documents + 1, done, sizeof done)) {
        std::remove(part);
        return 0;
    }
    std::remove(done);
    if (std::rename(part, done) == 0) {
        ++Documents;
        return 1;
    }
    std::remove(part);
    return 0;
}

void CZtTFilePtr::AbandonJob(Document doc) {
    if (!Open[doc]) return;
    std::fclose(Open[doc]);
    Open[doc] = nullptr;
    char part[PathSize + 32];
    if (PartPath(doc, part, sizeof part)) std::remove(part);
}
