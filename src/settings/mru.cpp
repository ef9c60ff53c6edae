// MruList: creation, entries and the order of recency.
#include "settings/mru.h"

#include <cstring>
#include <new>

namespace {

// Entries is one block of Capacity slots, each EntrySize bytes; the caller must keep index below
// Capacity.
char* Entry(const MruList* list, unsigned index) {
    return list->Entries + static_cast<std::size_t>(index) * list->EntrySize;
}

// Details has the same layout, and slot i belongs to entry i, so whatever reorders one block must
// reorder the other.
char* Detail(const MruList* list, unsigned index) {
    return list->Details + static_cast<std::size_t>(index) * list->EntrySize;
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Equal without regard to letter case over the first n characters of text
// (the part an entry holds) and all of the entry.
bool SameHost(const char* entry, const char* text, std::size_t n) {
    // n must come from StoredLength. With EntrySize 4, "abcdef" has n 3 and equals the entry
    // "abc", while the entry "ab" stops the loop at 2 and differs.
    std::size_t i = 0;
    for (; i < n && entry[i]; ++i) {
        if (Lower(entry[i]) != Lower(text[i])) return false;
    }
    return i == n && entry[i] == 0;
}

// n must be at most EntrySize - 1. Zeroing the rest terminates the entry and wipes what a longer
// text left there.
void Store(MruList* list, unsigned index, const char* text, std::size_t n) {
    char* entry = Entry(list, index);
    std::memcpy(entry, text, n);
    std::memset(entry + n, 0, list->EntrySize - n);
}

// Stops at the limit without looking further, leaving one byte of the slot for the terminator.
std::size_t StoredLength(const MruList* list, const char* text) {
    std::size_t limit = list->EntrySize - 1u;
    std::size_t n = 0;
    while (n < limit && text[n]) ++n;
    return n;
}

}  // namespace

MruList* MruCreate(unsigned short shown, unsigned short capacity, unsigned short entrySize,
                   unsigned short firstMenuId) {
    // An entry size of 0 would make the EntrySize - 1 of StoredLength wrap around.
    if (capacity == 0 || entrySize == 0) return nullptr;
    MruList* list = new (std::nothrow) MruList{};
    if (!list) return nullptr;
    // The trailing parentheses zero the block, so a slot never written reads as an empty text.
    list->Entries = new (std::nothrow) char[static_cast<std::size_t>(capacity) * entrySize]();
    list->Details = new (std::nothrow) char[static_cast<std::size_t>(capacity) * entrySize]();
    // Either allocation may have failed; delete[] accepts null, so one branch frees whichever
    // succeeded.
    if (!list->Entries || !list->Details) {
        delete[] list->Entries;
        delete[] list->Details;
        delete list;
        return nullptr;
    }
    list->Shown = shown;
    list->Capacity = capacity;
    list->EntrySize = entrySize;
    list->FirstMenuId = firstMenuId;
    return list;
}

MruList* MruCreateDefault() {
    return MruCreate(MruDefaultShown, MruDefaultCapacity, MruDefaultEntrySize, MruDefaultFirstMenuId);
}

void MruFree(MruList* list) {
    if (!list) return;
    delete[] list->Entries;
    delete[] list->Details;
    delete list;
}

// Writes straight into a slot, with no search for duplicates and no change of order; the slot's
// details stay as they are.
int MruSetItem(MruList* list, unsigned index, const char* text) {
    if (!list || !text || index >= list->Capacity) return 0;
    Store(list, index, text, StoredLength(list, text));
    // Setting index 3 in an empty list makes Count 4, and entries 0 to 2 then read as empty texts.
    if (list->Count < index + 1) list->Count = static_cast<unsigned short>(index + 1);
    return 1;
}

namespace {
// The index of number (a menu id when isMenuId), -1 when it names no entry.
long EntryIndex(const MruList* list, unsigned number, int isMenuId) {
    unsigned long index = number;
    if (isMenuId) {
        // The first entry's id is FirstMenuId + 1: with 100, id 101 is index 0. A smaller id must
        // be turned away before the unsigned subtraction, which would wrap.
        unsigned long first = list->FirstMenuId + 1ul;
        if (number < first) return -1;
        index = number - first;
    }
    return index < list->Count ? static_cast<long>(index) : -1;
}

// Copies text into out, cut to outSize - 1.
void CopyCut(const char* text, char* out, std::size_t outSize) {
    // outSize must not be 0, or outSize - 1 wraps; both callers check that first.
    std::size_t n = std::strlen(text);
    if (n > outSize - 1) n = outSize - 1;
    std::memcpy(out, text, n);
    out[n] = 0;
}
}  // namespace

int MruGetItem(const MruList* list, unsigned number, int isMenuId, char* out, std::size_t outSize) {
    if (!list || !out || outSize == 0) return 0;
    const long index = EntryIndex(list, number, isMenuId);
    if (index < 0) return 0;
    CopyCut(Entry(list, static_cast<unsigned>(index)), out, outSize);
    return 1;
}

// A host is compared as the list would hold it (cut to EntrySize - 1), so
// that a long name found again moves to the front instead of filling the list
// with copies.
void MruAdd(MruList* list, const char* text) {
    MruAddWith(list, text, nullptr);
}

// Moves a known host to the front or inserts a new one there. The spelling and details given now
// replace the stored ones, so null details clear earlier ones.
void MruAddWith(MruList* list, const char* text, const char* details) {
    if (!list || !text) return;
    std::size_t n = StoredLength(list, text);
    // Count itself, which is no entry's index, means "not found".
    unsigned found = list->Count;
    for (unsigned i = 0; i < list->Count; ++i) {
        if (SameHost(Entry(list, i), text, n)) {
            found = i;
            break;
        }
    }
    unsigned last = found;  // the entry that the others move onto
    if (found == list->Count) {
        // In a full list Count stays and the last entry is overwritten: A, B, C with capacity 3
        // becomes D, A, B when D is added.
        if (list->Count < list->Capacity) ++list->Count;
        last = list->Count - 1u;
    }
    // Runs from the back so that each slot is copied before it is overwritten. Adding B to A, B, C
    // moves only A, giving B, A, C; a host already in front moves nothing.
    for (unsigned j = last; j >= 1; --j) {
        std::memcpy(Entry(list, j), Entry(list, j - 1), list->EntrySize);
        std::memcpy(Detail(list, j), Detail(list, j - 1), list->EntrySize);
    }
    Store(list, 0, text, n);
    const char* d = details ? details : "";
    std::size_t dn = StoredLength(list, d);
    std::memcpy(Detail(list, 0), d, dn);
    std::memset(Detail(list, 0) + dn, 0, list->EntrySize - dn);
}

int MruGetDetails(const MruList* list, unsigned number, int isMenuId, char* out, std::size_t outSize) {
    if (!list || !out || outSize == 0) return 0;
    const long index = EntryIndex(list, number, isMenuId);
    if (index < 0) return 0;
    CopyCut(Detail(list, static_cast<unsigned>(index)), out, outSize);
    return 1;
}

// "backup" and "local" are kept out of the list and give 0. The comparison is exact, so "Local" is
// added, although the list itself ignores letter case.
int MruAddConnectedHost(MruList* list, const char* host, const char* details) {
    if (!list || !host || std::strcmp(host, "backup") == 0 || std::strcmp(host, "local") == 0) return 0;
    MruAddWith(list, host, details);
    return 1;
}
