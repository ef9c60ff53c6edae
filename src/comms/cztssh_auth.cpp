// The SSH channel's login: the "none" method first (it tells which methods
// the server allows), then the key file when one is given, keyboard-
// interactive, and the password, each only when the server allows it. Three
// refused passwords or answers end the attempt with the server's message.
#include <cstdio>
#include <cstring>

#include "comms/channel_messages.h"
#include "comms/cztssh.h"
#include "comms/server_text.h"

namespace {
constexpr unsigned Exclamation = 0x30;
constexpr int MessageSize = 700;
constexpr int PromptSize = 600;
// More prompts in one request than any real server asks: such a request
// ends the attempt instead of opening one question after another.
constexpr int MaxPrompts = 16;
}  // namespace

int CZtSsh::Ask(int kind, const char* prompt, int echo) {
    WipeSecret(Secret, sizeof Secret);
    const unsigned generation = Generation;
    const int answered = Asker && Asker->AskSecret(kind, prompt, echo, Secret, sizeof Secret);
    Secret[sizeof Secret - 1] = 0;
    Progress();
    if (generation != Generation) return 0;
    if (!answered) {
        WipeSecret(Secret, sizeof Secret);
        Fail(nullptr);
        return 0;
    }
    return 1;
}

void CZtSsh::FailTries() {
    char message[MessageSize];
    char reason[300];
    CleanServerLine(Transport->ErrorText(), reason, sizeof reason);
    std::snprintf(message, sizeof message, "The login to %s failed %d times: %s", HostName, Tries, reason);
    Fail(message);
}

int CZtSsh::StepAuthNone() {
    const int result = Transport->AuthNone();
    if (result == SshAuthAgain) return 0;
    if (result == SshAuthError) {
        FailTries();
        return -1;
    }
    Progress();
    ShowBanner();
    if (!SessionUp) return -1;
    if (result == SshAuthSuccess) {
        State = Phase::Channel;
        return 1;
    }
    Methods = Transport->AllowedMethods();
    return NextMethod();
}

int CZtSsh::NextMethod() {
    const unsigned generation = Generation;
    if (KeyFile && (Methods & SshMethodPublicKey) && !(MethodsTried & SshMethodPublicKey)) {
        MethodsTried |= SshMethodPublicKey;
        if (LoadKey()) {
            State = Phase::AuthKey;
            return 1;
        }
        if (generation != Generation) return -1;
    }
    if ((Methods & SshMethodKeyboard) && !(MethodsTried & SshMethodKeyboard)) {
        State = Phase::AuthKeyboard;
        KeyboardAnswered = 0;
        return 1;
    }
    if ((Methods & SshMethodPassword) && !(MethodsTried & SshMethodPassword)) {
        State = Phase::AuthPassword;
        PasswordAsked = 0;
        return 1;
    }
    char message[MessageSize];
    char reason[300];
    CleanServerLine(Transport->ErrorText(), reason, sizeof reason);
    std::snprintf(message, sizeof message, "The login to %s failed: no way to log in was left (%s)", HostName,
                  reason);
    Fail(message);
    return -1;
}

int CZtSsh::LoadKey() {
    int loaded = Transport->LoadKeyFile(KeyFile, nullptr);
    if (loaded == SshKeyLoaded) return 1;
    char message[MessageSize];
    if (loaded == SshKeyUnreadable) {
        std::snprintf(message, sizeof message, "The key file %s could not be read.", KeyFile);
        if (View) View->ShowMessage(message, "SSH", Exclamation);
        return 0;
    }
    char prompt[PromptSize];
    std::snprintf(prompt, sizeof prompt, "Passphrase for the key file %s:", KeyFile);
    for (int i = 0; i < Tries; ++i) {
        if (!Ask(SecretPassphrase, prompt, 0)) return 0;
        loaded = Transport->LoadKeyFile(KeyFile, Secret);
        WipeSecret(Secret, sizeof Secret);
        if (loaded == SshKeyLoaded) return 1;
    }
    std::snprintf(message, sizeof message, "The passphrase of the key file %s was wrong %d times.", KeyFile,
                  Tries);
    if (View) View->ShowMessage(message, "SSH", Exclamation);
    return 0;
}

