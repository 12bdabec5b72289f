/*
 * Runs command lines through the option parser and checks both outcomes: an options value holding
 * what was given, or no options and a non-empty reason. Optional values that were not given must
 * stay unset, and one wrong argument must refuse the whole line. The server address parser is also
 * called directly, to check how it splits host from port.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

// Lets a test write its arguments as a braced list, {} being an empty command line; the views
// point at string literals, which outlive the call.
AppOptionsResult Parse(std::vector<std::string_view> arguments)
{
    return ParseAppOptions(arguments);
}

TEST(AppOptions, EmptyCommandLineOpensAWindowAndRunsOn)
{
    const AppOptionsResult result = Parse({});
    ASSERT_TRUE(result.options);
    EXPECT_FALSE(result.options->bHeadless);
    EXPECT_FALSE(result.options->frames);
    EXPECT_FALSE(result.options->snapshot);
    EXPECT_FALSE(result.options->server);
    EXPECT_FALSE(result.options->size);
}

TEST(AppOptions, EveryOptionIsRead)
{
    // The space in the data folder's name stays inside one argument, since the list is already
    // split the way argv would be.
    const AppOptionsResult result
        = Parse({ "--headless", "--frames", "60", "--snapshot", "out.png", "--data-dir", "/tmp/kelvor data", "--server",
                  "games.example.org:7000", "--size", "1920x1080", "--help" });
    ASSERT_TRUE(result.options) << result.error;
    const AppOptions& options = *result.options;
    EXPECT_TRUE(options.bHeadless);
    EXPECT_TRUE(options.bHelp);
    EXPECT_EQ(options.frames, 60);
    EXPECT_EQ(options.snapshot, std::filesystem::path("out.png"));
    EXPECT_EQ(options.dataDir, std::filesystem::path("/tmp/kelvor data"));
    EXPECT_EQ(options.server, (ServerAddress { "games.example.org", 7000 }));
    EXPECT_EQ(options.size, (FrameSize { 1920, 1080 }));
}

TEST(AppOptions, BadCommandLinesAreRefusedWithAReason)
{
    // Port 65536 is one past the 16-bit limit and 999999999999 does not fit a 32-bit int; ::1:7000
    // lacks the brackets that would part the host from the port.
    const std::vector<std::vector<std::string_view>> cases = {
        { "--frames" },
        { "--frames", "0" },
        { "--frames", "-5" },
        { "--frames", "12x" },
        { "--frames", "999999999999" },
        { "--snapshot" },
        { "--snapshot", "" },
        { "--data-dir" },
        { "--server", "localhost" },
        { "--server", "localhost:0" },
        { "--server", "localhost:65536" },
        { "--server", ":7000" },
        { "--server", "a b:7000" },
        { "--server", "::1:7000" },
        { "--size" },
        { "--size", "1280" },
        { "--size", "1280x" },
        { "--size", "x720" },
        { "--size", "100x720" },
        { "--size", "1280x9000" },
        { "--size", "1280X720" },
        { "--fullscreen" },
        { "headless" },
    };
    for (const auto& arguments : cases) {
        const AppOptionsResult result = Parse(arguments);
        EXPECT_FALSE(result.options) << arguments.front() << (arguments.size() > 1 ? arguments[1] : "");
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(AppOptions, ServerAddressForms)
{
    // Ports 1 and 65535 are the accepted ends of the range, and the brackets are not part of the
    // stored host.
    EXPECT_EQ(ParseServerAddress("127.0.0.1:1"), (ServerAddress { "127.0.0.1", 1 }));
    EXPECT_EQ(ParseServerAddress("[::1]:65535"), (ServerAddress { "::1", 65535 }));
    EXPECT_FALSE(ParseServerAddress("[]:80"));
    EXPECT_FALSE(ParseServerAddress("user@host:80"));
}

TEST(AppOptions, UsageNamesEveryOption)
{
    const std::string usage = AppOptions::Usage();
    for (const char* name : { "--headless", "--frames", "--snapshot", "--data-dir", "--server", "--size", "--help" })
        EXPECT_NE(usage.find(name), std::string::npos) << name;
}

}
}
