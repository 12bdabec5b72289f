// botmatch: plays games between players of the rules library through its C entry points and
// reports broken invariants. Games may run in several worker processes (--jobs), because the
// library runs one game at a time per process.

#include "engine/KelvorLib.h"
#include "engine/records/EAdditionalCardFlags.h"
#include "platform/device/InstallLayout.h"
#include "tools/botmatch/BotGame.h"
#include "tools/botmatch/MatchOptions.h"
#include "tools/botmatch/WorkerPool.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

struct Totals
{
    int m_Finished { 0 };
    int m_Errors { 0 };
    long m_Moves { 0 };
    int m_WinsA { 0 };
    std::map<int32_t, long> m_CardEvents;
    std::vector<double> m_Decisions;
    std::vector<double> m_SearchedDecisions;
    std::vector<double> m_UnsearchedDecisions;
    // Of those, the ones whose choice was ready when the thinking first showed (a single answer).
    std::vector<double> m_AtOnceDecisions;
    // The first level's thinking in each game: the sum of its decisions.
    std::vector<double> m_GameThinking;
    double m_LongestCall { 0.0 };
};

// The cards of a game's sets: the base cards, the optional cards with --optional and each
// promotional pack with --promo.
std::vector<int32_t> GameCards(const botmatch::MatchOptions& options)
{
    using engine::records::EAdditionalCardFlags;
    struct CardSet
    {
        EAdditionalCardFlags m_Flag; // none for the base cards, in every game
        int32_t m_First;
        int32_t m_Last;
    };
    static constexpr CardSet k_Sets[] = { { EAdditionalCardFlags::E_ADD_CARDS_NONE, 1, 103 },
                                          { EAdditionalCardFlags::E_ADD_CARDS_OPTIONAL, 104, 110 },
                                          { EAdditionalCardFlags::E_ADD_CARDS_PROMO_PACK_ONE, 121, 124 },
                                          { EAdditionalCardFlags::E_ADD_CARDS_PROMO_PACK_TWO, 125, 128 } };
    std::vector<int32_t> cards;
    for (const CardSet& set : k_Sets)
        if (set.m_Flag == EAdditionalCardFlags::E_ADD_CARDS_NONE
            || (options.CardFlags() & static_cast<uint32_t>(set.m_Flag)) != 0)
            for (int32_t card = set.m_First; card <= set.m_Last; ++card)
                cards.push_back(card);
    return cards;
}

// Plays this worker's share of the games: game i belongs to worker (i - first) % jobs. Each result goes to
// out as one line, "G <finished> <moves> <won by the first level>", errors as "E <text>"; with
// --card-stats the share's event counts follow at its end as "C <card> <count>".
void PlayShare(const botmatch::MatchOptions& options, int worker, FILE* out)
{
    std::map<int32_t, long> cardEvents;
    // The library reads its search bound and budget when it starts.
    if (options.m_ThinkMs > 0)
        setenv("KELVOR_AI_THINK_MS", std::to_string(options.m_ThinkMs).c_str(), 1);
    if (options.m_BudgetS > 0)
        setenv("KELVOR_AI_BUDGET_S", std::to_string(options.m_BudgetS).c_str(), 1);
    const std::string scripts = (platform::device::InstallLayout::ShareFolder("kelvor") / "Lua").string();
    engine::KelvorLib::Initialize(scripts.c_str(), 1);
    for (int game = options.m_FirstGame + worker; game < options.m_FirstGame + options.m_Games;
         game += options.m_Jobs) {
        botmatch::BotGame bot(options, game);
        const botmatch::BotGame::Result result = bot.Play();
        for (const std::string& error : result.m_Errors)
            fmt::print(out, "E {}\n", error);
        fmt::print(out, "G {} {} {}\n", result.m_bFinished ? 1 : 0, result.m_Moves, result.m_WinnerSeat == 0 ? 1 : 0);
        double thinking = 0.0;
        for (const botmatch::BotGame::Result::Decision& decision : result.m_Decisions) {
            fmt::print(out, "T {:.6f} {} {}\n", decision.m_Seconds, decision.m_bSearched ? 1 : 0,
                       decision.m_bAtOnce ? 1 : 0);
            thinking += decision.m_Seconds;
        }
        if (options.m_bTiming)
            fmt::print(out, "U {:.6f}\nP {:.6f}\n", result.m_LongestCall, thinking);
        std::fflush(out);
        for (const auto& [card, count] : result.m_CardEvents)
            cardEvents[card] += count;
    }
    for (const auto& [card, count] : cardEvents)
        fmt::print(out, "C {} {}\n", card, count);
    engine::KelvorLib::Shutdown();
}

