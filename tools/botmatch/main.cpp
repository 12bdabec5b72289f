// botmatch: plays games between players of the rules library through its C entry points and
// reports broken invariants. Games may run in several worker processes (--jobs), because the
// library runs one game at a time per process.

#include "engine/KelvorLib.h"
#include "tools/botmatch/BotGame.h"
#include "tools/botmatch/MatchOptions.h"

#include <fmt/format.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Totals
{
    int m_Finished { 0 };
    int m_Errors { 0 };
    long m_Moves { 0 };
    int m_WinsA { 0 };
};

// Plays this worker's share of the games: game i belongs to worker i % jobs. Each result goes to
// out as one line, "G <finished> <moves> <won by the first level>", errors as "E <text>".
void PlayShare(const botmatch::MatchOptions& options, int worker, FILE* out)
{
    // The library reads its search bound when it starts.
    if (options.m_ThinkMs > 0)
        setenv("KELVOR_AI_THINK_MS", std::to_string(options.m_ThinkMs).c_str(), 1);
    engine::KelvorLib::Initialize(KELVOR_RULES_SCRIPTS, 1);
    for (int game = worker; game < options.m_Games; game += options.m_Jobs)
    {
        botmatch::BotGame bot(options, game);
        const botmatch::BotGame::Result result = bot.Play();
        for (const std::string& error : result.m_Errors)
            fmt::print(out, "E {}\n", error);
        fmt::print(out, "G {} {} {}\n", result.m_bFinished ? 1 : 0, result.m_Moves, result.m_WinnerSeat == 0 ? 1 : 0);
        std::fflush(out);
    }
    engine::KelvorLib::Shutdown();
}

void Collect(FILE* in, Totals& totals)
{
    char line[4096];
    while (std::fgets(line, sizeof line, in) != nullptr)
    {
        int finished = 0;
        long moves = 0;
        int wonByA = 0;
        if (line[0] == 'G' && std::sscanf(line, "G %d %ld %d", &finished, &moves, &wonByA) == 3)
        {
            totals.m_Finished += finished;
            totals.m_Moves += moves;
            totals.m_WinsA += wonByA;
        }
        else if (line[0] == 'E')
        {
            ++totals.m_Errors;
            std::fputs(line + 2, stderr);
        }
    }
}

}

int main(int argc, char** argv)
{
    std::string error;
    const auto options = botmatch::MatchOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options)
    {
        fmt::print(stderr, "{}\n{}\n", error, botmatch::MatchOptions::k_Usage);
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    Totals totals;
    std::vector<pid_t> workers;
    std::vector<FILE*> pipes;
    for (int worker = 0; worker < options->m_Jobs; ++worker)
    {
        int fds[2];
        if (pipe(fds) != 0)
        {
            std::perror("pipe");
            return 1;
        }
        const pid_t pid = fork();
        if (pid < 0)
        {
            std::perror("fork");
            return 1;
        }
        if (pid == 0)
        {
            close(fds[0]);
            FILE* out = fdopen(fds[1], "w");
            PlayShare(*options, worker, out);
            std::fclose(out);
            _exit(0);
        }
        close(fds[1]);
        workers.push_back(pid);
        pipes.push_back(fdopen(fds[0], "r"));
    }
    // Each worker's lines are read to its end; a worker that dies leaves its games unfinished.
    for (FILE* in : pipes)
    {
        Collect(in, totals);
        std::fclose(in);
    }
    for (pid_t pid : workers)
    {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            fmt::print(stderr, "a worker process failed\n");
            ++totals.m_Errors;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    fmt::print("games: {} finished: {} errors: {} moves: {} seconds: {:.1f} wins_a: {}\n", options->m_Games,
               totals.m_Finished, totals.m_Errors, totals.m_Moves, seconds, totals.m_WinsA);
    return totals.m_Errors == 0 && totals.m_Finished == options->m_Games ? 0 : 1;
}
