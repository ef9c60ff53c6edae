#include "comms/czttcomm.h"

#include "comms/channel_messages.h"
#include "comms/receive_handler.h"

namespace {
// Reads made when a closed event arrives: what the host sent before it closed
// is still delivered. The cap only bounds the loop; after the close no more
// data can arrive, so the socket runs dry long before it.
constexpr int DrainReadLimit = 1 << 16;
}  // namespace

void CZtTComm::OnNetworkEvent(int closed) {
    if (InEvent) {
        DeferredEvents |= closed ? 2 : 1;
        return;
    }
    InEvent = 1;
    HandleNetworkEvent(closed);
    // A read left for later is made now (Winsock posts no new notification
    // until the socket is read); a close that came meanwhile first drains.
    while (DeferredEvents) {
        const int events = DeferredEvents;
        DeferredEvents = 0;
        if (!IsConnected()) break;
        HandleNetworkEvent((events & 2) ? 1 : 0);
    }
    InEvent = 0;
}

void CZtTComm::HandleNetworkEvent(int closed) {
    char* const buf = ReadBuffer;
    int lost = closed;
    if (closed) {
        // The closed event can come while data are still waiting (Winsock
        // posts it as soon as the peer's close arrives). They are read and
        // delivered first, so that nothing the host sent is dropped; a failed
        // read ends it, and the error then keeps "Connection lost" away.
        for (int i = 0; i < DrainReadLimit; ++i) {
            int len = ReadSize;
            if (!Receive(buf, &len) || len <= 0) break;
            if (!Deliver(buf, len)) return;
        }
        if (CheckError() == 0 && View) View->ShowMessage("Connection lost", "RiZizu", 0);
    } else {
        // Each read costs the same whatever its size (under Wine some 0.1 ms),
        // so the socket is read in large reads, while they come back full.
        for (int i = 0; i < ReadsPerEvent; ++i) {
            int len = ReadSize;
            if (!Receive(buf, &len)) {
                if (View) View->ShowMessage("Connection broken", "Error", 0);
                lost = 1;
                break;
            }
            if (len > 0 && !Deliver(buf, len)) return;
            if (len < ReadSize) break;  // the socket is empty
        }
    }
    if (!lost) return;
    Close();
    if (ReceiveHandler) ReceiveHandler->OnConnectionEnded();
}

int CZtTComm::Deliver(const char* buf, int len) {
    if (!ReceiveHandler) return 1;
    const unsigned session = Session;
    for (int at = 0; at < len; at += BlockSize) {
        if (at > 0) {
            if (Session != session) return 0;
            if (Pacer) Pacer->BetweenBlocks();
        }
        ReceiveHandler->OnReceive(buf + at, len - at < BlockSize ? len - at : BlockSize);
    }
    return Session == session;
}
