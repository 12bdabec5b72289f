// One frame of the full game table: the game scene and the map scene on a local game in the
// build's libKelvorLib.so, waiting for the local player's first card of the first action round,
// updated, laid out and painted by the software renderer at 1920 x 1080; and the same frame with the
// coup popup open over it.

#include "app/LocalGame.h"
#include "cards/CardArtSet.h"
#include "cards/KelvorCardDefinitions.h"
#include "engine/KelvorLib.h"
#include "engine/records/SelectionHint.h"
#include "game/GameOptions.h"
#include "game/IActionPopup_Coup.h"
#include "game/KelvorDrovik.h"
#include "game/PopupManager.h"
#include "motion/AnimationManager.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/render/TextRunCache.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "scenes/KelvorDrovikScene.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace platform;
using engine::records::SelectionHint;

constexpr int k_width = 1920;
constexpr int k_height = 1080;
constexpr int k_setUpFrameLimit = 20000;

bool OffersACard()
{
    for (const auto& option : game::GameOptions::Options())
        if (option.selectionHint == SelectionHint::PLAY_EVENT_CARD)
            return true;
    return false;
}

// Plays set-up and headline with the first choice offered, committing at once, until the local
// player is asked for a card and nothing moves any more.
bool ReachFirstCard(scene::FrameLoop& loop, game::KelvorDrovik& table)
{
    const auto* flights = static_cast<const motion::AnimationManager*>(table.m_AnimationManager.Get());
    for (int frame = 0; frame < k_setUpFrameLimit; ++frame) {
        loop.Step(1.0 / 60);
        if (scene::SceneObject* commit = table.m_ActionConfirmButton_Commit.Get(); commit && commit->IsActiveSelf()) {
            engine::KelvorLib::CommitTemporaryMoveBuffer();
            commit->SetActive(false);
        }
        const bool bIdle = table.GetEventsRemainingToProcess() == 0 && flights->GetRunningCount() == 0
            && flights->GetQueuedCount() == 0;
        if (OffersACard() && table.GetGameWorld()->m_ActionRound >= 1 && bIdle)
            return true;
        if (bIdle && game::GameOptions::OptionCount() > 0)
            game::GameOptions::SelectOption(0);
    }
    return false;
}

// The coup popup's preview over the table, on the first country of the map.
void OpenCoupPopup(game::KelvorDrovik& table)
{
    constexpr int32_t k_FirstCountry = 3;
    game::PopupManager* popups = table.GetPopupManager();
    auto* coup = popups ? popups->GetPopupAs<game::IActionPopup_Coup>(game::EPopups::COUP) : nullptr;
    if (!coup)
        return;
    coup->UpdateDisplay(table.GetLocalPlayerIndex(), k_FirstCountry, 0);
    popups->SetPopup(game::EPopups::COUP);
}

void TableFrame(benchmark::State& state, bool bPopup)
{
    app::LocalGame game;
    if (!game.Start(KELVOR_SOURCE_DIR "/kelvorlib/scripts", 1, 17)) {
        state.SkipWithError("no game in libKelvorLib.so");
        return;
    }
    store::PreferenceStore preferences { std::filesystem::path("/nonexistent/kelvor-bench/preferences.json") };
    preferences.SetInt("Option_AnimSpeeds", 2);
    cards::CardArtSet::TemplateRegistry templates;
    cards::KelvorCardDefinitions::CreateDefinitions();
    cards::CardArtSet::RegisterArtSets(templates);
    ui::Canvas::SetScreenSize({ k_width, k_height });

    scene::World world;
    scenes::KelvorDrovikScene::Register(
        world.GetSceneManager(), { std::filesystem::path(KELVOR_SOURCE_DIR) / "assets", &preferences, &templates });
    world.GetSceneManager().LoadScene(scenes::KelvorDrovikScene::k_name);
    scene::FrameLoop loop(world);
    render::TextRunCache text;
    render::SoftwarePainter painter(text, static_cast<int>(state.range(0)));
    bool bPaint = false;
    loop.OnRender = [&] {
        if (!bPaint) {
            ui::Canvas::UpdateAllLayouts(world);
            return;
        }
        painter.BeginFrame(k_width, k_height);
        ui::Canvas::PaintAll(world, painter, { k_width, k_height });
        painter.EndFrame();
        benchmark::DoNotOptimize(painter.GetFramebuffer().Data());
    };
    loop.Step(1.0 / 60);
    auto* table = world.Find(game::KelvorDrovik::k_ScenePath)->GetComponent<game::KelvorDrovik>();
    if (!ReachFirstCard(loop, *table)) {
        state.SkipWithError("the game never asked the local player for a card");
        return;
    }
    if (bPopup)
        OpenCoupPopup(*table);
    bPaint = true;
    loop.Step(1.0 / 60);
    for (auto _ : state)
        loop.Step(1.0 / 60);
    game::GameOptions::Reset();
}

void BM_TableFrame(benchmark::State& state)
{
    TableFrame(state, false);
}

void BM_TableFrameWithPopup(benchmark::State& state)
{
    TableFrame(state, true);
}

// The argument is the number of band threads besides the main one: none, and the app's default.
BENCHMARK(BM_TableFrameWithPopup)
    ->Arg(0)
    ->Arg(render::SoftwarePainter::DefaultBandThreads())
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TableFrame)
    ->Arg(0)
    ->Arg(render::SoftwarePainter::DefaultBandThreads())
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}

BENCHMARK_MAIN();
