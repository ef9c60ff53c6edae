// HostConsent: what the emulator asks before a host's request starts a
// program on this machine (ESC F k, the chart and image viewers, the
// spreadsheet converter and generator, the FTP client of a host's transfer).
// A host, or anyone who can alter a clear Telnet stream, could otherwise run
// any command; so nothing starts without an answer that allows it.
//
// The window program asks the user (and keeps what is always allowed per
// host); the headless terminal allows only the programs its command line
// names. Without a consent every request is denied.
#pragma once

namespace Consent {
// The answers.
constexpr int Deny = 0;
constexpr int AllowOnce = 1;
constexpr int AllowAlways = 2;  // allowed, and kept for this host (and program)

// The services that start programs for a host. A program the host names
// (Program) is allowed by its exact command line; each of the others once
// per host and service.
enum Service : int { Program = 0, ChartViewer, ImageViewer, Converter, Generator, FtpClient, ServiceCount };

// The service's key in the stored permissions ("program", "charts", ...);
// null outside 0..ServiceCount-1.
const char* ServiceKey(int service);
// The service as the user reads it ("the chart viewer"); null outside the range.
const char* ServiceText(int service);
// The service of a stored key; -1 for none.
int ServiceOfKey(const char* key);
}  // namespace Consent

struct ConsentRequest {
    const char* Host;         // the connected host's name as the user gave it; "" when none
    int Service;              // Consent::Program ... Consent::FtpClient
    const char* Program;      // the program as the request names it (the command line's first word)
    const char* CommandLine;  // the whole command line that would run
    const char* Detail;       // what the run does, in words (the FTP transfer); "" for none
};

class HostConsent {
public:
    virtual ~HostConsent() = default;
    // Consent::AllowOnce, Consent::AllowAlways or Consent::Deny.
    virtual int Ask(const ConsentRequest& request) = 0;
};
