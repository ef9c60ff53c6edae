// The SSH channel's own logic over a scripted session: the order of the
// steps, the host key check against the store, the logins and their three
// tries, what the user is asked and shown, the queue of bytes for the shell,
// the end of a session and the timeout. The TCP connection is real (a
// loopback host that only holds it); the SSH protocol is the script's.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "comms/cztssh.h"
#include "support/channel_rig.h"
#include "support/loopback_host.h"

namespace {

// A session whose every answer the test sets; it records what it was given.
struct ScriptedSession : SshTransport {
    std::vector<std::string> Calls;
    std::deque<int> ConnectResults;  // then SshDone
    std::string KeyType = "ssh-ed25519", KeyBlob = "AAAAnew", KeyPrint = "SHA256:new";
    int NoneResult = SshAuthDenied;
    int Methods = SshMethodPassword;
    std::deque<int> PasswordResults;  // then SshAuthSuccess
    std::vector<std::string> Passwords;
    std::deque<int> KeyboardResults;  // then SshAuthSuccess
    std::vector<std::string> Prompts = {"Password: "};
    int PromptEcho = 0;
    std::vector<std::string> Answers;
    const char* BannerText = nullptr;
    int ShellResult = SshDone;
    std::deque<std::string> Incoming;  // what Read gives, piece by piece; "" a call that gives 0
    int EndAfterIncoming = 0;          // Read gives SshReadEnd once Incoming is empty
    int Flood = 0;                     // Read always gives 500 bytes
    int WindowRoom = 1 << 30;          // what Write takes
    std::string Written;
    const char* Disconnect = nullptr;
    std::string Error = "Access denied for 'password'";
    int KeepaliveResult = SshDone;
    int AnswersKeepalives = 0;
    SocketId Socket = 0;

