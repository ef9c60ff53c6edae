// CZtTEw50: the Wyse 50 emulator. It parses control characters, ESC
// sequences and the program's own ESC F sequences through three tables of
// handlers and a current-state pointer, and owns the pending text, the key
// strings, the parameter texts and the screen stores.
//
// The class is split over several files by concern:
//   cztew50.cpp          construction, destruction, modes
//   cztew50_tables.cpp   CommandTable and ExtensionTable
//   cztew50_receive.cpp  OnReceive, the ground states, EscState, ExtensionState
//   cztew50_bounds.cpp   where a parameter state's request ends early, DropRequest
//   cztew50_control.cpp  the control characters, ESC = r c, ESC H x
//   cztew50_stores.cpp   screen stores, line slots, SCRLINES.SRC
//   cztew50_cmd_*.cpp    the Wyse 50 command set
//   cztew50_keys.cpp     OnKey, ESC z function keys and labels
//   cztew50_userkeys.cpp OnConnect, the user-defined keys from the settings
//   cztew50_regions.cpp  ESC Z, ESC g, ESC h, ESC c
//   cztew50_capture.cpp  ESC s, ESC <, ESC >
//   cztew50_requests.cpp ESC F K, k, p, L, P and ETB
//   cztew50_viewers.cpp  ESC F n, ESC F I
//   cztew50_export.cpp   ESC F E, ESC F G
//   cztew50_upload.cpp   ESC F U, the upload over the line
//   cztew50_ftp.cpp      ESC F C, the FTP transfer by script
//   cztew50_printing.cpp DC2, CAN, DC4, ESC $, ESC F $
//   cztew50_status.cpp   ESC F text CR, the Unix profile's status-line write
#pragma once

#include <cstdio>

#include "emulation/block_writer.h"
#include "emulation/czttemu.h"
#include "printing/spool_name.h"

struct HostEffects;
class HostConsent;

class CZtTEw50 : public CZtTEmu {
public:
    // A command runs once the sequence that selects it is complete; a state
    // handler receives the next byte from the host.
    using Command = void (CZtTEw50::*)();
    using StateHandler = void (CZtTEw50::*)(unsigned char);

    // Mode word bits.
    static constexpr unsigned ModeGraphics = 0x02;
    static constexpr unsigned ModeWriteProtect = 0x04;
    static constexpr unsigned ModeProtect = 0x08;

    static constexpr int PendingSize = 80;
    // The most fields the batched ground state hands over in one PrintFields.
    static constexpr int MaxFields = 16;
    static constexpr int CommandCount = 128;   // 0x00-0x1F control characters, 0x20-0x7F ESC x
    static constexpr int ExtensionCount = 96;  // ESC F x for x = 0x20-0x7F, indexed x - 0x20
    static constexpr int GroundCount = 8;      // one per combination of the three mode bits

    static constexpr int ScreenStoreCount = 30;
    static constexpr int ScreenStoreWords = 2002;  // 25 x 80 cells, cursor row, cursor column
    static constexpr int LineSlotCount = 201;
    static constexpr int LineSlotWords = 160;  // rows 0 and 1
    static constexpr int LineSlotBytes = LineSlotWords * 4;

    static constexpr int FunctionKeyCount = 64;
    static constexpr int FunctionKeySize = 80;
    static constexpr int EditKeyCount = 16;
    static constexpr int EditKeySize = 8;
    static constexpr int ParamSize = 2000;
    static constexpr int CellBufferSize = 100;
    static constexpr int HostFieldSize = 100;
    static constexpr int StatusWriteSize = 80;  // the status row's characters

    // The code page 437 line-drawing characters that "0".."?" stand for in
    // graphics mode and after ESC H.
    static constexpr unsigned char GraphicsMap[16] = {0xC2, 0xC0, 0xDA, 0xBF, 0xC3, 0xD9, 0xB3, 0xDB,
                                                      0xC5, 0xB4, 0xC4, 0xB1, 0xCD, 0xC1, 0xBA, 0xB0};

    static constexpr const char* LineFileName = "SCRLINES.SRC";

