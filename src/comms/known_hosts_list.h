// The keys of a known_hosts file one by one, as a list the user can prune:
// the lines that hold a key (not blank, not "#" comments, not "@" marked
// lines), numbered from 0 in the order of the file, and the removal of one of
// them, which leaves every other line as it was.
#pragma once

struct KnownHostEntry {
    char Hosts[256];  // the HOSTS field (cut to fit)
    char Type[64];
    char Blob[4096];  // empty when the key was too long to show
};

// Entry index of the file at path into out: 1, or 0 when there is no such
// entry (or no file).
int ReadKnownHostEntry(const char* path, int index, KnownHostEntry* out);

// Removes entry index: 1 when the file was written without it, 0 when there
// is no such entry or the file could not be written (it is then unchanged).
// A file larger than MaxKnownHostsFile bytes is left alone.
int RemoveKnownHostEntry(const char* path, int index);

constexpr long MaxKnownHostsFile = 4L * 1024 * 1024;
