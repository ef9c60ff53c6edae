// StoredConsent: implementation
#include "control/stored_consent.h"

#include <cstdio>

#include "settings/host_permissions.h"

namespace {
const char* HostOf(const char* host) {
    return host && host[0] ? host : nullptr;
}
}  // namespace

void ConsentQuestion(const ConsentRequest& r, char* out, int size) {
    const char* what = Consent::ServiceText(r.Service);
    if (!what) what = "a program";
    const char* host = HostOf(r.Host);
    if (host)
        std::snprintf(out, static_cast<std::size_t>(size), "The host \"%s\" asks to start %s:", host, what);
    else
        std::snprintf(out, static_cast<std::size_t>(size),
                      "A host request (no host connected) asks to start %s:", what);
}

void ConsentCommandText(const ConsentRequest& r, char* out, int size) {
    const char* line = r.CommandLine ? r.CommandLine : "";
    if (r.Detail && r.Detail[0])
        std::snprintf(out, static_cast<std::size_t>(size), "%s\r\n(%s)", line, r.Detail);
    else
        std::snprintf(out, static_cast<std::size_t>(size), "%s", line);
}

void PermissionText(const HostPermission& entry, int read, char* out, int size) {
    if (read <= 0) {
        std::snprintf(out, static_cast<std::size_t>(size), "(an entry that cannot be read)");
        return;
    }
    const char* host = HostOf(entry.Host) ? entry.Host : "(no host)";
    const int service = Consent::ServiceOfKey(entry.Service);
    if (service == Consent::Program)
        std::snprintf(out, static_cast<std::size_t>(size), "%s: program: %s", host, entry.Line);
    else if (service >= 0)
        std::snprintf(out, static_cast<std::size_t>(size), "%s: %s", host, Consent::ServiceText(service));
    else
        std::snprintf(out, static_cast<std::size_t>(size), "%s: %s", host, entry.Service);
}

const char* PermissionLineFor(const ConsentRequest& request) {
    return request.Service == Consent::Program && request.CommandLine ? request.CommandLine : "";
}

int StoredConsent::Ask(const ConsentRequest& request) {
    const char* service = Consent::ServiceKey(request.Service);
    if (!service) return Consent::Deny;
    const char* host = request.Host ? request.Host : "";
    const char* line = PermissionLineFor(request);
    if (HasHostPermission(host, service, line)) return Consent::AllowAlways;
    const int answer = Ask_ ? Ask_(Context, request) : Consent::Deny;
    if (answer == Consent::AllowAlways) AddHostPermission(host, service, line);
    return answer == Consent::AllowOnce || answer == Consent::AllowAlways ? answer : Consent::Deny;
}
