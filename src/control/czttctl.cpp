#include "control/czttctl.h"

#include <cstdio>
#include <cstring>

#include <new>

#include "comms/cztphantom.h"
#include "comms/czttcomm.h"
#include "comms/czttelnet.h"
#include "comms/send_queue.h"
#include "emulation/cztew50.h"
#include "emulation/czttemu.h"
#include "printing/czttptr.h"
#include "view/cztvw.h"

namespace {
// Local-mode replies that arrive while an earlier local feed is still being
// interpreted wait here and are fed after it; the cap bounds the work a reply
// that keeps producing replies can cause (the surplus is dropped).
constexpr int LocalQueueSize = 8192;
constexpr long LocalFeedLimit = 1L << 20;
constexpr unsigned PasteMessageType = 0x30;  // exclamation icon, OK button
}  // namespace

CZtTCtl::CZtTCtl(int* error) {
    if (error) *error = 0;
}

CZtTCtl::~CZtTCtl() {
    delete Emulator;
    Emulator = nullptr;
    delete Channel;
    Channel = nullptr;
    delete Printer;
    Printer = nullptr;
    delete View;
    View = nullptr;
}

// Not while host bytes are being handled (a dialog or a wait that a host
// request opened is up): the rest of the old host's block would be taken as
// the new host's, and the request's reply sent to it.
int CZtTCtl::Connect(const char* host) {
    HostConnection conn;
    ReadHostConnection(host, &conn);
    return ConnectWith(host, conn);
}

int CZtTCtl::ConnectWith(const char* host, const HostConnection& conn) {
    if (!host) host = "";
    if (IsReceiving()) {
        if (View)
            View->ShowMessage("The host's request is still being handled: let it end (or cancel it) first.",
                              "Connection Failed!", 0x30);
        return 0;
    }
    if (ChannelHasMethod && conn.Method != ChannelMethod) {
        if (CZtTComm* channel = MakeChannel(conn.Method)) {
            // The new channel first: the old one's end would end the socket
            // layer if it were the last.
            if (Channel) Channel->Close();
            CZtTComm* old = Channel;
            AdoptChannel(channel, conn.Method);
            if (CZtTEmu* emulator = Emulator) emulator->SetChannel(channel);
            delete old;
        }
    }
    const int wrongChannel = ChannelHasMethod && conn.Method != ChannelMethod;
    if (Channel) Channel->TakeToldFailure();  // nothing of an earlier attempt counts
    if (!Channel || wrongChannel || !Channel->ConnectVia(host, conn.Port, conn.User)) {
        // One message a failure: the channel's own, more specific one where
        // it showed it (the lookup's, the port setting's), else this one.
        if (Channel && !wrongChannel && Channel->TakeToldFailure()) {
            if (View) View->SetTitle("");
            return 0;
        }
        char text[160];
        std::snprintf(text, sizeof text, "Unable to connect - (%s)", host);
        if (View) {
            View->ShowMessage(text, "Connection Failed!", 0);
            View->SetTitle("");
        }
        return 0;
    }
    UseConnection(conn);
    if (Emulator) Emulator->OnConnect(host);
    if (View) {
        View->SetHostName(host);
        char title[200];
        DescribeConnection(host, conn, title, sizeof title);
        View->SetTitle(title);
    }
    return 1;
}

void CZtTCtl::UseConnection(const HostConnection& conn) {
    Current = conn;
    if (Emulator) Emulator->SetProfile(conn.Profile);
}

CZtTComm* CZtTCtl::MakeChannel(ConnectMethod method) {
    int error = 0;
    CZtTComm* channel = nullptr;
    if (method == ConnectMethod::Ssh) {
        // The SSH channel needs the SSH library, which only the front ends
        // that link it make (the headless terminal makes its own channel).
        if (View)
            View->ShowMessage("SSH connections are not available in this program yet.", "Connection Failed!",
                              0x30);
        return nullptr;
    }
    if (method == ConnectMethod::Socket)
        channel = new (std::nothrow) CZtPhantom(&error, View, Emulator);
    else
        channel = new (std::nothrow) CZtTelnet(&error, View, Emulator);
    if (channel && error) {
        delete channel;
        channel = nullptr;
    }
    if (!channel && View) View->ShowMessage("Initialisation failure creating comms.", "ZevAzIdoz", 0x30);
    return channel;
}

// The emulator hears of it: an upload over the line cannot go on.
void CZtTCtl::Disconnect() {
    if (Channel) Channel->Close();
    if (Emulator) Emulator->OnConnectionEnded();
}

void CZtTCtl::SendToHost(const char* buf, int len) {
    if (!buf || len <= 0) return;
    if (LocalMode) {
        FeedLocal(buf, len);
    } else if (Channel && Channel->IsConnected()) {
        if (Channel->Send(buf, len) < len && View) View->Beep();
    } else if (View) {
        View->Beep();
    }
}