int CZtSsh::StepAuthKey() {
    const int result = Transport->AuthKey();
    // A refused key is no wrong try: the next method follows.
    if (result == SshAuthDenied) {
        Progress();
        return NextMethod();
    }
    return LoginOutcome(result, SshMethodPublicKey);
}

// What a login step led to: the shell's channel, the next method (accepted
// with another one wanted too), another try after a refused password or
// answers, or the end of the attempt (the third refusal, or the session's
// failure).
int CZtSsh::LoginOutcome(int result, int method) {
    if (result == SshAuthAgain) return 0;
    if (result == SshAuthError) {
        FailTries();
        return -1;
    }
    Progress();
    if (result == SshAuthSuccess) {
        State = Phase::Channel;
        return 1;
    }
    if (result == SshAuthPartial) {
        MethodsTried |= method;
        Methods = Transport->AllowedMethods();
        return NextMethod();
    }
    if (++WrongTries >= Tries) {
        FailTries();
        return -1;
    }
    return 1;
}

int CZtSsh::StepAuthKeyboard() {
    const int result = Transport->AuthKeyboard();
    if (result == SshAuthInfo) {
        Progress();
        return AnswerPrompts();
    }
    if (result == SshAuthDenied) {
        // Wrong answers are one try; a refusal before any question means
        // the server does not use this method for this user.
        if (!KeyboardAnswered) {
            Progress();
            MethodsTried |= SshMethodKeyboard;
            return NextMethod();
        }
        KeyboardAnswered = 0;
    }
    return LoginOutcome(result, SshMethodKeyboard);
}

// The server's prompts, each asked for and answered; the answers go with
// the next keyboard-interactive call.
int CZtSsh::AnswerPrompts() {
    const int count = Transport->KeyboardPromptCount();
    if (count < 0 || count > MaxPrompts) {
        Fail("The SSH server asked too many questions at once.");
        return -1;
    }
    char heading[PromptSize / 2];
    char name[PromptSize / 4], instruction[PromptSize / 4];
    CleanServerLine(Transport->KeyboardName(), name, sizeof name);
    CleanServerLine(Transport->KeyboardInstruction(), instruction, sizeof instruction);
    std::snprintf(heading, sizeof heading, "%s%s%s", name, name[0] && instruction[0] ? " " : "", instruction);
    for (int i = 0; i < count; ++i) {
        int echo = 0;
        char text[PromptSize / 2];
        CleanServerLine(Transport->KeyboardPrompt(i, &echo), text, sizeof text);
        char prompt[PromptSize];
        std::snprintf(prompt, sizeof prompt, "%s%s%s", heading, heading[0] ? " " : "",
                      text[0] ? text : "Answer:");
        if (!Ask(SecretPrompt, prompt, echo ? 1 : 0)) return -1;
        const int set = Transport->SetKeyboardAnswer(i, Secret);
        WipeSecret(Secret, sizeof Secret);
        if (set != SshDone) {
            FailTries();
            return -1;
        }
    }
    if (count > 0) KeyboardAnswered = 1;
    return 1;
}

int CZtSsh::StepAuthPassword() {
    const char* password = "";
    if (!PasswordAsked) {
        char prompt[PromptSize];
        if (User[0])
            std::snprintf(prompt, sizeof prompt, "Password for %s@%s:", User, HostName);
        else
            std::snprintf(prompt, sizeof prompt, "Password for %s:", HostName);
        if (!Ask(SecretPassword, prompt, 0)) return -1;
        PasswordAsked = 1;
        password = Secret;
    }
    // The first call sends the password; later ones only wait for the
    // answer, so the secret is cleared at once.
    const int result = Transport->AuthPassword(password);
    WipeSecret(Secret, sizeof Secret);
    if (result != SshAuthAgain) PasswordAsked = 0;
    return LoginOutcome(result, SshMethodPassword);
}
