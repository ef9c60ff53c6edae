// CZtTEw50: the dispatch tables, filled once by the constructor.
//
// CommandTable 0x00-0x1F holds the control characters (run from the ground
// state), 0x20-0x7F the commands selected by the byte after ESC;
// ExtensionTable holds the commands selected by the byte after ESC F, indexed
// by that byte - 0x20. A byte that selects nothing is NoCommand (back to the
// ground state), as does every command without an effect (ESC N, O, d, e, w,
// |, ESC F #, &, d, e, o, w, |). Entries of commands that are not built yet
// hold NoCommand / IgnoreControl, so that for now those sequences end without
// effect.
#include "emulation/cztew50.h"

void CZtTEw50::FillCommandTable() {
    Command* t = CommandTable;
    for (int i = 0; i < 0x20; ++i) t[i] = &CZtTEw50::IgnoreControl;
    for (int i = 0x20; i < CommandCount; ++i) t[i] = &CZtTEw50::NoCommand;
    auto esc = [t](char c) -> Command& { return t[static_cast<unsigned char>(c)]; };

    // Control characters.
    t[0x05] = &CZtTEw50::Enquiry;             // ENQ
    t[0x07] = &CZtTEw50::Bell;                // BEL
    t[0x08] = &CZtTEw50::BackspaceCmd;        // BS
    t[0x09] = &CZtTEw50::HorizontalTab;       // HT
    t[0x0A] = &CZtTEw50::LineFeedCmd;         // LF
    t[0x0B] = &CZtTEw50::VerticalTab;         // VT
    t[0x0C] = &CZtTEw50::FormFeed;            // FF
    t[0x0D] = &CZtTEw50::CarriageReturnCmd;   // CR
    t[0x10] = &CZtTEw50::CursorLeftCmd;       // DLE
    t[0x12] = &CZtTEw50::TransparentPrintOn;  // DC2 transparent printing on
    t[0x14] = &CZtTEw50::EndPrintCmd;         // DC4 end of the print document
    t[0x15] = &CZtTEw50::CursorLeftCmd;       // NAK
    t[0x16] = &CZtTEw50::LineFeedCmd;         // SYN
    t[0x17] = &CZtTEw50::VersionAnswer;       // ETB product version and CR
    t[0x18] = &CZtTEw50::TransparentPrintOn;  // CAN transparent printing on (as DC2)
    t[0x19] = &CZtTEw50::SendLocalAddress;    // EM
    t[0x1A] = &CZtTEw50::Substitute;          // SUB
    t[0x1B] = &CZtTEw50::Escape;              // ESC
    t[0x1E] = &CZtTEw50::RecordSeparator;     // RS
    t[0x1F] = &CZtTEw50::UnitSeparator;       // US

    // ESC x.
    esc(' ') = &CZtTEw50::SendW;                // ESC SP reply "W"
    esc('!') = &CZtTEw50::ScreenAttribute;      // ESC ! a screen attribute
    esc('$') = &CZtTEw50::SpoolPrintOn;         // ESC $ spooled printing
    esc('&') = &CZtTEw50::ProtectOn;            // ESC & protect on
    esc('\'') = &CZtTEw50::ProtectOff;          // ESC ' protect off
    esc('(') = &CZtTEw50::WriteProtectOff;      // ESC ( write-protect off
    esc(')') = &CZtTEw50::WriteProtectOn;       // ESC ) write-protect on
    esc('*') = &CZtTEw50::ClearAll;             // ESC * clear screen, mode word 0
    esc('+') = &CZtTEw50::ClearAll;             // ESC + clear screen, mode word 0
    esc(',') = &CZtTEw50::FillProtectedSpaces;  // ESC , protected spaces
    esc('-') = &CZtTEw50::PageAddress;          // ESC - p r c cursor address
    esc('.') = &CZtTEw50::FillCharacter;        // ESC . c fill screen
    esc('/') = &CZtTEw50::WriteAttribute;       // ESC / n write attribute
    esc('0') = &CZtTEw50::ClearAllTabsCmd;      // ESC 0 clear tab stops
    esc('1') = &CZtTEw50::SetTabCmd;            // ESC 1 set tab stop
    esc('2') = &CZtTEw50::ClearTabCmd;          // ESC 2 clear tab stop
    esc('4') = &CZtTEw50::SendUnmarkedLineCmd;  // ESC 4 send unmarked line
    esc('5') = &CZtTEw50::SendUnmarkedPageCmd;  // ESC 5 send unmarked page
    esc('6') = &CZtTEw50::SendLineCmd;          // ESC 6 send line
    esc('7') = &CZtTEw50::SendPageCmd;          // ESC 7 send page
    esc('8') = &CZtTEw50::SwallowNext;          // ESC 8 x swallowed
    esc(':') = &CZtTEw50::ClearToNul;           // ESC : clear to NUL
    esc(';') = &CZtTEw50::ClearToSpaces;        // ESC ; clear to spaces
    esc('<') = &CZtTEw50::StoreLineSlot;        // ESC < s store line slot
    esc('=') = &CZtTEw50::CursorAddress;        // ESC = r c
    esc('>') = &CZtTEw50::DrawLineSlot;         // ESC > r c s draw line slot
    esc('?') = &CZtTEw50::ReportCursorCmd;      // ESC ? report cursor
    esc('A') = &CZtTEw50::AreaAttribute;        // ESC A n a area attribute
    esc('C') = &CZtTEw50::Blanks;               // ESC C n blanks
    esc('E') = &CZtTEw50::InsertLineCmd;        // ESC E insert line
    esc('F') = &CZtTEw50::Extension;            // ESC F x
    esc('G') = &CZtTEw50::FieldAttribute;       // ESC G a field attribute
    esc('H') = &CZtTEw50::GraphicsCommand;      // ESC H x
    esc('I') = &CZtTEw50::BackTab;              // ESC I back tab
    esc('J') = &CZtTEw50::CursorRefresh;        // ESC J cursor refresh
    esc('K') = &CZtTEw50::CursorRefresh;        // ESC K cursor refresh
    esc('M') = &CZtTEw50::SendCursorChar;       // ESC M send cursor character
    esc('N') = &CZtTEw50::NoCommand;            // ESC N no effect
    esc('O') = &CZtTEw50::NoCommand;            // ESC O no effect
    esc('Q') = &CZtTEw50::InsertBlank;          // ESC Q insert blank
    esc('R') = &CZtTEw50::DeleteLineCmd;        // ESC R delete line
    esc('T') = &CZtTEw50::ClearToEndOfLine;     // ESC T clear to end of line
    esc('V') = &CZtTEw50::ProtectColumn;        // ESC V protect column
    esc('W') = &CZtTEw50::DeleteCharacter;      // ESC W delete character
    esc('Y') = &CZtTEw50::ClearToEndOfScreen;   // ESC Y clear to end of screen
    esc('Z') = &CZtTEw50::BoxCommand;           // ESC Z box
    esc('\\') = &CZtTEw50::SwallowNext;         // ESC \ x swallowed
    esc(']') = &CZtTEw50::CursorRefresh;        // ESC ] cursor refresh
    esc('^') = &CZtTEw50::ReverseScreen;        // ESC ^ n reverse screen
    esc('`') = &CZtTEw50::CursorAndModes;       // ESC ` n cursor and modes
    esc('a') = &CZtTEw50::DecimalAddress;       // ESC a decimal cursor address
    esc('b') = &CZtTEw50::ReportDecimalCmd;     // ESC b decimal cursor report
    esc('c') = &CZtTEw50::RegionAttr;           // ESC c rectangle attributes
    esc('d') = &CZtTEw50::NoCommand;            // ESC d no effect
    esc('e') = &CZtTEw50::NoCommand;            // ESC e no effect
    esc('f') = &CZtTEw50::WriteAttributeReset;  // ESC f write attribute reset
    esc('g') = &CZtTEw50::ScrollRegion;         // ESC g rectangle scroll / clear
    esc('h') = &CZtTEw50::ShiftRegion;          // ESC h rectangle shift
    esc('i') = &CZtTEw50::TabForwardCmd;        // ESC i tab forward
    esc('j') = &CZtTEw50::CursorUpCmd;          // ESC j cursor up
    esc('q') = &CZtTEw50::InsertModeOnCmd;      // ESC q insert mode on
    esc('r') = &CZtTEw50::InsertModeOffCmd;     // ESC r insert mode off
    esc('s') = &CZtTEw50::ScreenStoreCmd;       // ESC s n save/restore screen
    esc('t') = &CZtTEw50::ClearToEndOfLine;     // ESC t clear to end of line
    esc('u') = &CZtTEw50::SaveRestoreCells;     // ESC u n o save/restore cells
    esc('v') = &CZtTEw50::CharacterIntoCell;    // ESC v c character into cell
    esc('w') = &CZtTEw50::NoCommand;            // ESC w no effect
    esc('x') = &CZtTEw50::DisplayFormat;        // ESC x n display format
    esc('y') = &CZtTEw50::ClearToEndOfScreen;   // ESC y clear to end of screen
    esc('z') = &CZtTEw50::ProgramKeys;          // ESC z function keys and labels
    esc('{') = &CZtTEw50::CursorHomeCmd;        // ESC { cursor home
    esc('|') = &CZtTEw50::NoCommand;            // ESC | no effect
    esc('}') = &CZtTEw50::CursorRefresh;        // ESC } cursor refresh
}

