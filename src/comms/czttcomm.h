// CZtTComm: the channel to the host. The controller owns one; the emulator
// receives every host byte through it. The transport is CZtWSock (a TCP
// stream) under CZtTelnet and CZtPhantom; what this class itself provides is
// the same for every channel: turning the socket events into reads, and the
// handling of a lost connection.
#pragma once

class CZtRxHan;
class ChannelMessages;

// Told between two blocks of one read (see CZtTComm::OnNetworkEvent): the
// Windows program shows what the block changed before the next is handed
// over, so that a window scrolling line by line shows every block, as it did
// when every read was one block.
class ReceiveBlockPacer {
public:
    virtual void BetweenBlocks() = 0;

protected:
    ~ReceiveBlockPacer() = default;
};

class CZtTComm {
public:
    CZtTComm(int* error, ChannelMessages* view, CZtRxHan* handler) : ReceiveHandler(handler), View(view) {
        if (error) *error = 0;
    }
    CZtTComm(const CZtTComm&) = delete;
    CZtTComm& operator=(const CZtTComm&) = delete;

    /* 0 */ virtual int CheckError() = 0;
    /* 1 */ virtual ~CZtTComm() = default;
    /* 2 */ virtual int Connect(const char* host) = 0;
    /* 3 */ virtual void Close() = 0;
    /* 4 */ virtual int IsConnected() = 0;
    /* 5 */ virtual int Receive(char* buf, int* len) = 0;
    /* 6 */ virtual int Send(const char* buf, int len) = 0;
    // One socket event: closed 0 when data can be read, 1 when the connection
    // was closed. What the socket holds is read in reads of up to 64 KiB
    // (a few of them at most per event, while each fills the buffer) and
    // handed to the receive handler in blocks of at most 500 bytes, in order,
    // the pacer told between blocks; the rest of a read is dropped when the
    // connection was closed or replaced while a block was handled.
    // An event that arrives while the receive handler is still busy with an
    // earlier read (a dialog it opened runs the message loop) waits until
    // that read is done, so host bytes are never handed over out of order.
    /* 7 */ virtual void OnNetworkEvent(int closed);
    /* 8 */ virtual void GetLocalAddress(char* buf, unsigned size) {
        if (buf && size) buf[0] = 0;
    }
    /* 9 */ virtual int ConnectWithLogin(const char* host, int port, const char* extra) = 0;
    // The socket can take more bytes: what earlier sends left waiting goes
    // out now.
    /* 10 */ virtual void OnWritable() {}
    // Connects to host on port, whatever the settings say: the channel's own
    // protocol, and for the plain socket its login line with user (null or
    // empty: the "User" setting). A channel without ports connects as
    // Connect does. 1 connected, 0 failed.
    /* 11 */ virtual int ConnectVia(const char* host, int port, const char* user) {
        (void)port;
        (void)user;
        return Connect(host);
    }

    // How many bytes of a Send of buf would pass what may wait to be sent
    // (0: the whole send fits and would be taken). A channel that never
    // holds bytes back has no limit.
    /* 12 */ virtual int SendExcess(const char* buf, int len) {
        (void)buf;
        (void)len;
        return 0;
    }
    // The host the channel is connected to, as it was named ("" when the
    // channel keeps no name).
    /* 13 */ virtual const char* GetHostName() const { return ""; }

    // A tick of the program's timer (a few times a second): a channel whose
    // protocol has timeouts or keepalives of its own looks at the time here.
    /* 13 */ virtual void OnTimer() {}

    void SetReceiveHandler(CZtRxHan* handler) { ReceiveHandler = handler; }
    // 1 while an event is being handled: the receive handler has host bytes
    // in hand (and may be running a dialog's or a wait's message loop).
    int IsHandlingEvent() const { return InEvent; }

    // The last connect failed and the channel has told the user why already
    // (a host that cannot be looked up, a "Port" setting that names no
    // port): the caller adds no message of its own. Take reads and clears it.
    int HasToldFailure() const { return ToldFailure; }
    int TakeToldFailure() {
        const int told = ToldFailure;
        ToldFailure = 0;
        return told;
    }

    void SetBlockPacer(ReceiveBlockPacer* pacer) { Pacer = pacer; }

    // The most bytes one read takes, and one block hands to the receive
    // handler.
    static constexpr int ReadSize = 1 << 16;
    static constexpr int BlockSize = 500;
    // The most reads one readable event makes: the user-interface thread is
    // never held for more than this at once; what is left is announced again.
    static constexpr int ReadsPerEvent = 4;

protected:
    // One event, read and delivered.
    void HandleNetworkEvent(int closed);
    // One read's bytes to the receive handler, block by block; 0 when a
    // block closed or replaced the connection (the rest is dropped, as it
    // was left in the closed socket when every read was one block).
    int Deliver(const char* buf, int len);

    // Counts the connections closed (CZtWSock::Close): a block that closed
    // or replaced the connection ends the delivery of the read it came in.
    unsigned Session = 0;

    CZtRxHan* ReceiveHandler;  // not owned: the emulator
    ChannelMessages* View;     // not owned: the channel's message boxes (the view)
    int ToldFailure = 0;       // set by a connect that showed its own failure message

private:
    ReceiveBlockPacer* Pacer = nullptr;  // not owned
    char ReadBuffer[ReadSize];           // one read; an event is never handled inside another

    int InEvent = 0;         // an event is being handled
    int DeferredEvents = 0;  // events that came meanwhile: 1 readable, 2 closed
};
