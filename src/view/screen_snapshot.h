// The automation interface's data: the requests another local program may
// send the terminal's main window (as WM_COPYDATA, the request code in its
// dwData), and the screen the terminal hands back. The layout is fixed-size
// and little-endian, made of 32-bit words and bytes only, so that programs in
// any language can read it. docs/automation.md describes the protocol.
#pragma once

#include <cstddef>
#include <cstdint>

class CZtTScrBuf;

namespace Automation {
// The request codes ("DV" and a number).
constexpr std::uint32_t RequestTypeBytes = 0x44560001;  // data: bytes, typed as the keyboard types them
constexpr std::uint32_t RequestFeedLocal = 0x44560002;  // data: bytes for the emulator; local mode only
constexpr std::uint32_t RequestScreen = 0x44560003;     // no data; the screen comes back
constexpr std::uint32_t RequestPicture = 0x44560004;    // no data; the client area's pixels come back
constexpr std::uint32_t RequestShown = 0x44560005;      // no data; the pixels the window shows come back
constexpr std::uint32_t RequestClose = 0x44560006;      // no data; the window closes without a question
constexpr std::uint32_t ReplyScreen = 0x44560083;       // the reply's code: a ScreenSnapshot
constexpr std::uint32_t ReplyPicture = 0x44560084;      // the reply's code: a PictureHeader and the pixels
constexpr std::uint32_t SnapshotVersion = 1;
constexpr int RequestBytesMax = 4096;  // longer data is refused
}  // namespace Automation

struct ScreenSnapshot {
    std::uint32_t Version;      // SnapshotVersion
    std::uint32_t Rows;         // 25 (rows 0..23 and the status row)
    std::uint32_t Cols;         // 80
    std::int32_t CursorRow;     // 0..25
    std::int32_t CursorCol;     // 0..80
    std::int32_t ScrollDepth;   // history lines shown above row 0 (0..72)
    std::uint32_t LocalMode;    // 1 while local mode is on
    std::uint32_t Connected;    // 1 while a host is connected
    std::uint32_t TypingLock;   // 1 while the host keeps the keyboard locked
    std::uint32_t TextOutputs;  // text outputs the window has drawn so far
    std::uint32_t CellWidth;    // pixels of a cell in the window
    std::uint32_t CellHeight;
    char Title[256];    // the window title, NUL-terminated
    char Text[25][81];  // each live row's characters (OEM bytes), NUL-terminated
    char Pad[3];
    std::uint32_t Cells[25][80];  // each live row's cell words
    char ShownText[25][81];       // the characters each window row shows (history while scrolled back)
    char Pad2[3];
};
static_assert(sizeof(ScreenSnapshot) == 48 + 256 + 25 * 81 + 3 + 25 * 80 * 4 + 25 * 81 + 3, "fixed layout");

// The client area as the window paints it (through WM_PRINTCLIENT), or as it
// shows it now (RequestShown), in strips of whole rows, top to bottom, one
// reply each: Rows x Width pixels of rows FirstRow.. follow the header, each
// pixel 0x00RRGGBB. A strip holds at most PictureStripBytes of pixels (one
// row at least): one message of a whole large window is more than some
// systems carry between processes.
struct PictureHeader {
    std::uint32_t Width;
    std::uint32_t Height;
    std::uint32_t FirstRow;
    std::uint32_t Rows;
};
constexpr std::size_t PictureStripBytes = 256 * 1024;

// The live screen of buf into out; the title, the controller's flags (local
// mode, connected) and the paint count are left zero for the caller to fill.
void TakeSnapshot(CZtTScrBuf& buf, ScreenSnapshot* out);