    CZtTEw50(int* error, EmulatorOwner* controller, CZtTVw* view, CZtTComm* channel, CZtTPtr* printer);
    ~CZtTEw50() override;

    void OnReceive(const char* buf, int len) override;
    void OnKey(unsigned key) override;
    int KeyClaimed(unsigned key) const override;
    void OnConnect(const char* host) override;
    // An upload over the line ends with its connection: the file and the
    // progress window are closed, the ground state is current.
    void OnConnectionEnded() override;
    // The user's Cancel on the progress window. An upload over the line
    // waiting for the host's "C" ends: the host gets STX, the end of the
    // file. An export (ESC F G) receiving its data is dropped: its file is
    // closed and removed, the rest of its data up to SUB is read and thrown
    // away, and nothing is started.
    int CancelTransfer() override;

    // CurrentState becomes the ground state for ModeWord.
    void ReturnToGround();

    // The mode bits; a change takes effect at the next ReturnToGround.
    void SetProtect() { ModeWord |= ModeProtect; }
    void ClearProtect() { ModeWord &= ~ModeProtect; }
    void SetWriteProtect();
    void ClearWriteProtect();
    void SetGraphics() { ModeWord |= ModeGraphics; }
    void ClearGraphics() { ModeWord &= ~ModeGraphics; }
    int IsProtect() const { return (ModeWord & ModeProtect) != 0; }

    // A screen store: the 25 x 80 cell words row by row, then the cursor row
    // and column (ScreenStoreWords words).
    void SaveScreen(unsigned* store);
    void RestoreScreen(const unsigned* store);

    // --- Queries for the host-driven commands and the tests. ---
    unsigned GetModeWord() const { return ModeWord; }
    int GetPendingCount() const { return PendingCount; }
    int IsGround() const;  // CurrentState is a ground state
    // In the Unix profile ESC F is the status-line write of terminfo's wy50
    // (tsl): its text up to CR goes to the status row, and no command of the
    // ESC F family is started. 0 in the host applications' profile.
    int WritesStatusLine() const { return Profile == HostProfile::Unix; }
    const char* GetHostField() const { return HostField; }
    unsigned* GetScreenStore(int n);  // null outside 0..29 or when its allocation failed
    unsigned* GetLineSlot(int n);     // null outside 0..200 or when its allocation failed
    const char* GetSpoolName() const { return SpoolName; }  // the last spool job's file

    // Printable runs are batched (one cursor read and one attribute-mark test
    // per run instead of per byte) whenever that gives the same view calls as
    // the byte-by-byte ground state. 0 forces the byte-by-byte path: for the
    // tests that compare the two and for the benchmark.
    void SetTextBatching(int on) { TextBatching = on ? 1 : 0; }

    // What the host-driven services do outside the screen (programs, exchange
    // files, the clock): RealHostEffects unless replaced; null restores it.
    void SetHostEffects(const HostEffects* effects);
    // Who allows the programs a host's requests start: this one when set,
    // else the controller's (CZtTCtl::GetHostConsent); with neither, every
    // such request is denied.
    void SetHostConsent(HostConsent* consent) { ConsentAsker = consent; }

    // --- User-defined keys (cztew50_userkeys.cpp) ---
    // The settings name a keyboard section per host; in it each key name of
    // the key-name table holds the key's bytes as hexadecimal numbers.
    static constexpr int KeyValueSize = 100;  // the buffer a setting is read into
    static constexpr const char* KeyMessageText = "Invalid Hex Number Found in Custom String";
    static constexpr const char* KeyMessageCaption = "Read in Custom User Defined Keys";

    // The string of value for key code (cut to its entry; see the file).
    void InstallKeyString(unsigned code, const char* text);
    // The bytes of text (numbers after "\x", "\0x", "\" and any character,
    // or digits before the first prefix; blanks and commas skipped) into out,
    // at most outSize - 1 of them, then a NUL. Each character that is no hex
    // digit is skipped with one message box.
    void ParseKeyString(char* out, const char* text, int outSize);
    // 0..15 for "0".."9", "A".."F", "a".."f"; -1 for anything else.
    static int HexDigitValue(char c);

private:
    // Construction (cztew50_tables.cpp, cztew50_receive.cpp, cztew50_stores.cpp).
    void FillCommandTable();
    void FillExtensionTable();
    void FillGroundTable();
    void CreateStores();
    void LoadLineFile();
    void FreeStores();

