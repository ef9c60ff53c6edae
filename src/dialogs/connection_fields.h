// The fields of the connect dialogs that say how a host is connected: the
// method, port and login user, the SSH key file, the profile, Backspace and whether the
// profile is for every host. They show the host's values (its own, else
// those of every host) when the dialog opens and when a host is picked from
// the list; OK stores them as the host's own and connects with them.
#pragma once

#include <windows.h>

#include "settings/host_connection.h"

// Fills the lists and shows host's values.
void FillConnectionFields(HWND dialog, const char* host);
// Shows the values of the host picked in the combo box hostId (on its
// CBN_SELCHANGE, before the edit field has the new text).
void ShowPickedHost(HWND dialog, int hostId);
// Shows the port of the method just chosen (on the method list's
// CBN_SELCHANGE) for the host in the field hostId: a port another method
// left there would connect the new one to the wrong service.
void ShowMethodPort(HWND dialog, int hostId);
// The connection the fields give; *allHosts is 1 when the profile is to be
// every host's.
void ReadConnectionFields(HWND dialog, HostConnection* conn, int* allHosts);
// Stores conn as host's own values (those that differ from every host's),
// with allHosts its profile and Backspace as every host's first.
void StoreConnectionFields(const char* host, const HostConnection& conn, int allHosts);
// The key file button: the file chooser, whose file goes into the key file field.
void BrowseKeyFile(HWND dialog);
