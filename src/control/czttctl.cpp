#include "control/czttctl.h"

#include <cstdio>
#include <cstring>

#include <new>

#include "comms/cztphantom.h"
#include "comms/czttcomm.h"
#include "comms/czttelnet.h"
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

int CZtTCtl::Connect(const char* host) {
    HostConnection conn;
    ReadHostConnection(host, &conn);
    return ConnectWith(host, conn);
}

int CZtTCtl::ConnectWith(const char* host, const HostConnection& conn) {
    if (!host) host = "";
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
    if (!Channel || wrongChannel || !Channel->ConnectVia(host, conn.Port, conn.User)) {
        // One message a failure: the channel's own, more specific one where
        // it showed it (the lookup's), else this one.
        char text[160];
        std::snprintf(text, sizeof text, "Unable to connect - (%s)", host);
        if (View) {
            if (!Channel || wrongChannel || !Channel->HasToldFailure())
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

void CZtTCtl::Disconnect() {
    if (Channel) Channel->Close();
}

void CZtTCtl::SendToHost(const char* buf, int len) {
    if (!buf || len <= 0) return;
    if (LocalMode) {
        FeedLocal(buf, len);
    } else if (Channel && Channel->IsConnected()) {
        Channel->Send(buf, len);
    } else if (View) {
        View->Beep();
    }
}

// Local mode: the bytes go into the emulator as if the host had sent them. A
// reply made while the emulator interprets fed bytes re-enters here; it is
// queued and fed once the current feed is done, so replies never nest and a
// reply buffer is never overwritten while it is being read.
void CZtTCtl::FeedLocal(const char* buf, int len) {
    if (!Emulator) return;
    if (LocalFeeding) {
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
    long fed = len;
    char chunk[LocalQueueSize];
    while (LocalQueued > 0 && fed < LocalFeedLimit) {
        int n = LocalQueued;
        std::memcpy(chunk, LocalQueue, static_cast<size_t>(n));
        LocalQueued = 0;
        fed += n;
        Emulator->OnReceive(chunk, n);
    }
    LocalQueued = 0;
    LocalFeeding = 0;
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
