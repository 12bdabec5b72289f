// The open game list the lobby asks for, with the full 128 games of other players listed: it runs
// on the server's one event loop, so it must stay well under a millisecond.

#include "server/ServerCore.h"

#include "protocol/MessageTypes.h"

#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

namespace {

// Listing needs no rules; a game being played is never asked for here.
class NoRules : public server::GameHostFactory
{
public:
    std::unique_ptr<server::GameHost> Create(const engine::records::GameParameters&,
                                             const std::array<server::GameHost::Player, 2>&, uint32_t) override
    {
        return nullptr;
    }
};

void BM_OpenGamesOf128(benchmark::State& state)
{
    const auto dir = std::filesystem::temp_directory_path() / ("kelvor-list-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        server::Storage storage((dir / "server.db").string());
        server::Outbox outbox(dir / "outbox");
        NoRules rules;
        server::ServerCore core(storage, outbox, rules, {}, [] { return int64_t { 1'800'000'000'000 }; });
        std::size_t replyBytes = 0;
        core.Connections().OnSend = [&](uint64_t, const nlohmann::json& body) { replyBytes += body.dump().size(); };
        for (int i = 0; i < 130; ++i) {
            server::Storage::User user;
            user.m_Email = "u" + std::to_string(i) + "@bench.test";
            user.m_Name = "u" + std::to_string(i);
            user.m_PasswordHash = "x";
            const int32_t id = storage.CreateUser(user);
            server::Storage::Stats stats;
            stats.m_Rating = 1400.0 + i;
            storage.PutStats(id, server::Storage::EGameKind::Standard, stats);
            server::Storage::Game game;
            game.m_Players = { id, 0 };
            game.m_Seconds = 86400;
            storage.InsertGame(game);
        }
        core.Connect(1, "127.0.0.1");
        core.Receive(1, { { "type", "hello" }, { "id", 0 }, { "version", protocol::k_ProtocolVersion } });
        core.Connections().SetUser(1, 130);
        int64_t id = 1;
        for (auto _ : state)
            core.Receive(1, { { "type", "open_games" }, { "id", ++id } });
        state.counters["reply_bytes"] = static_cast<double>(replyBytes) / static_cast<double>(state.iterations());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenGamesOf128)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
