// Resource and command identifiers of the program, shared by the resource
// script and the code. Plain #defines: the resource compiler reads this file.
// It sits with the dialogs, the lowest of its users (the window's menus and
// the program's resource script are above them).
#pragma once

#define IDA_MAIN 103  // accelerator table
#define IDI_MAIN 105  // icon

// Menu commands.
#define CMD_REMOTE_SYSTEM 101
#define CMD_DISCONNECT 102
#define CMD_EXIT 103
#define CMD_COPY 104
#define CMD_PASTE 105
#define CMD_ABOUT 113
#define CMD_COLORS 114
#define CMD_FONT 115
#define CMD_BACKUP_HOST 123
#define CMD_LOCAL_HOST 124
#define CMD_COMMAND_PROMPT 125
#define CMD_START_LOG 126
#define CMD_DEFAULT_HOST 127
#define CMD_LOCAL_MODE 128
#define CMD_SEND_DEL 129
#define CMD_FTP 132
#define CMD_DOWNLOAD 133
#define CMD_UPLOAD 134
#define CMD_TELNET 142
#define CMD_SOCKET 143
#define CMD_SSH 172
#define CMD_BIG_SCREEN 144
#define CMD_NORMAL_SCREEN 145
#define CMD_DISPLAY_POLE 146
#define CMD_PRINTER_SETUP 148
#define CMD_HOST_PERMISSIONS 150
#define CMD_HOST_KEYS 173
#define CMD_USERS_GUIDE 170

// The Connection Type dialog.
#define IDD_CONNECTION_TYPE 154
#define IDC_TYPE_TELNET 1062
#define IDC_TYPE_SOCKET 1063
#define IDC_TYPE_SSH 1089

// The Connect dialog.
#define IDD_CONNECT 101
#define IDC_CONNECT_HOST 1000

// The Socket Connect dialog.
#define IDD_SOCKET_CONNECT 149
#define IDC_SOCKET_HOST 1059
#define IDC_SOCKET_USER 1058
#define IDC_SOCKET_PORT 1055

// How a host is connected, in both connect dialogs (the Connect dialog has
// the port and user fields of Socket Connect too, under the same ids).
#define IDC_CONN_METHOD 1080
#define IDC_CONN_PROFILE 1081
#define IDC_CONN_BACKSPACE 1082
#define IDC_CONN_ALL_HOSTS 1083
// The SSH key file of the host, and the button that opens the file chooser.
#define IDC_CONN_KEY_FILE 1095
#define IDC_CONN_KEY_BROWSE 1096

// The FTP Settings dialog: an FTP server's account.
#define IDD_FTP_SETTINGS 110
#define IDC_FTP_HOST 1009
#define IDC_FTP_USER 1010
#define IDC_FTP_PASSWORD 1011

// The Download File / Upload File dialog.
#define IDD_TRANSFER 111
#define IDC_TRANSFER_HOST 1017
#define IDC_TRANSFER_FILE 1018
#define IDC_TRANSFER_BINARY 1021
#define IDC_TRANSFER_TEXT 1022
#define IDC_TRANSFER_DIR 1028
#define IDC_TRANSFER_DIR_LABEL 1029

// The progress window of the transfers.
#define IDD_PROGRESS 131
#define IDC_PROGRESS_BAR 1054
// The progress window's Cancel, posted to the main window as this command.
#define CMD_CANCEL_TRANSFER 171
// WM_CLOSE's first parameter from a closer that is not to be asked the exit
// question: File > Exit once its own question is answered, the automation's
// close. The system's closes (the close box, Alt+F4) send 0.
#define CLOSE_UNASKED 0x4456
// The Pole Com Port dialog.
#define IDD_POLE_PORT 155
#define IDC_POLE_COM1 1064
#define IDC_POLE_COM2 1065

// The About dialog: the statics whose texts name the version-block values
// they show, in order, then the operating-system line's label.
#define IDD_ABOUT 104
#define IDC_ABOUT_COMPANY 1003
#define IDC_ABOUT_DESCRIPTION 1004
#define IDC_ABOUT_VERSION 1005
#define IDC_ABOUT_COPYRIGHT 1006
#define IDC_ABOUT_SYSTEM 1007
#define IDC_ABOUT_RUNNING_ON 1008

// The Setup Local Printers dialog: the drop-down boxes of printers 1 to 4.
#define IDD_PRINTER_SETUP 156
#define IDC_PRINTER1 1066
#define IDC_PRINTER2 1067
#define IDC_PRINTER3 1069
#define IDC_PRINTER4 1070

// The question before a host's request starts a program: who asks, the
// command line, and the three answers (Deny is Cancel: Esc and the close box
// deny).
#define IDD_CONSENT 157
#define IDC_CONSENT_QUESTION 1071
#define IDC_CONSENT_LINE 1072
#define IDC_CONSENT_ONCE 1073
#define IDC_CONSENT_ALWAYS 1074

// The Host Permissions dialog: what is always allowed, and its Remove button.
#define IDD_HOST_PERMISSIONS 158
#define IDC_PERMISSIONS_LIST 1075
#define IDC_PERMISSIONS_REMOVE 1076

// The first connection to an SSH host: its key and the three answers (Cancel
// is the default).
#define IDD_SSH_HOST_KEY 159
#define IDC_SSH_KEY_TEXT 1084
#define IDC_SSH_KEY_REMEMBER 1085
#define IDC_SSH_KEY_ONCE 1086
// A password, a key's passphrase or a server prompt: the question and its
// field (masked unless the server says the answer may show).
#define IDD_SSH_SECRET 160
#define IDC_SSH_SECRET_PROMPT 1087
#define IDC_SSH_SECRET 1088
// The Host Keys dialog: the remembered SSH host keys, and Remove.
#define IDD_HOST_KEYS 161
#define IDC_HOST_KEYS_LIST 1090
#define IDC_HOST_KEYS_REMOVE 1091
