// CZtTWVw: the menu and accelerator commands.
#include <cstring>
#include <iterator>

#include "control/czttctl.h"
#include "control/exit_question.h"
#include "dialogs/about_dialog.h"
#include "dialogs/colour_dialog.h"
#include "dialogs/connect_dialogs.h"
#include "dialogs/consent_dialogs.h"
#include "dialogs/host_keys_dialog.h"
#include "dialogs/pole_port_dialog.h"
#include "dialogs/printer_setup_dialog.h"
#include "dialogs/resource_ids.h"
#include "dialogs/transfer_dialogs.h"
#include "dialogs/users_guide.h"
#include "emulation/run_program.h"
#include "settings/connect_settings.h"
#include "settings/mru.h"
#include "settings/settings.h"
#include "view/win32/cztwvw.h"

namespace {
constexpr const char* Caption = "ZevAzIdoz";
constexpr unsigned Exclamation = MB_ICONEXCLAMATION;
constexpr unsigned Information = MB_ICONINFORMATION;
}  // namespace

int CZtTWVw::OnCommand(unsigned id) {
    if (id > MruDefaultFirstMenuId && id <= MruDefaultFirstMenuId + MruDefaultShown) {
        ConnectToRecent(id);
        return 0;
    }
    switch (id) {
        case CMD_REMOTE_SYSTEM:
            if (MethodUsesSocketConnect())
                RunSocketConnectDialog(GetMainWindow(), Controller);
            else
                RunConnectDialog(GetMainWindow(), Controller);
            break;
        case CMD_COPY:
            CopySelection();
            break;
        case CMD_PASTE:
            PasteClipboard();
            break;
        case CMD_CANCEL_TRANSFER:
            Controller->CancelTransfer();
            break;
        case CMD_DISCONNECT:
            Controller->Disconnect();
            ClearScreen();
            SetTitle("");
            break;
        case CMD_EXIT: {
            // Asked always; while connected it names the host it leaves.
            char question[ExitQuestionSize];
            ExitQuestion(*Controller, question, sizeof question);
            if (ShowMessage(question, Caption, MB_YESNO | MB_ICONQUESTION) == IDYES)
                SendMessageA(GetMainWindow(), WM_CLOSE, CLOSE_UNASKED, 0);
            break;
        }
        case CMD_ABOUT:
            RunAboutDialog(GetMainWindow());
            break;
        case CMD_USERS_GUIDE:
            FlushPaint(FlushMode::Now);
            OpenUsersGuide(GetMainWindow());
            break;
        case CMD_BACKUP_HOST:
            Controller->Connect("backup");
            break;
        case CMD_LOCAL_HOST:
            Controller->Connect("local");
            break;
        case CMD_DEFAULT_HOST:
            ConnectToRecent(MruDefaultFirstMenuId + 1);
            break;
        case CMD_LOCAL_MODE:
            ToggleLocalMode();
            break;
        case CMD_SEND_DEL:
            Controller->SendToHost("\x7F", 1);
            break;
        case CMD_COMMAND_PROMPT:
            // The NT family (high bit of the version word clear) has CMD.EXE.
            RunProgram((GetVersion() & 0x80000000u) ? "DOSPRMPT.PIF" : "CMD.EXE", "", "", "", "",
                       SW_SHOWNORMAL, 0);
            break;
        case CMD_START_LOG:
            ToggleTrace();
            break;
        case CMD_COLORS:
            // The dialog stays open beside the window; nothing of the view is
            // used after it returns (the window may have been closed).
            FlushPaint(FlushMode::Now);  // the screen as it is beside the dialog
            RunColourDialog(GetMainWindow());
            break;
        case CMD_FONT:
            OnFontCommand();
            break;
        case CMD_FTP:
            FlushPaint(FlushMode::Now);
            RunFtpSettingsDialog(GetMainWindow());
            break;
        case CMD_DOWNLOAD:
        case CMD_UPLOAD:
            FlushPaint(FlushMode::Now);
            RunTransferDialog(GetMainWindow(), this, id == CMD_UPLOAD);
            break;
        case CMD_DISPLAY_POLE:
            FlushPaint(FlushMode::Now);
            RunPolePortDialog(GetMainWindow());
            break;
        case CMD_PRINTER_SETUP:
            FlushPaint(FlushMode::Now);  // the screen as it is under the dialog
            RunPrinterSetupDialog(GetMainWindow());
            break;
        case CMD_HOST_PERMISSIONS:
            FlushPaint(FlushMode::Now);
            RunHostPermissionsDialog(GetMainWindow());
            break;
        case CMD_HOST_KEYS:
            FlushPaint(FlushMode::Now);
            RunHostKeysDialog(GetMainWindow());
            break;
        case CMD_TELNET:
        case CMD_SOCKET:
        case CMD_SSH:
        case CMD_BIG_SCREEN:
        case CMD_NORMAL_SCREEN:
            ChooseSetting(id);
            break;
        default:
            break;
    }
    return 0;
}