    int Start(SocketId s, const char*, int, const char*, const char* types) override {
        Socket = s;
        Calls.push_back(std::string("Start ") + types);
        return SshAgain;
    }
    int Connect() override {
        if (ConnectResults.empty()) return SshDone;
        int r = ConnectResults.front();
        ConnectResults.pop_front();
        return r;
    }
    int HostKey(char* type, int, char* blob, int, char* print, int) override {
        std::strcpy(type, KeyType.c_str());
        std::strcpy(blob, KeyBlob.c_str());
        std::strcpy(print, KeyPrint.c_str());
        return 1;
    }
    int Fingerprint(const char*, const char* blob, char* out, int size) override {
        std::snprintf(out, size, "SHA256:of-%s", blob);
        return 1;
    }
    int AuthNone() override {
        Calls.push_back("AuthNone");
        return NoneResult;
    }
    int AllowedMethods() override { return Methods; }
    const char* Banner() override { return BannerText; }
    int LoadKeyFile(const char*, const char*) override { return SshKeyUnreadable; }
    int AuthKey() override { return SshAuthDenied; }
    int AuthPassword(const char* password) override {
        Calls.push_back("AuthPassword");
        Passwords.push_back(password);
        if (PasswordResults.empty()) return SshAuthSuccess;
        int r = PasswordResults.front();
        PasswordResults.pop_front();
        return r;
    }
    int AuthKeyboard() override {
        Calls.push_back("AuthKeyboard");
        if (KeyboardResults.empty()) return SshAuthSuccess;
        int r = KeyboardResults.front();
        KeyboardResults.pop_front();
        return r;
    }
    int KeyboardPromptCount() override { return static_cast<int>(Prompts.size()); }
    const char* KeyboardName() override { return ""; }
    const char* KeyboardInstruction() override { return "\x1b[2JLogin\r\n"; }
    const char* KeyboardPrompt(int i, int* echo) override {
        *echo = PromptEcho;
        return Prompts[i].c_str();
    }
    int SetKeyboardAnswer(int, const char* answer) override {
        Answers.push_back(answer);
        return SshDone;
    }
    int OpenChannel() override {
        Calls.push_back("OpenChannel");
        return SshDone;
    }
    int RequestPty(const char* type, int columns, int rows) override {
        Calls.push_back("RequestPty " + std::string(type) + " " + std::to_string(columns) + "x" +
                        std::to_string(rows));
        return SshDone;
    }
    int RequestShell() override {
        Calls.push_back("RequestShell");
        return ShellResult;
    }
    int Read(char* buf, int size) override {
        if (Flood) {
            std::memset(buf, 'f', static_cast<std::size_t>(size));
            return size;
        }
        if (Incoming.empty()) return EndAfterIncoming ? SshReadEnd : 0;
        std::string& front = Incoming.front();
        if (front.empty()) {  // a packet not complete yet
            Incoming.pop_front();
            return 0;
        }
        int n = static_cast<int>(front.size()) < size ? static_cast<int>(front.size()) : size;
        std::memcpy(buf, front.data(), static_cast<std::size_t>(n));
        front.erase(0, static_cast<std::size_t>(n));
        if (front.empty()) Incoming.pop_front();
        return n;
    }
    int Write(const char* buf, int len) override {
        int n = len < WindowRoom ? len : WindowRoom;
        Written.append(buf, static_cast<std::size_t>(n));
        WindowRoom -= n;
        return n;
    }
    int WritePending() override { return 0; }
    int Flush() override { return SshDone; }
    int SendKeepalive() override {
        Calls.push_back("Keepalive");
        return KeepaliveResult;
    }
    int KeepaliveAnswered() override { return AnswersKeepalives; }
    const char* ErrorText() override { return Error.c_str(); }
    const char* DisconnectMessage() override { return Disconnect; }
    void End() override {
        Calls.push_back("End");
        if (Socket) PlatformSocketClose(Socket);  // the session owns the socket
        Socket = 0;
    }
};

// An in-memory host key store.
struct MemoryStore : SshHostKeyStore {
    std::string Type, Blob;  // the one key stored for every host, when Type is set
    int Remembered = 0;
    int Find(const char*, int, const char* type, const char* blob, char* oldType, int, char* oldBlob,
             int) override {
        if (Type.empty()) return HostKeyUnknown;
        if (Type == type && Blob == blob) return HostKeyMatches;
        std::strcpy(oldType, Type.c_str());
        std::strcpy(oldBlob, Blob.c_str());
        return HostKeyDiffers;
    }
    void StoredTypes(const char*, int, char* out, int size) override {
        std::snprintf(out, size, "%s", Type.c_str());
    }
    int Remember(const char*, int, const char* type, const char* blob) override {
        Type = type;
        Blob = blob;
        ++Remembered;
        return 1;
    }
};

// Answers from a list; records every question.
struct ScriptedAsker : SshAsker {
    int HostKeyAnswer = HostKeyRemember;
    std::vector<std::string> HostKeyQuestions;
    std::deque<std::string> Secrets;  // empty: cancelled
    std::vector<std::string> Questions;
    std::vector<int> Echoes;
    int AskHostKey(const char* host, int port, const char* type, const char* print) override {
        HostKeyQuestions.push_back(std::string(host) + ":" + std::to_string(port) + " " + type + " " + print);
        return HostKeyAnswer;
    }
    int AskSecret(int, const char* prompt, int echo, char* answer, int size) override {
        Questions.push_back(prompt);
        Echoes.push_back(echo);
        if (Secrets.empty()) return 0;
        std::snprintf(answer, size, "%s", Secrets.front().c_str());
        Secrets.pop_front();
        return 1;
    }
};

struct SshRig {
    SettingsScratch Settings;
    RecordingView View;
    KeepBytes Host;
    ScriptedSession* Session = new ScriptedSession;
    MemoryStore Store;
    ScriptedAsker Asker;
    int Error = -1;
    CZtSsh Chan{&Error, &View, &Host, Session, &Store, &Asker};
    LoopbackHost Server;

    // sent: bytes the server sends at once, which stay unread in the socket
    // (the scripted session reads nothing): the socket is readable.
    explicit SshRig(const std::string& sent = "") {
        Store.Type = "ssh-ed25519";
        Store.Blob = "AAAAnew";
        Asker.Secrets = {"secret-1"};
        Server.Serve([sent](LoopbackHost::Peer& peer) {
            if (!sent.empty()) peer.Send(sent);
            peer.Read(1, 3000);
        });
    }
    ~SshRig() {
        Chan.Close();
        Server.Finish();
    }
    int Connect() {
        Chan.SetPort(Server.Port());
        return Chan.Connect("127.0.0.1");
    }
    // Socket events until the shell is open or the attempt ended.
    void Run(int events = 20) {
        for (int i = 0; i < events && Chan.IsConnected() && Chan.GetPhase() != CZtSsh::Phase::Open; ++i)
            Chan.OnNetworkEvent(0);
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const std::string& call : View.Calls)
            if (call.rfind("ShowMessage", 0) == 0) out.push_back(call);
        return out;
    }
};

