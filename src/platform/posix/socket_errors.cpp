#include "platform/posix/socket_errors.h"

#include <netdb.h>
#include <cerrno>

namespace {
struct CodePair {
    int Errno;
    int Winsock;
};

constexpr CodePair ErrnoCodes[] = {
    {EINTR, 10004},         {EBADF, 10009},        {EFAULT, 10014},          {EINVAL, 10022},
    {EMFILE, 10024},        {EWOULDBLOCK, 10035},  {EAGAIN, 10035},          {EINPROGRESS, 10036},
    {EALREADY, 10037},      {ENOTSOCK, 10038},     {EDESTADDRREQ, 10039},    {EMSGSIZE, 10040},
    {EPROTOTYPE, 10041},    {ENOPROTOOPT, 10042},  {EPROTONOSUPPORT, 10043}, {ESOCKTNOSUPPORT, 10044},
    {EOPNOTSUPP, 10045},    {EPFNOSUPPORT, 10046}, {EAFNOSUPPORT, 10047},    {EADDRINUSE, 10048},
    {EADDRNOTAVAIL, 10049}, {ENETDOWN, 10050},     {ENETUNREACH, 10051},     {ENETRESET, 10052},
    {ECONNABORTED, 10053},  {ECONNRESET, 10054},   {ENOBUFS, 10055},         {EISCONN, 10056},
    {ENOTCONN, 10057},      {ESHUTDOWN, 10058},    {EPIPE, 10058},           {ETOOMANYREFS, 10059},
    {ETIMEDOUT, 10060},     {ECONNREFUSED, 10061}, {ELOOP, 10062},           {ENAMETOOLONG, 10063},
    {EHOSTDOWN, 10064},     {EHOSTUNREACH, 10065}, {ENOTEMPTY, 10066},       {EUSERS, 10068},
    {EDQUOT, 10069},        {ESTALE, 10070},       {EREMOTE, 10071},
};

// An errno with no Winsock counterpart still has to count as an error; it is
// given as "Network is down", the closest general failure of the table.
constexpr int UnmappedError = 10050;
}  // namespace

int WinsockCodeForErrno(int error) {
    if (error == 0) return 0;
    for (const CodePair& pair : ErrnoCodes) {
        if (pair.Errno == error) return pair.Winsock;
    }
    return UnmappedError;
}

int WinsockCodeForLookup(int result) {
    switch (result) {
        case 0:
            return 0;
        case EAI_AGAIN:
            return 11002;  // the name server did not answer: try again
        case EAI_FAIL:
            return 11003;
#ifdef EAI_NODATA
        case EAI_NODATA:
            return 11004;
#endif
        case EAI_SYSTEM:
            return WinsockCodeForErrno(errno);
        default:
            return 11001;  // EAI_NONAME and the rest: host not found
    }
}