    // Receiving (cztew50_receive.cpp).
    template <unsigned Mode>
    void GroundState(unsigned char b);
    template <unsigned Mode>
    const unsigned char* GroundRun(const unsigned char* p, const unsigned char* end);
    const unsigned char* TextRun(const unsigned char* p, const unsigned char* end);
    void TestAttrMark();
    void TestAttrMarkKnown(int marked);
    void FlushPending();
    void EscState(unsigned char b);
    void ExtensionState(unsigned char b);

    // The bounds of the parameter states (cztew50_bounds.cpp): a request
    // whose parameter can hold no line break ends at CR or LF, one with a
    // size bound ends when it passes it; either way it is dropped and the
    // byte goes to the ground state.
    struct StateRule;
    static const StateRule* FindStateRule(StateHandler state);
    int EndsRequest(unsigned char b);  // b ends the current request without effect
    // Ends the request being collected without acting on it: its files are
    // closed and removed, its progress window closed, the ground state is
    // current.
    void DropRequest();

    // Sends a reply to the host; see cztew50_control.cpp for the local-mode
    // re-entry this guards against.
    void SendReply(const char* bytes, int count);

    // Runs a table entry. The pointer is passed by value on purpose: GCC 12's
    // bounds sanitizer miscompiles a member-function call made straight out
    // of an indexed array, (this->*Table[i])().
    void Run(Command command) { (this->*command)(); }

    // Commands without an effect of their own.
    void IgnoreControl();  // a control character that does nothing
    void NoCommand();      // ESC x / ESC F x that selects nothing: back to ground

    // Control characters (cztew50_control.cpp).
    void Enquiry();
    void Bell();
    void BackspaceCmd();
    void HorizontalTab();
    void LineFeedCmd();
    void VerticalTab();
    void FormFeed();
    void CarriageReturnCmd();
    void CursorLeftCmd();
    void SendLocalAddress();
    void Substitute();
    void Escape();
    void RecordSeparator();
    void UnitSeparator();

    // ESC commands of the dispatch core (cztew50_control.cpp).
    void CursorAddress();  // ESC =
    void CursorAddressRow(unsigned char b);
    void CursorAddressCol(unsigned char b);
    void GraphicsCommand();  // ESC H
    void GraphicsParam(unsigned char b);
    void Extension();  // ESC F

    // --- The Wyse 50 command set (cztew50_cmd_*.cpp) ---

    // A Wyse attribute code byte as cell attribute bits, from the default
    // attribute (cztew50_cmd_attr.cpp).
    unsigned AttrFromCode(unsigned char code);

    // Cursor movement, addressing and tab stops (cztew50_cmd_cursor.cpp).
    void TabForwardCmd();  // ESC i
    void CursorUpCmd();    // ESC j
    void CursorHomeCmd();  // ESC {
    void BackTab();        // ESC I
    void CursorRefresh();  // ESC J, K, ], }
    void PageAddress();    // ESC - p r c
    void PageAddressPage(unsigned char b);
    void PageAddressRow(unsigned char b);
    void PageAddressCol(unsigned char b);
    void DecimalAddress();  // ESC a rr R ccc C
    void DecimalAddressRow(unsigned char b);
    void DecimalAddressCol(unsigned char b);
    void ClearAllTabsCmd();  // ESC 0
    void SetTabCmd();        // ESC 1
    void ClearTabCmd();      // ESC 2

    // Clearing and filling (cztew50_cmd_clear.cpp).
    void FillProtectedSpaces();  // ESC ,
    void ClearToNul();           // ESC :
    void ClearToSpaces();        // ESC ;
    void ClearUnprotected(unsigned fill);
    void FillCharacter();  // ESC . c
    void FillCharacterParam(unsigned char b);
    void ClearToEndOfLine();    // ESC T, t
    void ClearToEndOfScreen();  // ESC Y, y

