// The host key store of davorede-tty: "known_hosts" in the folder of its
// settings file (the per-user one, or -config's), never the user's own
// ~/.ssh/known_hosts. A changed key is refused by the channel; the store
// notes which lines hold the keys it had for the host, so that the user is
// told what to remove.
#pragma once

#include "comms/known_hosts.h"

class TtyHostKeys : public KnownHostsFile {
public:
    // The store's file: the settings folder's known_hosts; an empty path
    // when there is no such folder (no home).
    TtyHostKeys();

    const char* GetPath() const { return FilePath; }
    int HasPath() const { return FilePath[0] != 0; }

    int Find(const char* host, int port, const char* type, const char* blob, char* oldType, int oldTypeSize,
             char* oldBlob, int oldBlobSize) override;
    // Makes the settings folder when it is missing, then stores the key.
    int Remember(const char* host, int port, const char* type, const char* blob) override;

    // After a changed key: the lines (numbered from 1) that hold a key for
    // the host, as "line 3" or "lines 3, 8", into out; 0 when there was none.
    int StaleLines(char* out, int size) const;
    // The host's name in the file ("host" or "[host]:port").
    const char* StaleHost() const { return Stale; }

    static constexpr int MaxLines = 8;

private:
    char FilePath[1024] = {};
    char Stale[300] = {};
    int Lines[MaxLines] = {};
    int LineCount = 0;
};

// The line numbers (from 1) of the file at path whose hosts field names
// host:port, at most max of them into lines: their count.
int KnownHostLines(const char* path, const char* host, int port, int* lines, int max);
