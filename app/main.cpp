/*
 * Parses the command line and runs the game; the exit code is 2 for bad arguments, 0 for help,
 * otherwise Run's result.
 */
#include "app/App.h"
#include "app/AppOptions.h"

#include <csignal>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// Only sets a flag, so the current frame finishes and Shutdown still saves the preferences.
extern "C" void OnStopSignal(int)
{
    app::App::RequestStop();
}

}

int main(int argc, char** argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const app::AppOptionsResult parsed = app::ParseAppOptions(arguments);
    if (!parsed.options) {
        std::fprintf(stderr, "kelvor: %s\n%s", parsed.error.c_str(), app::AppOptions::Usage());
        return 2;
    }
    if (parsed.options->bHelp) {
        std::fputs(app::AppOptions::Usage(), stdout);
        return 0;
    }
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    app::App game(*parsed.options);
    return game.Run();
}