    // Editing (cztew50_cmd_edit.cpp).
    void InsertLineCmd();     // ESC E
    void DeleteLineCmd();     // ESC R
    void InsertBlank();       // ESC Q
    void DeleteCharacter();   // ESC W
    void InsertModeOnCmd();   // ESC q
    void InsertModeOffCmd();  // ESC r

    // Attributes (cztew50_cmd_attr.cpp).
    void FieldAttribute();  // ESC G a
    void FieldAttributeParam(unsigned char b);
    void AreaAttribute();  // ESC A n a
    void AreaAttributeArea(unsigned char b);
    void AreaAttributeCode(unsigned char b);
    void ScreenAttribute();  // ESC ! a
    void ScreenAttributeParam(unsigned char b);
    void WriteAttribute();  // ESC / n, ESC F / n
    void WriteAttributeParam(unsigned char b);
    void WriteAttributeReset();  // ESC f, ESC F f
    void ProtectColumn();        // ESC V
    void ReverseScreen();        // ESC ^ n
    void ReverseScreenParam(unsigned char b);
    void CursorAndModes();  // ESC ` n
    void CursorAndModesParam(unsigned char b);
    void ScrollModeParam(unsigned char b);

    // Modes and the display format (cztew50_cmd_modes.cpp).
    void ProtectOn();        // ESC &
    void ProtectOff();       // ESC '
    void WriteProtectOff();  // ESC (
    void WriteProtectOn();   // ESC )
    void ClearAll();         // ESC *, ESC +
    void DisplayFormat();    // ESC x n ...
    void DisplayFormatParam(unsigned char b);
    void DisplayFormatExtra(unsigned char b);

    // Cell commands (cztew50_cmd_cells.cpp).
    void Blanks();  // ESC C n
    void BlanksParam(unsigned char b);
    void CharacterIntoCell();  // ESC v c, ESC F v c
    void CharacterIntoCellParam(unsigned char b);
    void SaveRestoreCells();  // ESC u n o, ESC F u n o
    void SaveRestoreCellsParam(unsigned char b);

    // Replies and swallowed bytes (cztew50_cmd_replies.cpp).
    void SendW();                // ESC SP
    void SendCursorChar();       // ESC M
    void ReportCursorCmd();      // ESC ?
    void ReportDecimalCmd();     // ESC b
    void SendUnmarkedLineCmd();  // ESC 4
    void SendUnmarkedPageCmd();  // ESC 5
    void SendLineCmd();          // ESC 6
    void SendPageCmd();          // ESC 7
    void SwallowNext();          // ESC 8, ESC \, ESC F S
    void SwallowByte(unsigned char b);

    // --- Keys and the label line: OnKey, ESC z (cztew50_keys.cpp) ---
    const char* KeyText(unsigned key, int* size) const;        // what OnKey sends, in a buffer of *size
    const char* FunctionKeyString(int group, int n) const;     // programmed, else built-in
    const char* EditKeyString(unsigned base, int ctrl) const;  // user-defined, else the profile's
    void SendKeyString(const char* text, int size);            // one SendToHost per byte
    void ProgramKeys();                                        // ESC z
    void ProgramSelect(unsigned char b);
    void StartKeyString(int entry);
    void StartLabel(int offset, int width);
    void ProgramKeyString(unsigned char b);
    void ProgramLabel(unsigned char b);

    // --- Screen region operations: ESC Z, g, h, c (cztew50_regions.cpp) ---
    int CollectParam(unsigned char b, int count);  // non-zero once ParamText holds count bytes
    void EndRegion(int top, int left, int bottom, int right);
    void BoxCommand();  // ESC Z
    void BoxParam(unsigned char b);
    void ScrollRegion();  // ESC g
    void ScrollRegionParam(unsigned char b);
    void ShiftRegion();  // ESC h
    void ShiftRegionParam(unsigned char b);
    void RegionAttr();  // ESC c
    void RegionAttrParam(unsigned char b);

    // --- Screen stores and line slots: ESC s, <, > (cztew50_capture.cpp) ---
    void ScreenStoreCmd();  // ESC s
    void ScreenStoreParam(unsigned char b);
    void StoreLineSlot();  // ESC <
    void StoreLineSlotParam(unsigned char b);
    void DrawLineSlot();  // ESC >
    void DrawLineRow(unsigned char b);
    void DrawLineCol(unsigned char b);
    void DrawLineSlotParam(unsigned char b);

