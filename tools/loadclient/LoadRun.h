#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace loadclient {

// What a run is told on its command line.
struct LoadOptions
{
    std::string m_Host { "127.0.0.1" };
    uint16_t m_Port { 0 };
    std::filesystem::path m_Trust;
    // The server's outbox, where the activation mails of new accounts arrive.
    std::filesystem::path m_Outbox;
    int m_Clients { 10 };
    int m_Threads { 4 };
    // Mean pause before a player answers, as a person would take; 0 answers at once.
    int m_ThinkMs { 500 };
    // How long the moves are measured once every player is in a game.
    int m_Seconds { 30 };
    uint32_t m_Seed { 1 };
    // The players are load<N>@loadclient.test from this N on, so runs can use fresh accounts.
    int m_FirstIndex { 0 };
    // Beside the players while they are measured: connections that pipeline the open game list
    // as fast as the server answers, and connections that send one byte of a frame at a time.
    int m_Pipeliners { 0 };
    int m_SlowConnections { 0 };
    // Every acknowledged move as "game seat" lines, for checking that none is lost after a kill.
    std::filesystem::path m_AckLog;
    // Instead of playing: logs every player in and resumes each of its running games.
    bool m_bResumeAll { false };
};

// The most the side modes may open: they are for loopback tests, not for flooding a host.
inline constexpr int k_MaxPipeliners = 64;
inline constexpr int k_MaxSlowConnections = 2000;

// The state the clients of one run share: the phase barriers, the activation tokens, the games
// that pairs of clients meet in, and the measured round trips. Clients run on several threads;
// everything here is atomic or behind the mutex.
class LoadRun
{
public:
    using Clock = std::chrono::steady_clock;

    explicit LoadRun(const LoadOptions& options);

    const LoadOptions& Options() const { return m_Options; }
    // Players and pipeliners, each with an account to make and log in.
    int Accounts() const { return m_Options.m_Clients + m_Options.m_Pipeliners; }

    std::atomic<int> m_Created { 0 };
    std::atomic<int> m_LoggedIn { 0 };
    std::atomic<int> m_Launched { 0 };
    std::atomic<int> m_Failed { 0 };
    std::atomic<bool> m_bTokensReady { false };
    // Account requests in flight: each costs the server a password hash on its one thread, so
    // only a few go at once and the rest of the connections stay answered.
    std::atomic<int> m_AccountTickets { 4 };
    std::atomic<bool> m_bMeasuring { false };
    std::atomic<bool> m_bStopped { false };
    // Per pair: the host's game id once created, then set negative once the guest has joined.
    std::vector<std::atomic<int32_t>> m_Games;
    std::vector<std::atomic<bool>> m_Launches;

    // Reads the activation tokens of every mail in the outbox, once all accounts are asked for.
    void ReadTokens();
    std::string TokenFor(const std::string& email) const;

    void AddRoundTrip(std::chrono::microseconds rtt);
    void AddAck(int32_t game, int seat);
    void AddListed() { ++m_Listed; }
    void AddSlowDrop(std::chrono::milliseconds held);
    void AddResume(bool ok) { ++(ok ? m_Resumed : m_ResumeFailed); }
    std::atomic<int> m_Checked { 0 };
    int ResumeFailures() const { return m_ResumeFailed; }
    void AddRefusal() { ++m_Refused; }
    void AddFinishedGame() { ++m_FinishedGames; }
    // The summary line of the run.
    std::string Report(std::chrono::duration<double> measured) const;

private:
    LoadOptions m_Options;
    std::map<std::string, std::string> m_Tokens;
    mutable std::mutex m_Mutex;
    std::vector<int64_t> m_RoundTrips;
    std::atomic<int> m_Refused { 0 };
    std::atomic<int> m_FinishedGames { 0 };
    std::atomic<int> m_Listed { 0 };
    std::atomic<int> m_Resumed { 0 };
    std::atomic<int> m_ResumeFailed { 0 };
    std::ofstream m_Acks;
    std::vector<int64_t> m_SlowHeldMs;
};

}