TEST(SshChannel, OpensAWy50PtyAndShellAndCarriesBytesBothWays) {
    SshRig rig;
    rig.Session->BannerText = "Welcome\n\x1b[31mno colours\x07\n";
    ASSERT_EQ(rig.Connect(), 1);
    // Typed before the shell is open: kept, and sent first once it is.
    EXPECT_EQ(rig.Chan.Send("ls\r", 3), 3);
    rig.Run();
    ASSERT_EQ(rig.Chan.GetPhase(), CZtSsh::Phase::Open);
    EXPECT_EQ(rig.Session->Calls,
              (std::vector<std::string>{
                  "Start ssh-ed25519,ssh-ed25519,ecdsa-sha2-nistp521,ecdsa-sha2-nistp384,"
                  "ecdsa-sha2-nistp256,rsa-sha2-512,rsa-sha2-256",
                  "AuthNone", "AuthPassword", "OpenChannel", "RequestPty wy50 80x24", "RequestShell"}));
    EXPECT_EQ(rig.Session->Passwords, std::vector<std::string>{"secret-1"});
    EXPECT_EQ(rig.Session->Written, "ls\r");
    EXPECT_EQ(rig.Host.Got, "Welcome\r\n[31mno colours\r\n");  // the banner, without its control bytes
    rig.Host.Got.clear();
    rig.Session->Incoming = {std::string(1200, 'a'), "b"};
    rig.Chan.OnNetworkEvent(0);
    EXPECT_EQ(rig.Host.Got, std::string(1200, 'a') + "b");
    for (int piece : rig.Host.Pieces) EXPECT_LE(piece, CZtTComm::ReadSize);
    EXPECT_TRUE(rig.Asker.HostKeyQuestions.empty());
    EXPECT_TRUE(rig.Messages().empty());
    EXPECT_EQ(rig.Chan.WasOpened(), 1);
}

TEST(SshChannel, UnknownHostKeysAreAskedForAndAChangedOneIsAlwaysRefused) {
    struct Case {
        const char* Stored;  // the stored key's blob, or "" for none
        int Answer;
        int Opens;
        int Remembered;
        const char* Message;  // part of the one message shown, or "" for none
    };
    const Case cases[] = {
        {"", HostKeyRemember, 1, 1, ""},
        {"", HostKeyOnce, 1, 0, ""},
        {"", HostKeyCancel, 0, 0, ""},
        {"AAAAold", HostKeyRemember, 0, 0,
         "the remembered key is ssh-ed25519 SHA256:of-AAAAold, the server now shows ssh-ed25519 SHA256:new"},
    };
    for (const Case& c : cases) {
        SshRig rig;
        rig.Store.Type = c.Stored[0] ? "ssh-ed25519" : "";
        rig.Store.Blob = c.Stored;
        rig.Asker.HostKeyAnswer = c.Answer;
        ASSERT_EQ(rig.Connect(), 1);
        rig.Run();
        SCOPED_TRACE(std::string(c.Stored) + " answer " + std::to_string(c.Answer));
        EXPECT_EQ(rig.Chan.GetPhase() == CZtSsh::Phase::Open, c.Opens == 1);
        EXPECT_EQ(rig.Chan.AttemptFailed(), c.Opens ? 0 : 1);
        EXPECT_EQ(rig.Store.Remembered, c.Remembered);
        // A changed key is never put to the user.
        EXPECT_EQ(rig.Asker.HostKeyQuestions.size(), c.Stored[0] ? 0u : 1u);
        if (!c.Stored[0]) {
            EXPECT_EQ(rig.Asker.HostKeyQuestions[0],
                      "127.0.0.1:" + std::to_string(rig.Server.Port()) + " ssh-ed25519 SHA256:new");
        }
        const auto messages = rig.Messages();
        if (c.Message[0]) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_NE(messages[0].find(c.Message), std::string::npos) << messages[0];
            EXPECT_NE(messages[0].find("has changed"), std::string::npos);
        } else {
            EXPECT_TRUE(messages.empty());
        }
        EXPECT_EQ(rig.Chan.IsConnected(), c.Opens);
    }
}

