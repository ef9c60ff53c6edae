// The login line of the plain-socket method and the port number rule.
#pragma once

#include "settings/host_connection.h"  // PortFromText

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
