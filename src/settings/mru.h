// MruList: the recently-used host list, newest first, of fixed capacity. The
// Windows view owns one for the life of the main window, shows the newest
// entries in the Connect menu and keeps the list between runs.
#pragma once

#include <cstddef>

struct MruList {
    unsigned short Count;        // entries in use
    unsigned short Shown;        // entries placed in the menu at most
    unsigned short Capacity;     // entries kept at most
    unsigned short EntrySize;    // bytes per entry, terminating zero included
    unsigned short FirstMenuId;  // the separator's command id; entry i has FirstMenuId + 1 + i
    char* Entries;               // Capacity x EntrySize bytes; entry 0 is the newest
    // Beside each entry, how it was connected (settings/host_connection.h's
    // EncodeConnection), EntrySize bytes each; empty for an entry stored
    // before the list kept them, or added without.
    char* Details;
};

// The list as the program uses it: 6 shown, 9 kept, 128 bytes, ids from 8000.
constexpr unsigned short MruDefaultShown = 6;
constexpr unsigned short MruDefaultCapacity = 9;
constexpr unsigned short MruDefaultEntrySize = 128;
constexpr unsigned short MruDefaultFirstMenuId = 8000;

// Where the list is kept between runs: this registry key of the current user
// when the settings store works on the registry, else this section of the
// settings file.
constexpr const char* MruRegistryKey = "Software\\Tessary Emulator\\MRU";
constexpr const char* MruSectionName = "MRU Text";

// A new empty list (entries zero-filled), or null when memory runs out or a
// size is 0.
MruList* MruCreate(unsigned short shown, unsigned short capacity, unsigned short entrySize,
                   unsigned short firstMenuId);
MruList* MruCreateDefault();
void MruFree(MruList* list);

// Entry index becomes text (cut to EntrySize - 1 characters); Count rises to
// index + 1 if it was lower. 0 for an index at or above Capacity.
int MruSetItem(MruList* list, unsigned index, const char* text);

// Entry number (an index, or with isMenuId a menu command id) into out, cut
// to outSize - 1 characters and terminated. 0 for an entry not in use.
int MruGetItem(const MruList* list, unsigned number, int isMenuId, char* out, std::size_t outSize);

// Text becomes the newest entry. An entry equal to it without regard to
// letter case moves to the front and takes this spelling; otherwise the
// others move back one place and, when the list is full, the oldest is lost.
void MruAdd(MruList* list, const char* text);

// MruAdd with the entry's details (null: none); they move with the entry.
void MruAddWith(MruList* list, const char* text, const char* details);
// The details of entry number (as MruGetItem), cut to outSize - 1; 0 for
// an entry not in use. An entry without details gives the empty text.
int MruGetDetails(const MruList* list, unsigned number, int isMenuId, char* out, std::size_t outSize);

// The view's rule for a host just connected: every host enters the list
// except the built-in hosts named exactly "backup" and "local". 1 when added.
int MruAddConnectedHost(MruList* list, const char* host, const char* details = nullptr);

// The menu that the list's entries are placed in; the Windows view applies
// these calls to the Connect menu, by command id.
class MruMenu {
public:
    virtual ~MruMenu() = default;
    virtual void RemoveCommand(unsigned id) = 0;
    virtual void InsertSeparator(unsigned id, unsigned beforeId) = 0;
    virtual void InsertCommand(unsigned id, const char* text, unsigned beforeId) = 0;
};

// Rebuilds the entries in the menu: removes the commands FirstMenuId to
// FirstMenuId + Capacity, then, unless the list is empty, inserts a separator
// (id FirstMenuId) before beforeId and above it the newest Shown entries as
// "&1 host", "&2 host", ... (ids FirstMenuId + 1, + 2, ...), newest on top.
void MruPlaceInMenu(const MruList* list, MruMenu* menu, unsigned beforeId);

// The list under a registry key of the current user (values File1 to FileN,
// an empty text for an unused entry, and beside them the details as Via1
// to ViaN), and in a section of the settings file (keys File1 to FileN and
// Via1 to ViaN, then the flush call). Loading stops at the first
// empty or missing value. Saving returns 1 when every value was stored.
int MruSaveToRegistry(const MruList* list, const char* keyPath);
void MruLoadFromRegistry(MruList* list, const char* keyPath);
int MruSave(const MruList* list, const char* section);
void MruLoad(MruList* list, const char* section);

// Load and save where the settings store decides: the registry key
// MruRegistryKey when SettingsBackend() is non-zero, else the section
// MruSectionName.
void MruLoadFromStore(MruList* list);
int MruSaveToStore(const MruList* list);