// The remembered key's type is asked for first, so the server shows that
// key; an RSA key is asked for with SHA-2 signatures (servers refuse SHA-1).
TEST(SshChannel, TheRememberedKeyTypeIsAskedForFirst) {
    struct Case {
        const char* Stored;
        const char* First;
    };
    const Case cases[] = {{"ssh-rsa", "Start rsa-sha2-512,rsa-sha2-256,ssh-ed25519,"},
                          {"ecdsa-sha2-nistp256", "Start ecdsa-sha2-nistp256,ssh-ed25519,"},
                          {"", "Start "}};
    for (const Case& c : cases) {
        SshRig rig;
        rig.Store.Type = c.Stored;
        rig.Asker.HostKeyAnswer = HostKeyCancel;
        ASSERT_EQ(rig.Connect(), 1);
        ASSERT_FALSE(rig.Session->Calls.empty());
        EXPECT_EQ(rig.Session->Calls[0].rfind(c.First, 0), 0u) << rig.Session->Calls[0];
        if (!c.Stored[0]) {
            EXPECT_EQ(rig.Session->Calls[0], "Start ");  // the library's own order
        }
    }
}

TEST(SshChannel, ThreeWrongPasswordsEndTheAttemptWithTheServersMessage) {
    SshRig rig;
    rig.Session->PasswordResults = {SshAuthDenied, SshAuthDenied, SshAuthDenied, SshAuthSuccess};
    rig.Asker.Secrets = {"w1", "w2", "w3", "w4"};
    ASSERT_EQ(rig.Connect(), 1);
    rig.Run();
    EXPECT_EQ(rig.Session->Passwords, (std::vector<std::string>{"w1", "w2", "w3"}));
    EXPECT_EQ(rig.Asker.Questions.size(), 3u);
    EXPECT_EQ(rig.Asker.Echoes, (std::vector<int>{0, 0, 0}));
    const auto messages = rig.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("failed 3 times: Access denied for 'password'"), std::string::npos)
        << messages[0];
    EXPECT_EQ(rig.Chan.AttemptFailed(), 1);
    EXPECT_EQ(rig.Chan.IsConnected(), 0);
}

TEST(SshChannel, KeyboardInteractivePromptsAreCleanedAndAnsweredBeforeThePassword) {
    SshRig rig;
    rig.Session->Methods = SshMethodPassword | SshMethodKeyboard;
    rig.Session->KeyboardResults = {SshAuthInfo, SshAuthSuccess};
    rig.Session->Prompts = {"Code\x1b]0;x\x07:\r\n", "PIN: "};
    rig.Session->PromptEcho = 1;
    rig.Asker.Secrets = {"123", "9"};
    ASSERT_EQ(rig.Connect(), 1);
    rig.Run();
    ASSERT_EQ(rig.Chan.GetPhase(), CZtSsh::Phase::Open);
    EXPECT_EQ(rig.Asker.Questions, (std::vector<std::string>{"[2JLogin Code ]0;x :", "[2JLogin PIN:"}));
    EXPECT_EQ(rig.Asker.Echoes, (std::vector<int>{1, 1}));
    EXPECT_EQ(rig.Session->Answers, (std::vector<std::string>{"123", "9"}));
    EXPECT_TRUE(rig.Session->Passwords.empty());
}

TEST(SshChannel, ACancelledQuestionEndsTheAttemptQuietly) {
    SshRig rig;
    rig.Asker.Secrets.clear();
    ASSERT_EQ(rig.Connect(), 1);
    rig.Run();
    EXPECT_EQ(rig.Asker.Questions.size(), 1u);
    EXPECT_TRUE(rig.Session->Passwords.empty());
    EXPECT_TRUE(rig.Messages().empty());
    EXPECT_EQ(rig.Chan.AttemptFailed(), 1);
}

