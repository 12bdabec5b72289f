// The rules engine's figures: whole random games per second on one core (both seats pick
// uniformly at random among the options offered, the engine's events on as the library runs
// it), the easy opponent's decision measured in copies of the game state, and the time the
// medium and hard levels take for a decision with a single answer.

#include "kelvorlib/ai/EasyOpponent.h"
#include "kelvorlib/ai/HardOpponent.h"
#include "kelvorlib/data/ScriptLoader.h"
#include "kelvorlib/rules/Engine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace kelvorlib;

const rules::RulesDatabase& Database()
{
    static const data::ScriptLoader::Result s_Loaded = data::ScriptLoader::Load(KELVOR_SOURCE_DIR "/kelvorlib/scripts");
    if (!s_Loaded.Ok()) {
        std::fprintf(stderr, "rules scripts: %s\n", s_Loaded.Error.c_str());
        std::exit(1);
    }
    return *s_Loaded.Database;
}

// One game from its set-up to its end; the number of answers it took.
int PlayRandomGame(uint64_t seed)
{
    rules::Engine engine(Database());
    rules::GameSetup setup;
    setup.m_Seed = seed;
    engine.Start(setup);
    rules::Random chooser(seed ^ 0x9E3779B97F4A7C15ull);
    int selections = 0;
    std::vector<rules::GameEvent> events;
    while (const rules::Decision* decision = engine.Pending()) {
        engine.Select(static_cast<int>(chooser.Below(static_cast<uint32_t>(decision->m_Options.size()))));
        engine.TakeEvents(events);
        benchmark::DoNotOptimize(events.data());
        ++selections;
    }
    return selections;
}

void RandomGames(benchmark::State& state)
{
    uint64_t seed = 1;
    int64_t selections = 0;
    for (auto _ : state)
        selections += PlayRandomGame(seed++);
    state.SetItemsProcessed(state.iterations());
    state.counters["games_per_second"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["answers_per_game"] = static_cast<double>(selections) / static_cast<double>(state.iterations());
}
BENCHMARK(RandomGames)->Unit(benchmark::kMillisecond);

// Positions the easy opponent meets: every fifth decision of a few games it plays on both sides.
const std::vector<rules::Engine>& SampledPositions()
{
    static const std::vector<rules::Engine> s_Positions = [] {
        std::vector<rules::Engine> positions;
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            rules::Engine engine(Database());
            rules::GameSetup setup;
            setup.m_Seed = seed;
            engine.Start(setup);
            engine.SetEventsEnabled(false);
            for (int i = 0; engine.Pending() != nullptr; ++i) {
                if (i % 5 == 0)
                    positions.push_back(engine);
                const ai::EasyOpponent::Choice choice = ai::EasyOpponent::Choose(engine);
                engine.Select(choice.m_Position, choice.m_Data);
            }
        }
        return positions;
    }();
    return s_Positions;
}

// Mean time of one copy of the game state over the sampled positions.
double CopySeconds()
{
    const std::vector<rules::Engine>& positions = SampledPositions();
    constexpr int k_Rounds = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < k_Rounds; ++round)
        for (const rules::Engine& position : positions) {
            rules::GameState copy = position.State();
            benchmark::DoNotOptimize(copy);
        }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / (k_Rounds * static_cast<double>(positions.size()));
}

void GameStateCopy(benchmark::State& state)
{
    const std::vector<rules::Engine>& positions = SampledPositions();
    size_t next = 0;
    for (auto _ : state) {
        rules::GameState copy = positions[next].State();
        benchmark::DoNotOptimize(copy);
        next = (next + 1) % positions.size();
    }
}
BENCHMARK(GameStateCopy);

void EasyDecision(benchmark::State& state)
{
    const std::vector<rules::Engine>& positions = SampledPositions();
    const double copySeconds = CopySeconds();
    size_t next = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ai::EasyOpponent::Choose(positions[next]));
        next = (next + 1) % positions.size();
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double decisionSeconds = spent.count() / static_cast<double>(state.iterations());
    state.counters["positions"] = static_cast<double>(positions.size());
    state.counters["state_copies"] = decisionSeconds / copySeconds;
}
BENCHMARK(EasyDecision);

// A decision with a single answer as the medium and hard levels take it: no search, only the
// answer (the sampled positions' decisions that need none).
void UnsearchedDecision(benchmark::State& state)
{
    std::vector<const rules::Engine*> unsearched;
    for (const rules::Engine& position : SampledPositions())
        if (!ai::HardOpponent::NeedsSearch(position))
            unsearched.push_back(&position);
    if (unsearched.empty()) {
        state.SkipWithError("no position without a search");
        return;
    }
    const ai::HardOpponent::Settings settings = ai::HardOpponent::ForLevel(true, 1, 2000, 1);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ai::HardOpponent::Choose(*unsearched[next], settings));
        next = (next + 1) % unsearched.size();
    }
    state.counters["positions"] = static_cast<double>(unsearched.size());
}
BENCHMARK(UnsearchedDecision)->Unit(benchmark::kMicrosecond);

// The hard level's search with a playout bound, over the sampled positions that need one: the
// playouts a second it stands on.
void HardPlayouts(benchmark::State& state)
{
    std::vector<const rules::Engine*> searched;
    for (const rules::Engine& position : SampledPositions())
        if (ai::HardOpponent::NeedsSearch(position) && !ai::HardOpponent::Immediate(position, {}))
            searched.push_back(&position);
    if (searched.empty()) {
        state.SkipWithError("no position with a search");
        return;
    }
    constexpr int k_Playouts = 60;
    ai::HardOpponent::Settings settings = ai::HardOpponent::ForLevel(true, 1, 60'000, 1);
    settings.m_MaxPlayouts = k_Playouts;
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ai::HardOpponent::Choose(*searched[next], settings));
        next = (next + 1) % searched.size();
    }
    state.counters["positions"] = static_cast<double>(searched.size());
    state.counters["playouts_per_second"]
        = benchmark::Counter(static_cast<double>(state.iterations()) * k_Playouts, benchmark::Counter::kIsRate);
}
BENCHMARK(HardPlayouts)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
