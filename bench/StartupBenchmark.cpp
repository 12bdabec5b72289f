// From the start of the app to the first frame of the main menu: the data folder, the rules
// scripts' installation, the library's start, the logo and the front end's load. Headless, the
// frames advance a fixed 1/60 s, so the wall time measures the work; the counter "menu_at_s" is the
// game time at which the menu shows, which a window spends in real time (the logo's animation).

#include "app/App.h"
#include "shell/RegisterMenu.h"
#include "shell/ScreenManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void StartToMainMenu(benchmark::State& state)
{
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "kelvor_startup_bench";
    double menuAt = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        app::AppOptions options;
        options.bHeadless = true;
        options.dataDir = data;
        options.frames = 600;
        app::App game(options);
        game.OnFrame = [&game, &menuAt] {
            const shell::ScreenManager* screens = shell::ScreenManager::Instance();
            const shell::RegisterMenu* top = screens ? screens->GetCurrentScreen() : nullptr;
            if (top && top->menuName == game::IScreenManager::SceneNameRefs::MainMenu) {
                menuAt = static_cast<double>(game.GetFramesRun()) * app::App::k_fixedDelta;
                app::App::RequestStop();
            }
        };
        if (game.Run() != 0)
            state.SkipWithError("the app did not run");
    }
    state.counters["menu_at_s"] = menuAt;
    std::filesystem::remove_all(data);
}
BENCHMARK(StartToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

}

BENCHMARK_MAIN();
