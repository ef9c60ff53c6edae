// KnownHostsFile: a host key store in one file of OpenSSH's known_hosts
// format. A line is "HOSTS TYPE BASE64 [COMMENT]"; HOSTS is a
// comma-separated list of names, "host" for port 22 and "[host]:port" for
// any other. Names are compared without regard to case; hashed names
// ("|1|..."), patterns with "*", "?" or "!" and marked lines ("@...") match
// no host. New keys are appended as "[host]:port TYPE BASE64" lines (plain
// "host" for port 22), so OpenSSH reads the file too; a key is never
// replaced or removed here.
#pragma once

#include "comms/ssh_questions.h"

class KnownHostsFile : public SshHostKeyStore {
public:
    // path: the file, which need not exist yet. Not copied: it must outlive
    // the store.
    explicit KnownHostsFile(const char* path) : Path(path) {}

    int Find(const char* host, int port, const char* type, const char* blob, char* oldType, int oldTypeSize,
             char* oldBlob, int oldBlobSize) override;
    void StoredTypes(const char* host, int port, char* out, int size) override;
    int Remember(const char* host, int port, const char* type, const char* blob) override;

    // The name a host:port has in the file into out: "host", or
    // "[host]:port" for a port other than 22. 0 when it does not fit.
    static int HostField(const char* host, int port, char* out, int size);
    // Whether the HOSTS field of a line (length bytes at hosts) names name.
    static int HostsFieldNames(const char* hosts, int length, const char* name);

    // The longest line read; a longer one is passed over.
    static constexpr int LineSize = 16384;

private:
    const char* Path;
};