int CZtTCtl::PasteToHost(const char* buf, int len) {
    if (!buf || len <= 0) return 0;
    const int excess = !LocalMode && Channel && Channel->IsConnected() ? Channel->SendExcess(buf, len) : 0;
    if (excess > 0) {
        char text[320];
        std::snprintf(
            text, sizeof text,
            "The text is %d bytes: %d bytes more than can wait to be sent to the host, which is not "
            "reading (at most %d MiB wait). Nothing was pasted.",
            len, excess, SendQueue::Limit / (1024 * 1024));
        if (View) View->ShowMessage(text, "Paste", PasteMessageType);
        return 0;
    }
    // Local mode while the emulator is busy: the text waits in the local
    // queue, and what does not fit there is refused the same way.
    const int held =
        LocalMode && Emulator && (LocalFeeding || IsReceiving()) ? LocalQueueSize - LocalQueued : -1;
    if (held >= 0 && len > held) {
        char text[320];
        std::snprintf(text, sizeof text,
                      "The text is %d bytes: %d bytes more than the terminal can keep while it handles the "
                      "host's request. Nothing was pasted.",
                      len, len - held);
        if (View) View->ShowMessage(text, "Paste", PasteMessageType);
        return 0;
    }
    SendToHost(buf, len);
    return 1;
}

// An event that comes while a local feed is being interpreted (a dialog or a
// wait that the fed bytes opened runs the message loop) is held until the
// feed is done, as the channel holds one that comes during its own event.
void CZtTCtl::OnNetworkEvent(int closed) {
    if (!Channel) return;
    if (LocalFeeding) {
        HeldNetworkEvents |= closed ? 2 : 1;
        return;
    }
    Channel->OnNetworkEvent(closed);
    if (!Channel->IsHandlingEvent()) FeedHeldLocal();
}

void CZtTCtl::FeedHeldLocal() {
    if (LocalFeeding || LocalQueued == 0 || !Emulator) return;
    LocalFeeding = 1;
    FeedQueued(0);
    LocalFeeding = 0;
    DeliverHeldEvents();
}

// A close held covers a read held with it: it reads what is left first.
void CZtTCtl::DeliverHeldEvents() {
    const int events = HeldNetworkEvents;
    HeldNetworkEvents = 0;
    if (events && Channel) OnNetworkEvent((events & 2) ? 1 : 0);
}

int CZtTCtl::CancelTransfer() {
    if (!Emulator || IsReceiving()) return 0;
    return Emulator->CancelTransfer();
}

int CZtTCtl::IsReceiving() {
    return Channel && Channel->IsHandlingEvent() ? 1 : 0;
}

// Local mode: the bytes go into the emulator as if the host had sent them. A
// reply made while the emulator interprets fed bytes re-enters here; it is
// queued and fed once the current feed is done, so replies never nest and a
// reply buffer is never overwritten while it is being read. Bytes that come
// while the channel hands host bytes to the emulator (keys typed while a
// dialog or a wait opened by a host request is up) are held the same way
// and fed when the channel's event is done: the emulator is never entered
// again from inside its own receive.
void CZtTCtl::FeedLocal(const char* buf, int len) {
    if (!Emulator) return;
    if (LocalFeeding || IsReceiving()) {
        int room = LocalQueueSize - LocalQueued;
        int take = len < room ? len : room;
        if (take > 0) {
            std::memcpy(LocalQueue + LocalQueued, buf, static_cast<size_t>(take));
            LocalQueued += take;
        }
        return;
    }
    LocalFeeding = 1;
    Emulator->OnReceive(buf, len);
    FeedQueued(len);
    LocalFeeding = 0;
    DeliverHeldEvents();
}

void CZtTCtl::FeedQueued(long fed) {
    char chunk[LocalQueueSize];
    while (LocalQueued > 0 && fed < LocalFeedLimit) {
        int n = LocalQueued;
        std::memcpy(chunk, LocalQueue, static_cast<size_t>(n));
        LocalQueued = 0;
        fed += n;
        Emulator->OnReceive(chunk, n);
    }
    LocalQueued = 0;
}

void CZtTCtl::ConnectWithLogin(const char* host, int port, const char* extra) {
    if (Channel) Channel->ConnectWithLogin(host, port, extra);
}

int CZtTCtl::IsConnected() {
    return Channel && Channel->IsConnected() ? 1 : 0;
}

void CZtTCtl::AdoptChannel(CZtTComm* channel) {
    Channel = channel;
    ChannelHasMethod = 0;
    if (Channel && Emulator) Channel->SetReceiveHandler(Emulator);
}

void CZtTCtl::AdoptChannel(CZtTComm* channel, ConnectMethod method) {
    AdoptChannel(channel);
    ChannelMethod = method;
    ChannelHasMethod = channel ? 1 : 0;
}

void CZtTCtl::CreateEmulator(int* error, CZtTVw* view, CZtTComm* channel, int type) {
    int local = 0;
    int* err = error ? error : &local;
    *err = 0;
    if (Emulator) {
        delete Emulator;
        Emulator = nullptr;
    }
    if (type == 0) {
        Emulator = new CZtTEmu(err, this, view, channel, Printer);
    } else if (type == 1) {
        Emulator = new CZtTEw50(err, this, view, channel, Printer);
    } else {
        *err = 1;
        return;
    }
    if (*err) {
        delete Emulator;
        Emulator = nullptr;
        return;
    }
    if (Channel) Channel->SetReceiveHandler(Emulator);
    Emulator->SetProfile(Current.Profile);
}
