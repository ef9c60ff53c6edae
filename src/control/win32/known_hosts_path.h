// Where the window program keeps the SSH host keys it remembers: the file
// "known_hosts" of the folder named as the program's settings key, under the
// user's application data.
#pragma once

// The path into out (size bytes), the folder made when it is not there yet;
// empty when there is no such folder or the path does not fit.
void SshKnownHostsPath(char* out, int size);
