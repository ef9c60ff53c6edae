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

// The port number of a "Port" setting: value x 10 + (character - 48) for each
// of the first 20 characters, no character checked to be a digit, low 16
// bits ("NULL" gives 34008).
int PortFromText(const char* text);
