// CZtTEw50: the dispatch tables, filled once by the constructor.
//
// CommandTable 0x00-0x1F holds the control characters (run from the ground
// state), 0x20-0x7F the commands selected by the byte after ESC;
// ExtensionTable holds the commands selected by the byte after ESC F, indexed
// by that byte - 0x20. A byte that selects nothing is NoCommand (back to the
// ground state). Entries of commands that are not built yet hold NoCommand /
// IgnoreControl, so that for now those sequences end without effect.
#include "emulation/cztew50.h"

void CZtTEw50::FillCommandTable() {
    Command* t = CommandTable;
    for (int i = 0; i < 0x20; ++i) t[i] = &CZtTEw50::IgnoreControl;
    for (int i = 0x20; i < CommandCount; ++i) t[i] = &CZtTEw50::NoCommand;

    // Control characters.
    t[0x05] = &CZtTEw50::Enquiry;            // ENQ
    t[0x07] = &CZtTEw50::Bell;               // BEL
    t[0x08] = &CZtTEw50::BackspaceCmd;       // BS
    t[0x09] = &CZtTEw50::HorizontalTab;      // HT
    t[0x0A] = &CZtTEw50::LineFeedCmd;        // LF
    t[0x0B] = &CZtTEw50::VerticalTab;        // VT
    t[0x0C] = &CZtTEw50::FormFeed;           // FF
    t[0x0D] = &CZtTEw50::CarriageReturnCmd;  // CR
    t[0x10] = &CZtTEw50::CursorLeftCmd;      // DLE
    t[0x12] = &CZtTEw50::IgnoreControl;      // DC2 transparent printing: built with printing
    t[0x14] = &CZtTEw50::IgnoreControl;      // DC4 end of print document: built with printing
    t[0x15] = &CZtTEw50::CursorLeftCmd;      // NAK
    t[0x16] = &CZtTEw50::LineFeedCmd;        // SYN
    t[0x17] = &CZtTEw50::IgnoreControl;      // ETB answer-back: built with the host requests
    t[0x18] = &CZtTEw50::IgnoreControl;      // CAN transparent printing: built with printing
    t[0x19] = &CZtTEw50::SendLocalAddress;   // EM
    t[0x1A] = &CZtTEw50::Substitute;         // SUB
    t[0x1B] = &CZtTEw50::Escape;             // ESC
    t[0x1E] = &CZtTEw50::RecordSeparator;    // RS
    t[0x1F] = &CZtTEw50::UnitSeparator;      // US

    // ESC x.
    t[' '] = &CZtTEw50::NoCommand;        // ESC SP reply "W": built with the command set
    t['!'] = &CZtTEw50::NoCommand;        // ESC ! a screen attribute: built with the command set
    t['$'] = &CZtTEw50::NoCommand;        // ESC $ spooled printing: built with printing
    t['&'] = &CZtTEw50::NoCommand;        // ESC & protect on: built with the command set
    t['\''] = &CZtTEw50::NoCommand;       // ESC ' protect off: built with the command set
    t['('] = &CZtTEw50::NoCommand;        // ESC ( write-protect off: built with the command set
    t[')'] = &CZtTEw50::NoCommand;        // ESC ) write-protect on: built with the command set
    t['*'] = &CZtTEw50::NoCommand;        // ESC * clear screen: built with the command set
    t['+'] = &CZtTEw50::NoCommand;        // ESC + clear screen: built with the command set
    t[','] = &CZtTEw50::NoCommand;        // ESC , protected spaces: built with the command set
    t['-'] = &CZtTEw50::NoCommand;        // ESC - p r c cursor address: built with the command set
    t['.'] = &CZtTEw50::NoCommand;        // ESC . c fill screen: built with the command set
    t['/'] = &CZtTEw50::NoCommand;        // ESC / n write attribute: built with the command set
    t['0'] = &CZtTEw50::NoCommand;        // ESC 0 clear tab stops: built with the command set
    t['1'] = &CZtTEw50::NoCommand;        // ESC 1 set tab stop: built with the command set
    t['2'] = &CZtTEw50::NoCommand;        // ESC 2 clear tab stop: built with the command set
    t['4'] = &CZtTEw50::NoCommand;        // ESC 4 send unmarked line: built with the command set
    t['5'] = &CZtTEw50::NoCommand;        // ESC 5 send unmarked page: built with the command set
    t['6'] = &CZtTEw50::NoCommand;        // ESC 6 send line: built with the command set
    t['7'] = &CZtTEw50::NoCommand;        // ESC 7 send page: built with the command set
    t['8'] = &CZtTEw50::NoCommand;        // ESC 8 x swallowed: built with the command set
    t[':'] = &CZtTEw50::NoCommand;        // ESC : clear to NUL: built with the command set
    t[';'] = &CZtTEw50::NoCommand;        // ESC ; clear to spaces: built with the command set
    t['<'] = &CZtTEw50::NoCommand;        // ESC < store line slot: built with the screen capture
    t['='] = &CZtTEw50::CursorAddress;    // ESC = r c
    t['>'] = &CZtTEw50::NoCommand;        // ESC > draw line slot: built with the screen capture
    t['?'] = &CZtTEw50::NoCommand;        // ESC ? report cursor: built with the command set
    t['A'] = &CZtTEw50::NoCommand;        // ESC A n a area attribute: built with the command set
    t['C'] = &CZtTEw50::NoCommand;        // ESC C n blanks: built with the command set
    t['E'] = &CZtTEw50::NoCommand;        // ESC E insert line: built with the command set
    t['F'] = &CZtTEw50::Extension;        // ESC F x
    t['G'] = &CZtTEw50::NoCommand;        // ESC G a field attribute: built with the command set
    t['H'] = &CZtTEw50::GraphicsCommand;  // ESC H x
    t['I'] = &CZtTEw50::NoCommand;        // ESC I back tab: built with the command set
    t['J'] = &CZtTEw50::NoCommand;        // ESC J cursor refresh: built with the command set
    t['K'] = &CZtTEw50::NoCommand;        // ESC K cursor refresh: built with the command set
    t['M'] = &CZtTEw50::NoCommand;        // ESC M send cursor character: built with the command set
    t['N'] = &CZtTEw50::NoCommand;        // ESC N no effect
    t['O'] = &CZtTEw50::NoCommand;        // ESC O no effect
    t['Q'] = &CZtTEw50::NoCommand;        // ESC Q insert blank: built with the command set
    t['R'] = &CZtTEw50::NoCommand;        // ESC R delete line: built with the command set
    t['T'] = &CZtTEw50::NoCommand;        // ESC T clear to end of line: built with the command set
    t['V'] = &CZtTEw50::NoCommand;        // ESC V protect column: built with the command set
    t['W'] = &CZtTEw50::NoCommand;        // ESC W delete character: built with the command set
    t['Y'] = &CZtTEw50::NoCommand;        // ESC Y clear to end of screen: built with the command set
    t['Z'] = &CZtTEw50::NoCommand;        // ESC Z box: built with the region operations
    t['\\'] = &CZtTEw50::NoCommand;       // ESC \ x swallowed: built with the command set
    t[']'] = &CZtTEw50::NoCommand;        // ESC ] cursor refresh: built with the command set
    t['^'] = &CZtTEw50::NoCommand;        // ESC ^ n reverse screen: built with the command set
    t['`'] = &CZtTEw50::NoCommand;        // ESC ` n cursor and modes: built with the command set
    t['a'] = &CZtTEw50::NoCommand;        // ESC a decimal cursor address: built with the command set
    t['b'] = &CZtTEw50::NoCommand;        // ESC b decimal cursor report: built with the command set
    t['c'] = &CZtTEw50::NoCommand;        // ESC c rectangle attributes: built with the region operations
    t['d'] = &CZtTEw50::NoCommand;        // ESC d no effect
    t['e'] = &CZtTEw50::NoCommand;        // ESC e no effect
    t['f'] = &CZtTEw50::NoCommand;        // ESC f write attribute reset: built with the command set
    t['g'] = &CZtTEw50::NoCommand;        // ESC g rectangle clear: built with the region operations
    t['h'] = &CZtTEw50::NoCommand;        // ESC h rectangle move/copy: built with the region operations
    t['i'] = &CZtTEw50::NoCommand;        // ESC i tab forward: built with the command set
    t['j'] = &CZtTEw50::NoCommand;        // ESC j cursor up: built with the command set
    t['q'] = &CZtTEw50::NoCommand;        // ESC q insert mode on: built with the command set
    t['r'] = &CZtTEw50::NoCommand;        // ESC r insert mode off: built with the command set
    t['s'] = &CZtTEw50::NoCommand;        // ESC s n save/restore screen: built with the screen capture
    t['t'] = &CZtTEw50::NoCommand;        // ESC t clear to end of line: built with the command set
    t['u'] = &CZtTEw50::NoCommand;        // ESC u n o save/restore cells: built with the command set
    t['v'] = &CZtTEw50::NoCommand;        // ESC v c character into cell: built with the command set
    t['w'] = &CZtTEw50::NoCommand;        // ESC w no effect
    t['x'] = &CZtTEw50::NoCommand;        // ESC x n display format: built with the command set
    t['y'] = &CZtTEw50::NoCommand;        // ESC y clear to end of screen: built with the command set
    t['z'] = &CZtTEw50::ProgramKeys;      // ESC z function keys and labels
    t['{'] = &CZtTEw50::NoCommand;        // ESC { cursor home: built with the command set
    t['|'] = &CZtTEw50::NoCommand;        // ESC | no effect
    t['}'] = &CZtTEw50::NoCommand;        // ESC } cursor refresh: built with the command set
}

