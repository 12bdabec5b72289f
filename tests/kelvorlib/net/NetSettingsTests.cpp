/*
 * Checks how a server address is split into host and port, and how the client's settings are read
 * from environment variables, including absent and malformed ones.
 */
#include "kelvorlib/net/NetSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kelvorlib::net::test {
namespace {

TEST(NetSettingsTest, ParsesHostAndPort)
{
    // A null host marks text that must be refused. Ports run from 1 to 65535, and an IPv6 address
    // needs brackets, since in "::1:4433" the port cannot be told from the address.
    const struct
    {
        const char* m_Text;
        const char* m_Host;
        uint16_t m_Port;
    } cases[] = {
        { "play.example.org:4433", "play.example.org", 4433 },
        { "127.0.0.1:1", "127.0.0.1", 1 },
        { "[::1]:65535", "::1", 65535 },
        { "host:0", nullptr, 0 },
        { "host:65536", nullptr, 0 },
        { "host:", nullptr, 0 },
        { ":4433", nullptr, 0 },
        { "host", nullptr, 0 },
        { "::1:4433", nullptr, 0 },
        { "host:44x", nullptr, 0 },
    };
    for (const auto& c : cases) {
        const auto parsed = NetSettings::ParseAddress(c.m_Text);
        if (c.m_Host == nullptr) {
            EXPECT_FALSE(parsed) << c.m_Text;
            continue;
        }
        // Fatal, because the lines below dereference the result.
        ASSERT_TRUE(parsed) << c.m_Text;
        EXPECT_EQ(parsed->first, c.m_Host);
        EXPECT_EQ(parsed->second, c.m_Port);
    }
}

TEST(NetSettingsTest, ReadsTheServerAndTrustFileFromTheEnvironment)
{
    ::setenv("KELVOR_SERVER", "games.example.org:5000", 1);
    ::setenv("KELVOR_TRUST_FILE", "/etc/kelvor/ca.pem", 1);
    ::setenv("KELVOR_SESSION_FILE", "/home/ada/.local/share/kelvor/OnlineSession.dat", 1);
    const NetSettings settings = NetSettings::FromEnvironment();
    EXPECT_EQ(settings.m_SessionFile, "/home/ada/.local/share/kelvor/OnlineSession.dat");
    EXPECT_EQ(settings.m_Host, "games.example.org");
    EXPECT_EQ(settings.m_Port, 5000);
    EXPECT_EQ(settings.m_TrustFile, "/etc/kelvor/ca.pem");
    // None of the variables set above concerns the idle timeout, so this is its default.
    EXPECT_EQ(settings.m_IdleTimeout, std::chrono::seconds(20));

    ::setenv("KELVOR_SERVER", "no port here", 1);
    ::unsetenv("KELVOR_TRUST_FILE");
    ::unsetenv("KELVOR_SESSION_FILE");
    // The environment is read again on each call, and a malformed address leaves the settings
    // without a server instead of failing.
    const NetSettings broken = NetSettings::FromEnvironment();
    EXPECT_TRUE(broken.m_SessionFile.empty()) << "no file: the session stays in memory";
    EXPECT_FALSE(broken.HasServer());
    EXPECT_TRUE(broken.m_TrustFile.empty()) << "no file: the system trust store";
    ::unsetenv("KELVOR_SERVER");
}

}
}