TEST(SshChannel, AServerThatNeverAnswersTheKeyExchangeTimesOut) {
    SshRig rig;
    rig.Session->ConnectResults = std::deque<int>(100000, SshAgain);
    rig.Chan.SetAnswerTimeout(50);
    ASSERT_EQ(rig.Connect(), 1);
    rig.Chan.OnTimer();
    EXPECT_EQ(rig.Chan.IsConnected(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    rig.Chan.OnTimer();
    const auto messages = rig.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("did not answer the key exchange within 1 seconds"), std::string::npos)
        << messages[0];
    EXPECT_EQ(rig.Chan.IsConnected(), 0);
    EXPECT_EQ(rig.Chan.AttemptFailed(), 1);
}

TEST(SshChannel, TheServersEndIsConnectionLostWithItsMessage) {
    SshRig rig;
    ASSERT_EQ(rig.Connect(), 1);
    rig.Run();
    ASSERT_EQ(rig.Chan.GetPhase(), CZtSsh::Phase::Open);
    rig.Session->Incoming = {"last words"};
    rig.Session->EndAfterIncoming = 1;
    rig.Session->Disconnect = "Shutting\x1b[5m down\r\n";
    rig.Chan.OnNetworkEvent(1);
    EXPECT_EQ(rig.Host.Got, "last words");
    EXPECT_EQ(rig.Messages(),
              std::vector<std::string>{"ShowMessage \"Connection lost: Shutting [5m down\" \"RiZizu\" 0x0"});
    EXPECT_EQ(rig.Chan.IsConnected(), 0);
    EXPECT_EQ(rig.Chan.AttemptFailed(), 0);
}

TEST(SshChannel, BytesTheServersWindowCannotTakeWaitInOrder) {
    SshRig rig;
    ASSERT_EQ(rig.Connect(), 1);
    rig.Run();
    rig.Session->WindowRoom = 5;
    std::string sent;
    for (int i = 0; i < 100; ++i) {
        std::string piece = "line " + std::to_string(i) + "\r";
        EXPECT_EQ(rig.Chan.Send(piece.data(), static_cast<int>(piece.size())),
                  static_cast<int>(piece.size()));
        sent += piece;
    }
    EXPECT_EQ(rig.Session->Written, sent.substr(0, 5));
    EXPECT_EQ(rig.Chan.PendingBytes(), static_cast<int>(sent.size()) - 5);
    rig.Session->WindowRoom = 1 << 20;  // the window adjust arrives as a read
    rig.Chan.OnNetworkEvent(0);
    EXPECT_EQ(rig.Session->Written, sent);
    EXPECT_EQ(rig.Chan.PendingBytes(), 0);
}

TEST(SshChannel, AFloodIsHandedOverInBoundedEventsAndKeepalivesGoOut) {
    SshRig rig;
    rig.Chan.SetKeepalive(1);
    ASSERT_EQ(rig.Connect(), 1);
    rig.Run();
    rig.Session->Flood = 1;
    rig.Chan.OnNetworkEvent(0);
    EXPECT_GE(rig.Host.Got.size(), static_cast<std::size_t>(CZtSsh::EventByteLimit));
    EXPECT_LE(rig.Host.Got.size(), static_cast<std::size_t>(CZtSsh::EventByteBound + CZtTComm::ReadSize));
    rig.Session->Flood = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    rig.Chan.OnTimer();
    EXPECT_EQ(rig.Session->Calls.back(), "Keepalive");
}

TEST(SshChannel, APacketInPartsIsReadInTheSameEventWhileTheSocketHoldsMore) {
    SshRig rig("pending");
    ASSERT_EQ(rig.Connect(), 1);
    rig.Run();
    ASSERT_EQ(rig.Chan.GetPhase(), CZtSsh::Phase::Open);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the server's bytes are in
    rig.Session->Incoming = {"ab", "", "", "cd"};
    rig.Chan.OnNetworkEvent(0);
    EXPECT_EQ(rig.Host.Got, "abcd");
    // A server that sends only what never completes data ends each event
    // after a bounded number of reads; what follows comes with a later one.
    rig.Session->Incoming.assign(200, "");
    rig.Session->Incoming.push_back("late");
    rig.Chan.OnNetworkEvent(0);
    EXPECT_EQ(rig.Host.Got, "abcd");
    for (int i = 0; i < 10 && rig.Host.Got == "abcd"; ++i) rig.Chan.OnNetworkEvent(0);
    EXPECT_EQ(rig.Host.Got, "abcdlate");
}

// As on the plain socket: a large read in blocks of 500 in order, the window
// told between two blocks so that line by line it paints each.
TEST(SshChannel, ALargeReadIsHandedOverInBlocksWithThePacerToldBetween) {
    struct CountPacer : ReceiveBlockPacer {
        int Told = 0;
        void BetweenBlocks() override { ++Told; }
    };
    SshRig rig;
    CountPacer pacer;
    rig.Chan.SetBlockPacer(&pacer);
    ASSERT_EQ(rig.Connect(), 1);
    rig.Run();
    std::string data;
    for (int i = 0; i < 3000; ++i) data += static_cast<char>('a' + i % 26);
    rig.Session->Incoming = {data};
    rig.Chan.OnNetworkEvent(0);
    EXPECT_EQ(rig.Host.Got, data);
    EXPECT_EQ(rig.Host.Pieces, std::vector<int>(6, CZtTComm::BlockSize));
    EXPECT_EQ(pacer.Told, 5);
}

TEST(SshChannel, WithTheSocketEmptyAnEventEndsAtTheFirstReadThatGivesNothing) {
    SshRig rig;
    ASSERT_EQ(rig.Connect(), 1);
    rig.Run();
    rig.Session->Incoming = {"ab", "", "cd"};
    rig.Chan.OnNetworkEvent(0);
    EXPECT_EQ(rig.Host.Got, "ab");
    rig.Chan.OnNetworkEvent(0);
    EXPECT_EQ(rig.Host.Got, "abcd");
}

// A server that stops answering is noticed: once it has been silent for an
// interval a keepalive asks it for an answer, and the third that gets none
// ends the session. Anything the server sends counts as an answer.
TEST(SshChannel, KeepalivesEndASessionWhoseServerStoppedAnswering) {
    struct Case {
        const char* Name;
        int Answers;     // the server answers each keepalive
        int Talks;       // the server sends output every tick, answering none
        int SendResult;  // what sending a keepalive gives
        int StaysUp;
        int MinKeepalives;  // keepalives sent, at least / at most
        int MaxKeepalives;
        const char* Message;  // the one message shown, or "" for none
    };
    const Case cases[] = {
        {"silent", 0, 0, SshDone, 0, 3, 3,
         "ShowMessage \"Connection lost: the SSH server 127.0.0.1 stopped answering (3 keepalives, 1 seconds "
         "apart, had no answer).\" \"RiZizu\" 0x0"},
        {"answering", 1, 0, SshDone, 1, 4, 100, ""},
        {"talking", 0, 1, SshDone, 1, 0, 0, ""},
        {"failing", 0, 0, SshFailed, 0, 1, 1, "ShowMessage \"Connection lost\" \"RiZizu\" 0x0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SshRig rig;
        rig.Chan.SetKeepaliveMs(40);
        ASSERT_EQ(rig.Connect(), 1);
        rig.Run();
        ASSERT_EQ(rig.Chan.GetPhase(), CZtSsh::Phase::Open);
        rig.Session->AnswersKeepalives = c.Answers;
        rig.Session->KeepaliveResult = c.SendResult;
        for (int tick = 0; tick < 40 && rig.Chan.IsConnected(); ++tick) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (c.Talks) {
                rig.Session->Incoming.push_back("x");
                rig.Chan.OnNetworkEvent(0);
            }
            rig.Chan.OnTimer();
        }
        int keepalives = 0;
        for (const std::string& call : rig.Session->Calls) keepalives += call == "Keepalive";
        EXPECT_GE(keepalives, c.MinKeepalives);
        EXPECT_LE(keepalives, c.MaxKeepalives);
        EXPECT_EQ(rig.Chan.IsConnected(), c.StaysUp);
        EXPECT_EQ(rig.Host.Ended, c.StaysUp ? 0 : 1);  // an upload over the line hears of it
        EXPECT_EQ(rig.Messages(),
                  c.Message[0] ? std::vector<std::string>{c.Message} : std::vector<std::string>{});
        EXPECT_EQ(rig.Chan.AttemptFailed(), 0);
    }
}

}  // namespace
