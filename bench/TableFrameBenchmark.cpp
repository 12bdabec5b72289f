// Frames of the full game table: the game scene and the map scene on a local game in the build's
// libKelvorLib.so, waiting for the local player's first card of the first action round, stepped
// and rendered as the window renders them (software renderer, painting only what changed). Each
// run measures, side by side under the same load: a frame in which nothing changed, a frame in
// which one country's influence changes, and full repaints (as a map pan makes them) at 1920 x 1080,
// 2560 x 1440 and 3840 x 2160, without band threads and with the app's default; and a full repaint
// with the coup popup open over the table.

#include "app/LocalGame.h"
#include "board/Country.h"
#include "cards/CardArtSet.h"
#include "cards/KelvorCardDefinitions.h"
#include "engine/KelvorLib.h"
#include "engine/records/SelectionHint.h"
#include "game/GameOptions.h"
#include "game/GameWorld.h"
#include "game/IActionPopup_Coup.h"
#include "game/KelvorDrovik.h"
#include "game/PopupManager.h"
#include "motion/AnimationManager.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "scenes/KelvorDrovikScene.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>

namespace {

using namespace platform;
using engine::records::SelectionHint;

constexpr int k_setUpFrameLimit = 20000;
constexpr int32_t k_FirstCountry = 3;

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
    game::PopupManager* popups = table.GetPopupManager();
    auto* coup = popups ? popups->GetPopupAs<game::IActionPopup_Coup>(game::EPopups::COUP) : nullptr;
    if (!coup)
        return;
    coup->UpdateDisplay(table.GetLocalPlayerIndex(), k_FirstCountry, 0);
    popups->SetPopup(game::EPopups::COUP);
}

// One table for every benchmark of the run: the game and its scenes, brought to the first card.
class TableSession
{
public:
    bool Open()
    {
        if (!m_Game.Start(KELVOR_SOURCE_DIR "/kelvorlib/scripts", 1, 17))
            return false;
        m_Preferences.SetInt("Option_AnimSpeeds", 2);
        // Announcements off: each would hold the set-up until its Continue is pressed.
        m_Preferences.SetInt("Option_Announcements", 2);
        cards::KelvorCardDefinitions::CreateDefinitions();
        cards::CardArtSet::RegisterArtSets(m_Templates);
        ui::Canvas::SetScreenSize({ 1920, 1080 });
        scenes::KelvorDrovikScene::Register(
            m_World.GetSceneManager(),
            { std::filesystem::path(KELVOR_SOURCE_DIR) / "assets", &m_Preferences, &m_Templates });
        m_World.GetSceneManager().LoadScene(scenes::KelvorDrovikScene::k_name);
        m_Loop.OnRender = [this] { ui::Canvas::UpdateAllLayouts(m_World); };
        m_Loop.Step(1.0 / 60);
        m_Table = m_World.Find(game::KelvorDrovik::k_ScenePath)->GetComponent<game::KelvorDrovik>();
        return ReachFirstCard(m_Loop, *m_Table);
    }
    ~TableSession() { game::GameOptions::Reset(); }

    // Renders every frame from now on through backend, fitted to its size.
    void RenderThrough(render::OffscreenBackend& backend)
    {
        m_Renderer = std::make_unique<render::FrameRenderer>(backend);
        m_Loop.OnRender = [this] { m_Renderer->Render(m_World); };
        ui::Canvas::SetScreenSize({ static_cast<float>(backend.GetWidth()), static_cast<float>(backend.GetHeight()) });
        // The map refits to the size, then the table is at rest again.
        for (int frame = 0; frame < 3; ++frame)
            m_Loop.Step(1.0 / 60);
    }
    void Step() { m_Loop.Step(1.0 / 60); }
    game::KelvorDrovik& GetTable() { return *m_Table; }

private:
    app::LocalGame m_Game;
    store::PreferenceStore m_Preferences { std::filesystem::path("/nonexistent/kelvor-bench/preferences.json") };
    cards::CardArtSet::TemplateRegistry m_Templates;
    scene::World m_World;
    scene::FrameLoop m_Loop { m_World };
    game::KelvorDrovik* m_Table { nullptr };
    std::unique_ptr<render::FrameRenderer> m_Renderer;
};

