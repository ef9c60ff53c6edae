// The recently-used list between runs: in the registry or in the settings
// file, values File1 to FileN.
#include <cstdio>
#include <cstring>
#include <vector>

#include "settings/mru.h"
#include "settings/settings.h"
#include "settings/settings_platform.h"

namespace {

// Numbers start at 1 while list indexes start at 0, so callers pass index + 1 and entry 0, the
// newest, is kept as File1.
void ValueName(unsigned long n, char* name, std::size_t size) {
    std::snprintf(name, size, "File%lu", n);
}

void DetailName(unsigned long n, char* name, std::size_t size) {
    std::snprintf(name, size, "Via%lu", n);
}

// An index at or past Count gives the empty text, which is what marks an unused entry in the store
// and ends the next load.
const char* EntryText(const MruList* list, unsigned index) {
    return index < list->Count ? list->Entries + static_cast<std::size_t>(index) * list->EntrySize : "";
}

const char* DetailText(const MruList* list, unsigned index) {
    return index < list->Count && list->Details
               ? list->Details + static_cast<std::size_t>(index) * list->EntrySize
               : "";
}

// An entry's details as loaded, cut to the entry size.
void SetDetails(MruList* list, unsigned index, const char* text) {
    if (!list->Details || index >= list->Capacity) return;
    char* detail = list->Details + static_cast<std::size_t>(index) * list->EntrySize;
    // The count stops at EntrySize - 1, so a zero always follows the text: with 128 bytes, at most
    // 127 characters are copied. Filling the whole rest of the slot also wipes what longer details
    // left there.
    std::size_t n = 0;
    while (n + 1 < list->EntrySize && text[n]) ++n;
    std::memcpy(detail, text, n);
    std::memset(detail + n, 0, list->EntrySize - n);
}

}  // namespace

int MruSaveToRegistry(const MruList* list, const char* keyPath) {
    if (!list || !keyPath) return 0;
    int ok = 1;
    // Runs to Capacity, not Count: with 3 entries of 9, File4 to File9 and Via4 to Via9 are
    // written empty, so values from a longer list saved earlier do not come back. A failed write
    // clears ok but the remaining values are still tried.
    for (unsigned i = 0; i < list->Capacity; ++i) {
        char name[24];
        ValueName(i + 1ul, name, sizeof name);
        if (!PlatformRegistryWrite(keyPath, name, EntryText(list, i))) ok = 0;
        DetailName(i + 1ul, name, sizeof name);
        if (!PlatformRegistryWrite(keyPath, name, DetailText(list, i))) ok = 0;
    }
    return ok;
}

void MruLoadFromRegistry(MruList* list, const char* keyPath) {
    if (!list || !keyPath) return;
    // A registry value that does not fit the buffer reads as empty and would end the load. The 10
    // spare bytes let somewhat longer texts through: with 128-byte entries, up to 137 characters
    // are read and MruSetItem cuts them to 127.
    std::vector<char> value(list->EntrySize + 10u);
    for (unsigned n = 1; n <= list->Capacity; ++n) {
        char name[24];
        ValueName(n, name, sizeof name);
        if (!PlatformRegistryRead(keyPath, name, value.data(), static_cast<unsigned>(value.size())) ||
            value[0] == 0) {
            break;
        }
        MruSetItem(list, n - 1, value.data());
        DetailName(n, name, sizeof name);
        // A failed read of the details skips only them; the entry stays and loading goes on.
        if (PlatformRegistryRead(keyPath, name, value.data(), static_cast<unsigned>(value.size())))
            SetDetails(list, n - 1, value.data());
    }
}

int MruSave(const MruList* list, const char* section) {
    if (!list || !section) return 0;
    int ok = 1;
    for (unsigned i = 0; i < list->Capacity; ++i) {
        char name[24];
        ValueName(i + 1ul, name, sizeof name);
        if (!WriteSetting(name, section, SettingsBaseName, EntryText(list, i))) ok = 0;
        DetailName(i + 1ul, name, sizeof name);
        if (!WriteSetting(name, section, SettingsBaseName, DetailText(list, i))) ok = 0;
    }
    // The flush call; its result does not enter ok, which reports the stored values only.
    WriteSetting(nullptr, nullptr, SettingsBaseName, nullptr);
    return ok;
}

void MruLoad(MruList* list, const char* section) {
    if (!list || !section) return;
    // No spare bytes are needed here, since the INI file's read cuts a long value to size - 1
    // characters instead of giving an empty text.
    std::vector<char> value(list->EntrySize);
    for (unsigned n = 1; n <= list->Capacity; ++n) {
        char name[24];
        ValueName(n, name, sizeof name);
        ReadSetting(name, "", section, SettingsBaseName, value.data(), static_cast<unsigned>(value.size()));
        if (value[0] == 0) break;
        MruSetItem(list, n - 1, value.data());
        DetailName(n, name, sizeof name);
        ReadSetting(name, "", section, SettingsBaseName, value.data(), static_cast<unsigned>(value.size()));
        SetDetails(list, n - 1, value.data());
    }
}

void MruLoadFromStore(MruList* list) {
    // Both registry answers, NT and 3.95, lead here. MruSaveToStore must make the same choice, or
    // the saved list would not be found again.
    if (SettingsBackend() != SettingsIniFile) {
        MruLoadFromRegistry(list, MruRegistryKey);
    } else {
        MruLoad(list, MruSectionName);
    }
}

int MruSaveToStore(const MruList* list) {
    if (SettingsBackend() != SettingsIniFile) return MruSaveToRegistry(list, MruRegistryKey);
    return MruSave(list, MruSectionName);
}