void CZtTEw50::FillExtensionTable() {
    Command* t = ExtensionTable;
    for (int i = 0; i < ExtensionCount; ++i) t[i] = &CZtTEw50::NoCommand;
    auto at = [t](char c) -> Command& { return t[static_cast<unsigned char>(c) - 0x20]; };

    at('#') = &CZtTEw50::NoCommand;            // ESC F # no effect
    at('$') = &CZtTEw50::SpoolPrintOn;         // ESC F $ spooled printing (as ESC $)
    at('&') = &CZtTEw50::NoCommand;            // ESC F & no effect
    at('/') = &CZtTEw50::WriteAttribute;       // ESC F / n write attribute (as ESC /)
    at('<') = &CZtTEw50::StoreLineSlot;        // ESC F < store line slot
    at('>') = &CZtTEw50::DrawLineSlot;         // ESC F > draw line slot
    at('C') = &CZtTEw50::FtpCommand;           // ESC F C FTP transfer by script
    at('E') = &CZtTEw50::ExcelCmd;             // ESC F E spreadsheet converter
    at('G') = &CZtTEw50::GeneratorCmd;         // ESC F G spreadsheet generator
    at('I') = &CZtTEw50::ImageCmd;             // ESC F I image viewer
    at('K') = &CZtTEw50::TypingLock;           // ESC F K n typing lock
    at('L') = &CZtTEw50::InputBoxCmd;          // ESC F L input box
    at('P') = &CZtTEw50::ReconnectCmd;         // ESC F P reconnect on another port
    at('S') = &CZtTEw50::SwallowNext;          // ESC F S x swallowed
    at('U') = &CZtTEw50::UploadCommand;        // ESC F U upload over the line
    at('Z') = &CZtTEw50::BoxCommand;           // ESC F Z box
    at('c') = &CZtTEw50::RegionAttr;           // ESC F c rectangle attributes
    at('d') = &CZtTEw50::NoCommand;            // ESC F d no effect
    at('e') = &CZtTEw50::NoCommand;            // ESC F e no effect
    at('f') = &CZtTEw50::WriteAttributeReset;  // ESC F f write attribute reset (as ESC f)
    at('g') = &CZtTEw50::ScrollRegion;         // ESC F g rectangle scroll / clear
    at('h') = &CZtTEw50::ShiftRegion;          // ESC F h rectangle shift
    at('k') = &CZtTEw50::RunProgramCmd;        // ESC F k run a program
    at('n') = &CZtTEw50::ChartCmd;             // ESC F n chart viewer
    at('o') = &CZtTEw50::NoCommand;            // ESC F o no effect
    at('p') = &CZtTEw50::PoleDisplayCmd;       // ESC F p pole display text
    at('s') = &CZtTEw50::ScreenStoreCmd;       // ESC F s save/restore screen
    at('u') = &CZtTEw50::SaveRestoreCells;     // ESC F u n o save/restore cells (as ESC u)
    at('v') = &CZtTEw50::CharacterIntoCell;    // ESC F v c character into cell (as ESC v)
    at('w') = &CZtTEw50::NoCommand;            // ESC F w no effect
    at('|') = &CZtTEw50::NoCommand;            // ESC F | no effect
}
