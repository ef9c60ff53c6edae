// CZtTEw50: the upload over the line, ESC F U digits SUB. The user picks a
// file; it goes to the host in blocks of the size the host named, each block
// followed by SOH (another follows) or STX (the end), the host asking for
// each block after the first with "C". A file shorter than one block goes as
// one block of its own length and STX.
#include "emulation/cztew50.h"
#include "emulation/emulator_owner.h"
#include "emulation/transfer_names.h"
#include "emulation/upload_blocks.h"
#include "view/cztvw.h"

void CZtTEw50::UploadCommand() {
    UploadBlockSize = 0;
    UploadBlocksLeft = 0;
    EndUpload(0);
    CurrentState = &CZtTEw50::UploadSizeState;
}

void CZtTEw50::UploadSizeState(unsigned char b) {
    if (b != 0x1A) {
        UploadBlockSize = AddUploadDigit(UploadBlockSize, b);
        return;
    }
    // A size of 0 or past the block buffer cannot be sent: the host gets STX
    // alone, as when no file is chosen, and no file is asked for.
    if (!UploadBlockSizeValid(UploadBlockSize)) return EndUploadWith(Upload::Stx);
    const int ends = ConnectionEnds;
    const char* path = View->BrowseCsvFile();
    // The connection ended while the user chose: there is no host to send to.
    if (ends != ConnectionEnds) return ReturnToGround();
    // A device name (NUL, COM1, ... with any extension) is no file to send.
    if (!path || !path[0] || IsReservedDeviceName(path)) return EndUploadWith(Upload::Stx);
    UploadFile = std::fopen(path, "rb");
    // A chosen file that cannot be read: the host is told that nothing comes.
    if (!UploadFile) return EndUploadWith(Upload::Stx);
    View->OpenProgress();
    UploadProgressOpen = 1;
    const long long length = UploadFileLength(UploadFile);
    if (length < 0) return EndUploadWith(Upload::Stx);
    if (length < UploadBlockSize) {
        View->SetProgressRange(0, 1);
        const int n = ReadUploadBlock(UploadFile, UploadBlock, static_cast<int>(length));
        View->StepProgress();
        SendUploadBlock(n);
        return EndUploadWith(Upload::Stx);
    }
    const long long blocks = length / UploadBlockSize;
    UploadBlocksLeft = blocks > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(blocks);
    View->SetProgressRange(0, UploadBlocksLeft);
    CurrentState = &CZtTEw50::UploadWaitState;
    ReadUploadBlock(UploadFile, UploadBlock, UploadBlockSize);
    SendUploadBlock(UploadBlockSize);
    SendUploadMarker(Upload::Soh);
    View->StepProgress();
    --UploadBlocksLeft;
}

// Until the last block is out, everything but "C" is swallowed.
void CZtTEw50::UploadWaitState(unsigned char b) {
    if (b != Upload::Next) return;
    View->StepProgress();
    ReadUploadBlock(UploadFile, UploadBlock, UploadBlockSize);
    SendUploadBlock(UploadBlockSize);
    if (UploadBlocksLeft > 0) {
        SendUploadMarker(Upload::Soh);
        --UploadBlocksLeft;
        return;
    }
    EndUploadWith(Upload::Stx);
}

// The block goes in one send, filtered: SOH and STX never occur in data.
void CZtTEw50::SendUploadBlock(int count) {
    if (count <= 0 || count > Upload::MaxBlock) return;
    FilterUploadBytes(UploadBlock, count);
    if (Controller) Controller->SendToHost(UploadBlock, count);
}

void CZtTEw50::SendUploadMarker(char marker) {
    if (Controller) Controller->SendToHost(&marker, 1);
}

// The end of an upload, sending marker last: the progress window and the file
// are closed and the ground state is current before the host hears of it.
void CZtTEw50::EndUploadWith(char marker) {
    EndUpload(1);
    ReturnToGround();
    SendUploadMarker(marker);
}

void CZtTEw50::EndUpload(int closeProgress) {
    if (UploadFile) std::fclose(UploadFile);
    UploadFile = nullptr;
    if (closeProgress && UploadProgressOpen) View->CloseProgress();
    UploadProgressOpen = 0;
}

// A new connection cannot be in the middle of the last one's upload, nor can
// an ended one: an upload still waiting for "C" ends without a marker.
void CZtTEw50::AbandonUpload() {
    if (CurrentState != &CZtTEw50::UploadWaitState) return;
    EndUpload(1);
    ReturnToGround();
}

void CZtTEw50::OnConnectionEnded() {
    ++ConnectionEnds;
    AbandonUpload();
}

// Between blocks the host waits for SOH's block to be asked for, or for the
// end: STX tells it that nothing more comes, as for a file with no more
// blocks.
int CZtTEw50::CancelTransfer() {
    if (CurrentState == &CZtTEw50::GenDataState) return CancelExport();
    if (CurrentState != &CZtTEw50::UploadWaitState) return 0;
    EndUploadWith(Upload::Stx);
    return 1;
}