void CZtTWVw::ToggleLocalMode() {
    if (Controller->IsLocalMode()) {
        CheckItem(CMD_LOCAL_MODE, 0);
        Controller->SetLocalMode(0);
        ShowMessage("Local Mode : OFF", Caption, Information);
    } else {
        CheckItem(CMD_LOCAL_MODE, 1);
        ShowMessage("Local Mode : ON", Caption, Information);
        Controller->SetLocalMode(1);
    }
}

namespace {
// The connection method and the screen size choices of the menu: the item
// checked, the ones unchecked (0: none), the setting written (and the port that goes
// with a method), and what the user is told.
struct SettingChoice {
    unsigned Id, Other, Other2;
    const char* Key;
    const char* Section;
    const char* Value;
    const char* Port;  // nullptr: none written
    const char* Message;
};

constexpr SettingChoice SettingChoices[] = {
    {CMD_TELNET, CMD_SOCKET, CMD_SSH, "Method", "Tcp", "telnet", "23",
     "You have selected to connect using TELNET...\nPlease close the application in order for the changes to "
     "take effect"},
    {CMD_SOCKET, CMD_TELNET, CMD_SSH, "Method", "Tcp", "socket", "0",
     "You have selected to connect using SOCKETS...\nPlease close the application in order for the changes "
     "to "
     "take effect"},
    // SSH's port is in its own section ("Ssh"): the socket's is kept.
    {CMD_SSH, CMD_TELNET, CMD_SOCKET, "Method", "Tcp", "ssh", nullptr,
     "You have selected to connect using SSH...\nPlease close the application in order for the changes to "
     "take effect"},
    {CMD_BIG_SCREEN, CMD_NORMAL_SCREEN, 0, "Screen", "Display", "large", nullptr,
     "You have selected to user the large screen display...\nPlease close the application in order for the "
     "changes to take effect"},
    {CMD_NORMAL_SCREEN, CMD_BIG_SCREEN, 0, "Screen", "Display", "normal", nullptr,
     "You have selected to user the normal screen display...\nPlease close the application in order for the "
     "changes to take effect"},
};
}  // namespace

// The connection method and the screen size: written now, used at the next
// start. An id outside the table is the normal screen, its last entry.
void CZtTWVw::ChooseSetting(unsigned id) {
    const SettingChoice* choice = &SettingChoices[std::size(SettingChoices) - 1];
    for (const SettingChoice& c : SettingChoices)
        if (c.Id == id) choice = &c;
    CheckItem(choice->Id, 1);
    CheckItem(choice->Other, 0);
    if (choice->Other2) CheckItem(choice->Other2, 0);
    WriteSetting(choice->Key, choice->Section, SettingsBaseName, choice->Value);
    if (choice->Port) WriteSetting("Port", "Tcp", SettingsBaseName, choice->Port);
    ShowMessage(choice->Message, Caption, Exclamation);
}

// The trace log of received bytes in "scope.log". When the file cannot be
// made the log stays off and the user is told so.
void CZtTWVw::ToggleTrace() {
    if (IsTraceOn()) {
        ShowMessage("Log written to SCOPE.LOG", Caption, Exclamation);
        StopTrace();
        return;
    }
    ShowMessage("NB!!: This should only be used for debugging...\nUSING THIS TOOL USES DISK SPACE...",
                Caption, Exclamation);
    if (!StartTrace("scope.log"))
        ShowMessage("Cannot create scope.log: the log is off.", Caption, Exclamation);
}