    // --- The upload over the line: ESC F U (cztew50_upload.cpp) ---
    void UploadCommand();  // ESC F U
    void UploadSizeState(unsigned char b);
    void UploadWaitState(unsigned char b);
    void SendUploadBlock(int count);
    void SendUploadMarker(char marker);
    void EndUploadWith(char marker);
    void EndUpload(int closeProgress);
    void AbandonUpload();

    // --- The FTP transfer by script: ESC F C (cztew50_ftp.cpp) ---
    void FtpCommand();  // ESC F C
    void FtpNameState(unsigned char b);
    void FtpModeState(unsigned char b);
    void FtpHostState(unsigned char b);
    void FtpDirectionState(unsigned char b);
    void FtpDirState(unsigned char b);
    void WriteFtpScript();

    // --- Requests for the workstation (cztew50_requests.cpp) ---
    void TypingLock();  // ESC F K n
    void TypingLockParam(unsigned char b);
    void RunProgramCmd();  // ESC F k program [SP word ...] CR
    void ProgramNameState(unsigned char b);
    void ProgramArgState(unsigned char b);
    void StoreArgWord();
    void PoleDisplayCmd();  // ESC F p text ~
    void PoleTextState(unsigned char b);
    void InputBoxCmd();  // ESC F L width ; col ; row ; text SUB
    void InputNumberState(unsigned char b);
    void InputTextState(unsigned char b);
    void ReconnectCmd();  // ESC F P port SUB, ESC F P port ~ text SUB
    void LoginPortState(unsigned char b);
    void LoginTextState(unsigned char b);
    void VersionAnswer();  // ETB
    // ParamText as a bounded text: b appended while there is room.
    void AppendParam(unsigned char b);
    // RunProgram through the effects when the joined line fits its 255
    // characters and the consent allows it for service (Consent::Service);
    // a longer line, or one denied, starts nothing. detail: what the run
    // does, for the user ("" for nothing more than the line).
    int RunLine(int service, const char* p1, const char* p2, const char* p3, const char* p4, const char* p5,
                int wait, const char* detail = "");
    // Whether the consent allows the host's request to run line.
    int HostAllows(int service, const char* line, const char* detail);

    // --- External viewers (cztew50_viewers.cpp) ---
    void ChartCmd();  // ESC F n data SUB
    void ChartDataState(unsigned char b);
    void ImageCmd();  // ESC F I name SUB
    void ImageNameState(unsigned char b);

    // --- Spreadsheet export (cztew50_export.cpp) ---
    void ExcelCmd();  // ESC F E
    void ExcelFormatState(unsigned char b);
    void ExcelDataState(unsigned char b);
    void ExcelParam1State(unsigned char b);
    void ExcelParam2State(unsigned char b);
    void ExcelParam3State(unsigned char b);
    void ExcelParamDataState(unsigned char b);
    void GeneratorCmd();  // ESC F G
    void GenLengthState(unsigned char b);
    void GenDataState(unsigned char b);
    void GenSkipState(unsigned char b);  // the rest of a cancelled export's data
    int CancelExport();
    void WriteExchangeByte(BlockWriter& file, unsigned char b);
    void CloseExchangeFile(BlockWriter* file);

    // --- Local printing: DC2, CAN, DC4, ESC $ (cztew50_printing.cpp) ---
    void TransparentPrintOn();  // DC2, CAN
    void TransparentPrint(unsigned char b);
    void EndPrintCmd();   // DC4
    void SpoolPrintOn();  // ESC $, ESC F $
    void SpoolPrint(unsigned char b);

    // --- The Unix profile's status-line write: ESC F text CR (cztew50_status.cpp) ---
    void StartStatusWrite();
    void StatusWriteState(unsigned char b);