void CZtTEw50::FillExtensionTable() {
    Command* t = ExtensionTable;
    for (int i = 0; i < ExtensionCount; ++i) t[i] = &CZtTEw50::NoCommand;
    auto at = [t](char c) -> Command& { return t[static_cast<unsigned char>(c) - 0x20]; };

    at('#') = &CZtTEw50::NoCommand;  // ESC F # no effect
    at('$') = &CZtTEw50::NoCommand;  // ESC F $ spooled printing: built with printing
    at('&') = &CZtTEw50::NoCommand;  // ESC F & no effect
    at('/') = &CZtTEw50::NoCommand;  // ESC F / n write attribute: built with the command set
    at('<') = &CZtTEw50::NoCommand;  // ESC F < store line slot: built with the screen capture
    at('>') = &CZtTEw50::NoCommand;  // ESC F > draw line slot: built with the screen capture
    at('C') = &CZtTEw50::NoCommand;  // ESC F C FTP by script: built with the file transfer
    at('E') = &CZtTEw50::NoCommand;  // ESC F E spreadsheet export: built with the export
    at('G') = &CZtTEw50::NoCommand;  // ESC F G spreadsheet export: built with the export
    at('I') = &CZtTEw50::NoCommand;  // ESC F I image viewer: built with the viewers
    at('K') = &CZtTEw50::NoCommand;  // ESC F K typing lock: built with the host requests
    at('L') = &CZtTEw50::NoCommand;  // ESC F L input box: built with the host requests
    at('P') = &CZtTEw50::NoCommand;  // ESC F P reconnect: built with the host requests
    at('S') = &CZtTEw50::NoCommand;  // ESC F S x swallowed: built with the command set
    at('U') = &CZtTEw50::NoCommand;  // ESC F U upload: built with the file transfer
    at('Z') = &CZtTEw50::NoCommand;  // ESC F Z box: built with the region operations
    at('c') = &CZtTEw50::NoCommand;  // ESC F c rectangle attributes: built with the region operations
    at('d') = &CZtTEw50::NoCommand;  // ESC F d no effect
    at('e') = &CZtTEw50::NoCommand;  // ESC F e no effect
    at('f') = &CZtTEw50::NoCommand;  // ESC F f write attribute reset: built with the command set
    at('g') = &CZtTEw50::NoCommand;  // ESC F g rectangle clear: built with the region operations
    at('h') = &CZtTEw50::NoCommand;  // ESC F h rectangle move/copy: built with the region operations
    at('k') = &CZtTEw50::NoCommand;  // ESC F k run a program: built with the host requests
    at('n') = &CZtTEw50::NoCommand;  // ESC F n charts: built with the viewers
    at('o') = &CZtTEw50::NoCommand;  // ESC F o no effect
    at('p') = &CZtTEw50::NoCommand;  // ESC F p pole display: built with the host requests
    at('s') = &CZtTEw50::NoCommand;  // ESC F s save/restore screen: built with the screen capture
    at('u') = &CZtTEw50::NoCommand;  // ESC F u save/restore cells: built with the command set
    at('v') = &CZtTEw50::NoCommand;  // ESC F v character into cell: built with the command set
    at('w') = &CZtTEw50::NoCommand;  // ESC F w no effect
    at('|') = &CZtTEw50::NoCommand;  // ESC F | no effect
}
