// ChannelMessages: how a channel tells the user what went wrong (a lost
// connection, a host that cannot be found, a host key that changed). The
// channel declares it; the terminal view implements it with its message box.
#pragma once

class ChannelMessages {
public:
    // A message box with text, caption and the message-box type bits; the
    // button the user chose.
    virtual int ShowMessage(const char* text, const char* caption, unsigned type) = 0;

protected:
    ~ChannelMessages() = default;
};
