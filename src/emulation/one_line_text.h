// The last line of a text that another party wrote (an FTP server's reply, the
// FTP client's error line), made fit for a message box: the last line that
// holds anything but blanks, every control byte turned into a blank, runs of
// blanks made one, no blank at either end, cut to the buffer. Portable; also
// built into ftp.exe.
#pragma once

// The line into out (size bytes, always terminated when size > 0); returns
// its length. text need not be terminated: length bytes are read, and a NUL
// among them counts as a line end.
int OneLineText(const char* text, int length, char* out, int size);
