// MruPlaceInMenu: the list's entries in the Connect menu.
#include <cstdio>
#include <vector>

#include "settings/mru.h"

void MruPlaceInMenu(const MruList* list, MruMenu* menu, unsigned beforeId) {
    if (!list || !menu) return;
    unsigned first = list->FirstMenuId;
    for (unsigned id = first; id <= first + list->Capacity; ++id) menu->RemoveCommand(id);
    if (list->Count == 0) return;
    menu->InsertSeparator(first, beforeId);
    unsigned shown = list->Count < list->Shown ? list->Count : list->Shown;
    // "&9 " and the entry; the number is the entry's keyboard mnemonic.
    std::vector<char> text(list->EntrySize + 24u);
    for (unsigned i = shown; i-- > 0;) {
        const char* entry = list->Entries + static_cast<std::size_t>(i) * list->EntrySize;
        std::snprintf(text.data(), text.size(), "&%lu %s", static_cast<unsigned long>(i + 1), entry);
        unsigned before = i + 1 == shown ? first : first + i + 2;
        menu->InsertCommand(first + i + 1, text.data(), before);
    }
}