std::unique_ptr<TableSession> g_session;

TableSession* Session(benchmark::State& state)
{
    static bool bOpened = false;
    if (!g_session) {
        g_session = std::make_unique<TableSession>();
        bOpened = g_session->Open();
    }
    if (!bOpened) {
        state.SkipWithError("no game in libKelvorLib.so, or it never asked the local player for a card");
        return nullptr;
    }
    return g_session.get();
}

// Nothing changes: the frame loop steps, the renderer finds nothing new.
void BM_TableIdleFrame(benchmark::State& state)
{
    TableSession* session = Session(state);
    if (!session)
        return;
    render::OffscreenBackend backend(1920, 1080);
    session->RenderThrough(backend);
    for (auto _ : state)
        session->Step();
}

// One country's USSR influence goes up and down: its marker is painted again, nothing else.
void BM_TableMarkerFrame(benchmark::State& state)
{
    TableSession* session = Session(state);
    if (!session)
        return;
    render::OffscreenBackend backend(1920, 1080);
    session->RenderThrough(backend);
    board::Country* country = session->GetTable().GetGameWorld()->GetCountry(k_FirstCountry);
    const int32_t ussr = country->USSRInfluence();
    const int32_t us = country->USInfluence();
    int64_t painted = 0;
    bool bRaised = false;
    for (auto _ : state) {
        bRaised = !bRaised;
        country->SetInfluence(ussr + (bRaised ? 1 : 0), us);
        session->Step();
        painted += backend.GetPainter().GetPainted().Area();
    }
    country->SetInfluence(ussr, us);
    session->Step();
    state.counters["pixels"] = benchmark::Counter(static_cast<double>(painted), benchmark::Counter::kAvgIterations);
}

double ProcessSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Beside the wall time: the processor time of all threads per frame, what the frame costs a
// machine that has the cores to spare (the wall time on a loaded machine waits for them).
void RepaintWhole(benchmark::State& state, TableSession& session, render::OffscreenBackend& backend)
{
    const double start = ProcessSeconds();
    for (auto _ : state) {
        backend.PaintNextFrameWhole();
        session.Step();
    }
    state.counters["all_threads_ms"]
        = benchmark::Counter((ProcessSeconds() - start) * 1000, benchmark::Counter::kAvgIterations);
}

// Every pixel painted again, as after a map pan; the arguments are the size and the band threads.
void BM_TableFullRepaint(benchmark::State& state)
{
    if (TableSession* session = Session(state)) {
        render::OffscreenBackend backend(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                         static_cast<int>(state.range(2)));
        session->RenderThrough(backend);
        RepaintWhole(state, *session, backend);
    }
}

void BM_TableFullRepaintWithPopup(benchmark::State& state)
{
    if (TableSession* session = Session(state)) {
        render::OffscreenBackend backend(1920, 1080);
        session->RenderThrough(backend);
        // Left open: this one runs last.
        OpenCoupPopup(session->GetTable());
        RepaintWhole(state, *session, backend);
    }
}

const int k_threads = render::SoftwarePainter::DefaultBandThreads();

BENCHMARK(BM_TableIdleFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TableMarkerFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TableFullRepaint)
    ->Args({ 1920, 1080, 0 })
    ->Args({ 1920, 1080, k_threads })
    ->Args({ 2560, 1440, k_threads })
    ->Args({ 3840, 2160, 0 })
    ->Args({ 3840, 2160, k_threads })
    ->ArgNames({ "width", "height", "threads" })
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TableFullRepaintWithPopup)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Before the library's statics go.
    g_session.reset();
    return 0;
}
