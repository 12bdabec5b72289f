// tablebot: plays whole games at the real game table, headless, as a player would, and reports
// where the table disagrees with the library or offers no way to make a choice. Games may run in
// several worker processes (--jobs), because the library runs one game at a time per process.

#include "engine/KelvorLib.h"
#include "tools/botmatch/WorkerPool.h"
#include "tools/tablebot/TableBotOptions.h"
#include "tools/tablebot/TableGame.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

struct Totals
{
    int m_Finished { 0 };
    int m_Errors { 0 };
    int m_Stalls { 0 };
    std::set<std::string> m_PopupKinds;
};

// Plays this worker's share of the games: game i belongs to worker i % jobs. Each game's lines go
// to out: errors as "E <text>", a stall as "S <text>", each popup kind as "P <kind>", why an
// unfinished game ended as "U <text>", then "G <finished> <steps>".
void PlayShare(const tablebot::TableBotOptions& options, int worker, FILE* out)
{
    // The library reads its search bound when it starts.
    if (options.m_Match.m_ThinkMs > 0)
        setenv("KELVOR_AI_THINK_MS", std::to_string(options.m_Match.m_ThinkMs).c_str(), 1);
    engine::KelvorLib::Initialize(KELVOR_RULES_SCRIPTS, 1);
    std::set<std::string> snapshotted;
    for (int game = worker; game < options.m_Match.m_Games; game += options.m_Match.m_Jobs) {
        tablebot::TableGame::Result result;
        {
            tablebot::TableGame table(options, game, snapshotted);
            result = table.Play();
        }
        for (const std::string& error : result.m_Errors)
            fmt::print(out, "E {}\n", error);
        if (result.m_bStalled)
            fmt::print(out, "S {}\n", result.m_Stall);
        for (const std::string& kind : result.m_PopupKinds)
            fmt::print(out, "P {}\n", kind);
        if (!result.m_bFinished)
            fmt::print(out, "U {}\n", result.m_Unfinished);
        fmt::print(out, "G {} {}\n", result.m_bFinished ? 1 : 0, result.m_Steps);
        std::fflush(out);
    }
    engine::KelvorLib::Shutdown();
}

void Collect(FILE* in, Totals& totals)
{
    char line[8192];
    while (std::fgets(line, sizeof line, in) != nullptr) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        int finished = 0;
        int steps = 0;
        if (text.starts_with("E ")) {
            ++totals.m_Errors;
            fmt::print(stderr, "error: {}\n", text.substr(2));
        } else if (text.starts_with("S ")) {
            ++totals.m_Stalls;
            fmt::print(stderr, "stall: {}\n", text.substr(2));
        } else if (text.starts_with("U "))
            fmt::print(stderr, "unfinished: {}\n", text.substr(2));
        else if (text.starts_with("P "))
            totals.m_PopupKinds.insert(text.substr(2));
        else if (std::sscanf(text.c_str(), "G %d %d", &finished, &steps) == 2)
            totals.m_Finished += finished;
    }
}

}

int main(int argc, char** argv)
{
    std::string error;
    const auto options = tablebot::TableBotOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        fmt::print(stderr, "{}\n{}\n", error, tablebot::TableBotOptions::k_Usage);
        return 2;
    }
    Totals totals;
    const int failed = botmatch::RunWorkers(
        options->m_Match.m_Jobs, [&](int worker, FILE* out) { PlayShare(*options, worker, out); },
        [&](FILE* in) { Collect(in, totals); });
    if (failed < 0)
        return 1;
    totals.m_Errors += failed;
    std::string kinds;
    for (const std::string& kind : totals.m_PopupKinds)
        kinds += " " + kind;
    fmt::print(stderr, "popup kinds:{}\n", kinds.empty() ? " none" : kinds);
    fmt::print("games: {} finished: {} errors: {} stalls: {} popups: {}\n", options->m_Match.m_Games, totals.m_Finished,
               totals.m_Errors, totals.m_Stalls, totals.m_PopupKinds.size());
    return totals.m_Errors == 0 && totals.m_Stalls == 0 && totals.m_Finished == options->m_Match.m_Games ? 0 : 1;
}
