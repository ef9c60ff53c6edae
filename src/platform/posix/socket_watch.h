// What the POSIX socket calls and the POSIX event loop share: the socket
// whose events are delivered, and the last error of a socket call.
#pragma once

// From now on fd's readable and closed states are events; -1 watches none.
void WatchSocket(int fd);
// Stops watching fd if it is the watched one.
void UnwatchSocket(int fd);
// Whether the watched fd's "can write" state is an event too.
void WatchWritable(int fd, int on);
// The watched socket (-1: none) and whether its "can write" state is an
// event, for a front end that waits on the socket together with its own
// files and then takes the event with WaitSocketEvent(0).
int WatchedSocket();
int WatchedSocketWantsWrite();

// The last error as a Winsock code, set by every socket call.
void SetSocketError(int code);