    // --- Dispatch ---
    int PendingCount = 0;
    unsigned char PendingText[PendingSize] = {};
    Command CommandTable[CommandCount] = {};
    Command ExtensionTable[ExtensionCount] = {};
    StateHandler GroundTable[GroundCount] = {};
    StateHandler CurrentState = nullptr;
    unsigned ModeWord = 0;
    int GroundIndex = 0;  // the GroundTable entry ReturnToGround last chose
    int TextBatching = 1;
    StateHandler RuleState = nullptr;  // the state Rule was found for
    const StateRule* Rule = nullptr;   // its bounds; null: none
    long RuleCount = 0;                // bytes the state has taken since it became current

    // --- Keys, parameters and the host-driven services ---
    char FunctionKeyTable[FunctionKeyCount][FunctionKeySize] = {};
    char EditKeyTable[EditKeyCount][EditKeySize] = {};
    int ProgramCount = 0;
    char* ProgramCursor = nullptr;
    char ParamText[ParamSize] = {};
    char ExcelParam1[ParamSize] = {};
    char ExcelParam2[ParamSize] = {};
    char ExcelParam3[ParamSize] = {};
    unsigned CellBuffer[CellBufferSize] = {};
    char HostField[HostFieldSize] = {};

    // --- Stores ---
    unsigned* LineSlots[LineSlotCount] = {};
    unsigned* ScreenStores[ScreenStoreCount] = {};

    // --- Fields of the command set ---

    // --- Fields of the keys and labels ---
    int ProgramLimit = 0;  // bytes the current ESC z target takes (ProgramCount stays below it)

    // --- Fields of the region operations ---
    unsigned FillAttr = 0;  // attributes of the cells blanked in mode 2 of ESC g and ESC h; set by ESC c

    // --- Fields of the file transfer ---
    static constexpr int FtpModeSize = 7;
    static constexpr int FtpHostSize = 100;
    static constexpr int FtpRemoteDirSize = 1000;
    int UploadBlockSize = 0;
    int UploadBlocksLeft = 0;
    std::FILE* UploadFile = nullptr;
    int UploadProgressOpen = 0;
    int ConnectionEnds = 0;  // connections ended so far: one that ends during the file choice ends the upload
    char UploadBlock[10000] = {};
    char FtpMode[FtpModeSize] = {};
    char FtpHost[FtpHostSize] = {};
    int FtpDirection = 1;
    char FtpRemoteDir[FtpRemoteDirSize] = {};

    // --- Fields of the screen capture ---
    int DrawRow = 0;  // ESC > target row and column, kept between its bytes
    int DrawCol = 0;

    // --- Fields of the host requests, viewers and export ---
    static constexpr int ArgWordSize = 20;
    static constexpr int ArgWordMax = 3;
    static constexpr int InputTextSize = 256;
    static constexpr int LoginFieldSize = 100;
    const HostEffects* Effects = nullptr;
    HostConsent* ConsentAsker = nullptr;
    int ParamLength = 0;  // bytes in ParamText while a service collects into it
    char ArgWord[ArgWordSize] = {};
    int ArgWordLength = 0;
    char ArgWords[ArgWordMax][ArgWordSize] = {};
    int ArgWordCount = 0;
    int InputWidth = 0;
    int InputCol = 0;
    int InputRow = 0;
    int InputField = 0;  // which of the three numbers is being read
    char InputText[InputTextSize] = {};
    int InputTextLength = 0;
    int LoginPort = 0;
    char LoginHost[LoginFieldSize] = {};
    char LoginText[LoginFieldSize] = {};
    int LoginTextLength = 0;
    int ChartLength = 0;
    BlockWriter ExcelDataFile;
    BlockWriter ExcelFormatFile;
    int ExcelParamLength[3] = {};
    int GenLength = 0;
    long long GenValue = 0;  // the length's digits as read, before the cap
    long long GenCount = 0;
    // --- Fields of spooled printing ---
    int SpoolCounter = 0;                // the number of the last spool file
    char SpoolName[SpoolNameSize] = {};  // "ZTPRINT." and the counter
    BlockWriter SpoolFile;               // open during SpoolPrint; none when it could not be made
    int PrintRefused = 0;                // the transparent document was refused: its bytes are dropped

    // --- Fields of the status-line write ---
    char StatusWrite[StatusWriteSize] = {};  // the text so far, shown at its CR
    int StatusWriteLength = 0;
};
