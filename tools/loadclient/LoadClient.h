#pragma once

#include "tools/loadclient/LoadRun.h"

#include "protocol/FrameCodec.h"

#include <asio.hpp>
#include <asio/ssl.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace loadclient {

// One online player speaking the protocol over its own TLS connection: it creates its account
// (or finds it made by an earlier run), activates it with the mailed token, logs in, meets its
// partner in a game (the even client of a pair creates and launches it, the odd one joins) and
// then answers each of its decisions with a random option after a think time, timing every move
// from sending to its reply. A pipeliner logs in the same way, then keeps k_PipelineDepth open
// game lists asked for while the players are measured; a resume checker resumes each of its
// running games and stops. All of it runs on the io_context it is given.
class LoadClient : public std::enable_shared_from_this<LoadClient>
{
public:
    enum class ERole
    {
        Player,
        Pipeliner,
        ResumeChecker,
    };

    static constexpr int k_PipelineDepth = 16;

    LoadClient(asio::io_context& io, asio::ssl::context& tls, LoadRun& run, int index, ERole role);

    void Start();
    // Drops the pending answers (which hold the client) and the connection, once the run is over.
    void Stop();

private:
    using Handler = std::function<void(const nlohmann::json& reply)>;

    void Request(const std::string& type, nlohmann::json body, Handler onReply = {});
    void WriteNext();
    void Read();
    void OnBody(const nlohmann::json& body);
    void Fail(const std::string& why);
    // Checks done() every few milliseconds, then runs next.
    void WaitUntil(std::function<bool()> done, std::function<void()> next);
    void Heartbeat();

    // Runs next once this client holds one of the run's account tickets.
    void WithTicket(std::function<void()> next);
    void ReturnTicket();
    void CreateAccount();
    void Activate();
    void LogIn();
    void MeetPartner();
    void PipelineOpenGames();
    void ResumeEveryGame();
    void Resume();
    void OnView(const nlohmann::json& view);
    void MaybeMove();
    void Move();

    LoadRun& m_Run;
    int m_Index { 0 };
    ERole m_Role { ERole::Player };
    std::string m_Email;
    asio::ssl::stream<asio::ip::tcp::socket> m_Stream;
    asio::steady_timer m_Timer;
    asio::steady_timer m_HeartbeatTimer;
    protocol::FrameCodec m_Codec;
    std::array<char, 16384> m_ReadBuffer {};
    std::deque<std::string> m_Outgoing;
    std::map<int64_t, Handler> m_Pending;
    int64_t m_NextRequest { 0 };
    std::mt19937 m_Random;
    bool m_bFailed { false };
    bool m_bHoldsTicket { false };

    int32_t m_GameId { 0 };
    int m_Seat { 0 };
    std::size_t m_OptionCount { 0 };
    // The last view asks this seat to decide.
    bool m_bDecides { false };
    bool m_bMovePending { false };
    bool m_bOver { false };
};

}
