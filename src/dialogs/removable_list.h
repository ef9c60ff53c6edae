// A dialog of remembered entries, one a line in a list box, each removable
// with a Remove button: the Host Permissions and Host Keys dialogs. The list
// is filled anew after every removal, so an entry's index is always its place
// in the store behind it.
#pragma once

#include <windows.h>

struct RemovableList {
    int ListId;    // the list box's control id
    int RemoveId;  // the Remove button's control id
    // Writes entry index as one line; false past the last entry.
    bool (*EntryText)(void* context, int index, char* text, int size);
    // Removes entry index; tells the user itself when it could not.
    void (*Remove)(HWND dialog, void* context, int index);
    void* Context;
};

// Modal over owner, from the dialog template dialogId; ends with OK or Cancel.
void RunRemovableListDialog(HWND owner, int dialogId, const RemovableList& list);
