// errno and resolver codes as the Winsock error codes the channel checks.
#pragma once

int WinsockCodeForErrno(int error);
// A getaddrinfo / getnameinfo result (EAI_...) as 11001 to 11004.
int WinsockCodeForLookup(int result);