void Collect(FILE* in, Totals& totals)
{
    char line[4096];
    while (std::fgets(line, sizeof line, in) != nullptr) {
        int finished = 0;
        long moves = 0;
        int wonByA = 0;
        int32_t card = 0;
        long count = 0;
        double seconds = 0.0;
        int searched = 0;
        int atOnce = 0;
        if (line[0] == 'C' && std::sscanf(line, "C %d %ld", &card, &count) == 2)
            totals.m_CardEvents[card] += count;
        else if (line[0] == 'T' && std::sscanf(line, "T %lf %d %d", &seconds, &searched, &atOnce) == 3) {
            totals.m_Decisions.push_back(seconds);
            (searched != 0 ? totals.m_SearchedDecisions : totals.m_UnsearchedDecisions).push_back(seconds);
            if (atOnce != 0)
                totals.m_AtOnceDecisions.push_back(seconds);
        } else if (line[0] == 'P' && std::sscanf(line, "P %lf", &seconds) == 1)
            totals.m_GameThinking.push_back(seconds);
        else if (line[0] == 'U' && std::sscanf(line, "U %lf", &seconds) == 1)
            totals.m_LongestCall = std::max(totals.m_LongestCall, seconds);
        else if (line[0] == 'G' && std::sscanf(line, "G %d %ld %d", &finished, &moves, &wonByA) == 3) {
            totals.m_Finished += finished;
            totals.m_Moves += moves;
            totals.m_WinsA += wonByA;
        } else if (line[0] == 'E') {
            ++totals.m_Errors;
            std::fputs(line + 2, stderr);
        }
    }
}

// "<count> <what>, median <s> s, max <s> s" over the durations.
std::string Figures(std::vector<double> seconds, const char* what = "decisions")
{
    if (seconds.empty())
        return fmt::format("0 {}", what);
    std::sort(seconds.begin(), seconds.end());
    return fmt::format("{} {}, median {:.6f} s, max {:.6f} s", seconds.size(), what, seconds[seconds.size() / 2],
                       seconds.back());
}

// One line per card of the game with the number of times its event occurred, then the cards
// whose event never did.
void PrintCardStats(const Totals& totals, const std::vector<int32_t>& cards)
{
    std::string never;
    for (int32_t card : cards) {
        const auto found = totals.m_CardEvents.find(card);
        const long count = found == totals.m_CardEvents.end() ? 0 : found->second;
        fmt::print("card {}: {}\n", card, count);
        if (count == 0)
            never += fmt::format(" {}", card);
    }
    fmt::print("never played as an event:{}\n", never.empty() ? " none" : never);
}

}

int main(int argc, char** argv)
{
    std::string error;
    const auto options = botmatch::MatchOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        fmt::print(stderr, "{}\n{}\n", error, botmatch::MatchOptions::k_Usage);
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    Totals totals;
    const int failed = botmatch::RunWorkers(
        options->m_Jobs, [&](int worker, FILE* out) { PlayShare(*options, worker, out); },
        [&](FILE* in) { Collect(in, totals); });
    if (failed < 0)
        return 1;
    totals.m_Errors += failed;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    fmt::print("games: {} finished: {} errors: {} moves: {} seconds: {:.1f} wins_a: {}\n", options->m_Games,
               totals.m_Finished, totals.m_Errors, totals.m_Moves, seconds, totals.m_WinsA);
    if (options->m_bTiming)
        fmt::print("timing of the first level: all {}; searched {}; without search {}; of them answered at once {}; "
                   "thinking per game: {}; longest UpdateGame call {:.2f} ms\n",
                   Figures(totals.m_Decisions), Figures(totals.m_SearchedDecisions),
                   Figures(totals.m_UnsearchedDecisions), Figures(totals.m_AtOnceDecisions),
                   Figures(totals.m_GameThinking, "games"), totals.m_LongestCall * 1000.0);
    if (options->m_bCardStats)
        PrintCardStats(totals, GameCards(*options));
    return totals.m_Errors == 0 && totals.m_Finished == options->m_Games ? 0 : 1;
}
