// StoredConsent: implementation
#include "control/stored_consent.h"

#include "settings/host_permissions.h"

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
