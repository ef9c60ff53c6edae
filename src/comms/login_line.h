// The login line of the plain-socket method and the port number rule.
#pragma once

class CZtTComm;

// The whole line, CR LF included, is at most this many bytes.
constexpr int LoginLineSize = 200;

// The fixed field of the login line when the "LoginTag" setting (section
// "Tcp") does not give ten printable characters without "~".
constexpr const char* DefaultLoginTag = "DAVOREDE40";

// Builds "ADDRESS~USER~W~TAG[~EXTRA]" CR LF into out (LoginLineSize bytes):
// ADDRESS from channel->GetLocalAddress with a limit of 15, USER the "User"
// setting unless user (not null) gives it. Content that does not fit is cut
// before CR LF. Returns its length.
int BuildLoginLine(CZtTComm* channel, const char* extra, char* out, const char* user = nullptr);

// The port number of a "Port" setting: decimal digits (blanks around them
// allowed) of a number from 1 to 65535; 0 for any other text (a missing
// setting, "NULL", a letter among the digits, 0, a number past 65535), which
// names no port: a wrapped or misread number would connect to another
// service.
int PortFromText(const char* text);

// Whether port is one a TCP connection can be made to (1..65535).
inline int IsValidPort(int port) {
    return port >= 1 && port <= 65535;
}
