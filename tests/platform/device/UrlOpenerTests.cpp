/*
 * Checks which addresses may be opened, how the launcher's command is built, and that a refused
 * address is neither started nor written to the log. IsAllowed and BuildCommand are tested without
 * starting a program, and Open is called only with an address that is refused.
 */
#include "platform/device/UrlOpener.h"

#include "tests/platform/log/LogCapture.h"

#include <gtest/gtest.h>

namespace platform::device {
namespace {

TEST(UrlOpener, OnlyHttpsAddressesWithAHostAreAllowed)
{
    // The scheme is matched without regard to case. A user part or a port alone is no host, so
    // user@ and :443 fail. Shell characters may pass, but spaces and control characters may not.
    const std::pair<const char*, bool> cases[] = {
        { "https://example.org/reset_password.php?lang=EN", true },
        { "HTTPS://Example.org", true },
        { "https://user@example.org:8443/a#b", true },
        { "https://example.org/$(id)`whoami`;|&", true },
        { "http://example.org", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "ftp://example.org", false },
        { "--help", false },
        { "https://", false },
        { "https:///path", false },
        { "https://user@/path", false },
        { "https://:443/path", false },
        { "https://example.org/a b", false },
        { "https://example.org/a\nb", false },
        { "https://example.org/\x7f", false },
        { " https://example.org", false },
        { "", false },
    };
    for (const auto& [url, bAllowed] : cases)
        EXPECT_EQ(UrlOpener::IsAllowed(url), bAllowed) << url;
}

TEST(UrlOpener, TheAddressIsOneUntouchedArgumentOfTheLauncher)
{
    const std::string url = "https://example.org/reset_password.php?lang=EN&x=$(rm)';\"";
    const auto command = UrlOpener::BuildCommand(url);
    ASSERT_TRUE(command);
    // The address stays a single argument, with no quoting or splitting, so its quotes and $(...)
    // reach the launcher as plain text.
    EXPECT_EQ(*command, (std::vector<std::string> { "xdg-open", url }));
}

TEST(UrlOpener, ARefusedAddressStartsNothingAndIsNotLogged)
{
    EXPECT_FALSE(UrlOpener::BuildCommand("http://example.org/?token=abc"));
    test::LogCapture capture;
    EXPECT_FALSE(UrlOpener::Open("http://example.org/?token=abc"));
    EXPECT_EQ(capture.Count(log::ELevel::Warning), 1);
    // A query can carry a secret, so the warning must not repeat the address.
    EXPECT_FALSE(capture.Contains("token"));
}

}
}
