// The Host Keys dialog: implementation.
#include "dialogs/host_keys_dialog.h"

#include <cstdio>

#include "comms/known_hosts_list.h"
#include "comms/ssh_transport.h"
#include "control/win32/known_hosts_path.h"
#include "dialogs/removable_list.h"
#include "dialogs/resource_ids.h"

namespace {
constexpr int MaxShown = 1000;  // entries listed; a larger file shows its first ones

struct HostKeysState {
    char Path[MAX_PATH];
    SshTransport* Fingerprints;  // null: the keys are listed without them
};

// The file's key lines in order, so an entry's index is its place in the file.
bool KeyEntryText(void* context, int index, char* text, int size) {
    const auto& state = *static_cast<const HostKeysState*>(context);
    static KnownHostEntry entry;  // 4 KiB of key: not on the dialog's stack
    if (index >= MaxShown || !ReadKnownHostEntry(state.Path, index, &entry)) return false;
    char fingerprint[128] = "";
    if (!entry.Blob[0] || !state.Fingerprints ||
        !state.Fingerprints->Fingerprint(entry.Type, entry.Blob, fingerprint, sizeof fingerprint))
        std::snprintf(fingerprint, sizeof fingerprint, "(unreadable key)");
    std::snprintf(text, static_cast<size_t>(size), "%s  %s  %s", entry.Hosts, entry.Type, fingerprint);
    return true;
}

void RemoveKey(HWND dialog, void* context, int index) {
    const auto& state = *static_cast<const HostKeysState*>(context);
    if (!RemoveKnownHostEntry(state.Path, index))
        MessageBoxA(dialog, "The key could not be removed: the file of host keys could not be written.",
                    "Host Keys", MB_ICONEXCLAMATION | MB_OK);
}
}  // namespace

void RunHostKeysDialog(HWND owner) {
    HostKeysState state{};
    SshKnownHostsPath(state.Path, sizeof state.Path);
    state.Fingerprints = NewSshTransport();
    const RemovableList list{IDC_HOST_KEYS_LIST, IDC_HOST_KEYS_REMOVE, KeyEntryText, RemoveKey, &state};
    RunRemovableListDialog(owner, IDD_HOST_KEYS, list);
    delete state.Fingerprints;
}
