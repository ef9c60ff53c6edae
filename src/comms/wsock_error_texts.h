// The network error texts, one per Winsock error code, each beginning with
// the code in brackets. The Windows program carries them as a string table
// whose identifiers are the codes; the other builds use this table.
#pragma once

// The text of code, or null when there is none.
const char* WinsockErrorText(int code);
