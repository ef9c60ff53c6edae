// The pole display's serial port on POSIX: "com1" and "com2" (in any case) are
// /dev/ttyS0 and /dev/ttyS1, any other name a path as it stands. The device is
// opened without becoming the controlling terminal and without waiting for
// the line, locked against other users of the port (flock, as Windows opens
// it exclusively), set to 9600 8N1 with termios, written in one blocking write
// and closed.
#include <fcntl.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <strings.h>
#include <cstring>

#include "view/pole_port_platform.h"

namespace {
const char* DevicePath(const char* port) {
    if (strcasecmp(port, "com1") == 0) return "/dev/ttyS0";
    if (strcasecmp(port, "com2") == 0) return "/dev/ttyS1";
    return port;
}

int SetLine(int fd) {
    termios line{};
    if (tcgetattr(fd, &line) != 0) return 0;  // not a terminal device
    cfsetispeed(&line, B9600);
    cfsetospeed(&line, B9600);
    line.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB);
    line.c_cflag |= CS8;
    return tcsetattr(fd, TCSANOW, &line) == 0;
}
}  // namespace

int PlatformPoleWrite(const char* port, const char* text, int length) {
    if (!port || !port[0] || !text || length < 0) return 0;
    const int fd = open(DevicePath(port), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;
    int ok = flock(fd, LOCK_EX | LOCK_NB) == 0 && SetLine(fd);
    if (ok) {
        // The write is synchronous, as on Windows.
        const int flags = fcntl(fd, F_GETFL);
        ok = flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
    }
    if (ok && length > 0) ok = write(fd, text, static_cast<std::size_t>(length)) >= 0;
    close(fd);
    return ok;
}
