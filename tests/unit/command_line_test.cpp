// The program's command line: the switches, the host's port, and the one
// message for a bad line.
#include <gtest/gtest.h>

#include <string>

#include "control/command_line.h"

namespace {

// One accepted line and what it must parse to. The "not given" values lie outside what a switch
// can set, so a case also checks that nothing was set unasked; 0 can serve for the port because
// the parser refuses port 0.
struct GoodLine {
    const char* Text;
    const char* Host;
    int Method;        // -1 not given, else the ConnectMethod
    int Port;          // 0 not given
    const char* User;  // null not given
    int Profile;       // -1 not given, else the HostProfile
};

TEST(CommandLine, GoodLines) {
    const GoodLine cases[] = {
        {"", "", -1, 0, nullptr, -1},
        {"myhost", "myhost", -1, 0, nullptr, -1},
        {"  myhost  ", "myhost", -1, 0, nullptr, -1},
        {"myhost:2323", "myhost", -1, 2323, nullptr, -1},
        {"-telnet -P 2323 unixbox", "unixbox", 0, 2323, nullptr, -1},
        {"/socket /P 5000 /l till4 shop", "shop", 1, 5000, "till4", -1},
        {"-socket -l till4 shop:5000", "shop", 1, 5000, "till4", -1},
        {"-P 99 host:2323", "host", -1, 99, nullptr, -1},  // -P wins, as in PuTTY
        {"-profile unix unixbox", "unixbox", -1, 0, nullptr, 1},
        {"unixbox /profile host", "unixbox", -1, 0, nullptr, 0},
        {"-telnet -socket h", "h", 1, 0, nullptr, -1},  // the last method given
        {"-ssh -l alice box", "box", 2, 0, "alice", -1},
        {"/ssh box:2222", "box", 2, 2222, nullptr, -1},
        {"-l \"a user\" h", "h", -1, 0, "a user", -1},
        {"10.0.0.1:65535", "10.0.0.1", -1, 65535, nullptr, -1},
    };
    for (const GoodLine& c : cases) {
        StartupCommand cmd;
        // Filled beforehand so that the check for "" proves a successful parse clears the buffer.
        char error[200] = "unset";
        ASSERT_EQ(ParseStartupCommandLine(c.Text, &cmd, error, sizeof error), 1) << c.Text << ": " << error;
        EXPECT_STREQ(error, "") << c.Text;
        EXPECT_STREQ(cmd.Host, c.Host) << c.Text;
        const ConnectionOverrides& o = cmd.Overrides;
        // A value counts only when its Has flag is set; without the flag the comparison uses the
        // table's "not given" value.
        EXPECT_EQ(o.HasMethod ? static_cast<int>(o.Method) : -1, c.Method) << c.Text;
        EXPECT_EQ(o.HasPort ? o.Port : 0, c.Port) << c.Text;
        // A dash stands for no user on both sides, since a std::string cannot be built from the
        // null pointer in the table.
        EXPECT_EQ(o.HasUser ? std::string(o.User) : std::string("-"), c.User ? c.User : "-") << c.Text;
        EXPECT_EQ(o.HasProfile ? static_cast<int>(o.Profile) : -1, c.Profile) << c.Text;
    }
}

TEST(CommandLine, ALongHostIsCutAsBefore) {
    StartupCommand cmd;
    char error[200];
    // 60 characters are more than Host keeps. The first 51 remain and the parse still succeeds, so
    // an overlong name is no error.
    const std::string host(60, 'h');
    ASSERT_EQ(ParseStartupCommandLine(host.c_str(), &cmd, error, sizeof error), 1);
    EXPECT_EQ(std::string(cmd.Host), host.substr(0, 51));
}

TEST(CommandLine, BadLinesSayWhatIsWrong) {
    // Switch names are case-sensitive: -P sets the port, while -p is unknown. An empty port after
    // the colon is reported as a bad number, not taken as "not given".
    struct Case {
        const char* Text;
        const char* Error;
    } cases[] = {
        {"-rlogin host", "Unknown switch -rlogin."},
        {"-p 23 host", "Unknown switch -p."},
        {"-P", "The switch -P needs a value."},
        {"-P abc host", "The port \"abc\" is not a number from 1 to 65535."},
        {"-P 0 host", "The port \"0\" is not a number from 1 to 65535."},
        {"host:65536", "The port \"65536\" is not a number from 1 to 65535."},
        {"host:", "The port \"\" is not a number from 1 to 65535."},
        {":23", "The host name is empty."},
        {"-profile vt100 host", "The profile \"vt100\" is neither host nor unix."},
        {"one two", "Only one host can be given: \"two\" is a second one."},
        {"-socket", "No host is given."},
    };
    for (const Case& c : cases) {
        StartupCommand cmd;
        char error[200];
        EXPECT_EQ(ParseStartupCommandLine(c.Text, &cmd, error, sizeof error), 0) << c.Text;
        EXPECT_STREQ(error, c.Error) << c.Text;
        // Holds even where a host was read before the mistake, as in "one two", so a caller that
        // looks only at Host finds nothing to connect to.
        EXPECT_STREQ(cmd.Host, "") << c.Text;  // nothing is connected to
    }
}

TEST(CommandLine, TheValuesGivenWinOverTheHostsAndAProfileBringsItsBackspace) {
    // Plays the part of the values stored for a host. The line below gives no method, so Socket
    // has to survive, while the port, user and profile are replaced.
    HostConnection conn;
    conn.Method = ConnectMethod::Socket;
    conn.Port = 5000;
    std::snprintf(conn.User, sizeof conn.User, "stored");
    StartupCommand cmd;
    char error[200];
    ASSERT_EQ(ParseStartupCommandLine("-P 2323 -profile unix -l me h", &cmd, error, sizeof error), 1);
    // Parsing only fills Overrides; the connection changes here, field by field, for what was
    // given.
    ApplyOverrides(cmd.Overrides, &conn);
    EXPECT_EQ(conn.Method, ConnectMethod::Socket);
    EXPECT_EQ(conn.Port, 2323);
    EXPECT_STREQ(conn.User, "me");
    EXPECT_EQ(conn.Profile, HostProfile::Unix);
    // No switch on the line names the backspace setting: it comes along with the unix profile.
    EXPECT_EQ(conn.BackspaceDel, 1);
}

}  // namespace
