// The SSH channel's questions as dialogs: implementation.
#include "dialogs/ssh_dialogs.h"

#include <cstdio>

#include "comms/cztssh.h"
#include "dialogs/center_on_owner.h"
#include "dialogs/resource_ids.h"

namespace {
struct HostKeyQuestion {
    const char* Host;
    int Port;
    const char* Type;
    const char* Fingerprint;
};

INT_PTR CALLBACK HostKeyProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* q = reinterpret_cast<const HostKeyQuestion*>(lParam);
        char where[300];
        if (q->Port == CZtSsh::DefaultPort)
            std::snprintf(where, sizeof where, "%s", q->Host);
        else
            std::snprintf(where, sizeof where, "%s port %d", q->Host, q->Port);
        char text[700];
        std::snprintf(text, sizeof text,
                      "This is the first connection to %s. The server shows this %s key:\r\n\r\n%s\r\n\r\n"
                      "Connect only if this is the host's key (ask its administrator when in doubt).",
                      where, q->Type, q->Fingerprint);
        SetDlgItemTextA(dialog, IDC_SSH_KEY_TEXT, text);
        CenterOnOwner(dialog, GetWindow(dialog, GW_OWNER));
        // The focus on Cancel: a stray key connects nowhere.
        SetFocus(GetDlgItem(dialog, IDCANCEL));
        return FALSE;
    }
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
        case IDC_SSH_KEY_REMEMBER:
            EndDialog(dialog, HostKeyRemember);
            return TRUE;
        case IDC_SSH_KEY_ONCE:
            EndDialog(dialog, HostKeyOnce);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, HostKeyCancel);
            return TRUE;
        default:
            return FALSE;
    }
}

struct SecretQuestion {
    int Kind;
    const char* Prompt;
    int Echo;
    char* Answer;
    int Size;
};

// Overwrites the field's text with as many filler characters before it is
// emptied, so the edit control's own buffer keeps no copy of the secret.
void ScrubField(HWND field) {
    char filler[CZtSsh::SecretSize];
    int n = GetWindowTextLengthA(field);
    if (n > static_cast<int>(sizeof filler) - 1) n = sizeof filler - 1;
    for (int i = 0; i < n; ++i) filler[i] = 'x';
    filler[n] = 0;
    SetWindowTextA(field, filler);
    SetWindowTextA(field, "");
}

INT_PTR CALLBACK SecretProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* q = reinterpret_cast<SecretQuestion*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        const char* caption = q->Kind == SecretPassphrase ? "Key Passphrase"
                              : q->Kind == SecretPrompt   ? "SSH Login"
                                                          : "SSH Password";
        SetWindowTextA(dialog, caption);
        SetDlgItemTextA(dialog, IDC_SSH_SECRET_PROMPT, q->Prompt ? q->Prompt : "");
        HWND field = GetDlgItem(dialog, IDC_SSH_SECRET);
        const int limit = q->Size > 1 ? q->Size - 1 : 0;
        SendMessageA(field, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
        if (q->Echo) SendMessageA(field, EM_SETPASSWORDCHAR, 0, 0);
        CenterOnOwner(dialog, GetWindow(dialog, GW_OWNER));
        SetFocus(field);
        return FALSE;
    }
    if (message != WM_COMMAND) return FALSE;
    auto* q = reinterpret_cast<SecretQuestion*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (LOWORD(wParam)) {
        case IDOK:
            if (q && q->Answer && q->Size > 0) GetDlgItemTextA(dialog, IDC_SSH_SECRET, q->Answer, q->Size);
            ScrubField(GetDlgItem(dialog, IDC_SSH_SECRET));
            EndDialog(dialog, 1);
            return TRUE;
        case IDCANCEL:
            ScrubField(GetDlgItem(dialog, IDC_SSH_SECRET));
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
    }
}
}  // namespace

int WindowSshQuestions::AskHostKey(const char* host, int port, const char* type, const char* fingerprint) {
    HostKeyQuestion q{host ? host : "", port, type ? type : "", fingerprint ? fingerprint : ""};
    const INT_PTR answer = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SSH_HOST_KEY),
                                           Owner, HostKeyProc, reinterpret_cast<LPARAM>(&q));
    return answer == HostKeyRemember || answer == HostKeyOnce ? static_cast<int>(answer) : HostKeyCancel;
}

int WindowSshQuestions::AskSecret(int kind, const char* prompt, int echo, char* answer, int size) {
    if (!answer || size <= 0) return 0;
    answer[0] = 0;
    SecretQuestion q{kind, prompt, echo, answer, size};
    const INT_PTR done = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SSH_SECRET), Owner,
                                         SecretProc, reinterpret_cast<LPARAM>(&q));
    if (done == 1) return 1;
    WipeSecret(answer, size);
    return 0;
}
