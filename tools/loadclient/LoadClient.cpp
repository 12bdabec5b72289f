/*
 * Plays one client of a load run as a chain of asynchronous steps over TLS, in which each step
 * starts the next from its reply handler. Request numbers a message, stores its handler under that
 * number and queues the frame; Read decodes what arrives and OnBody hands a reply to the handler
 * waiting for it, or a pushed game update to OnView. Clients meet only through the shared LoadRun,
 * whose counters and flags they poll with WaitUntil. Polling and the think pause share m_Timer, so
 * arming one cancels the other. Fail ends the chain for one client and counts it, so the others
 * can go on.
 */
#include "tools/loadclient/LoadClient.h"

#include "protocol/Base64.h"
#include "protocol/MessageSchema.h"
#include "protocol/MessageTypes.h"
#include "protocol/RecordText.h"

#include "engine/records/ShortSaveStruct.h"

#include <iostream>

namespace loadclient {

namespace {

// One password for all accounts lets a later run log in to the accounts an earlier run made.
constexpr const char* k_Password = "load test password";
constexpr auto k_PollInterval = std::chrono::milliseconds(10);
// OnView divides the decoded size of a view's options by this to count them: 192 bytes make 3
// options.
constexpr std::size_t k_OptionSize = 64;
// E_NETWORK_ACCOUNT_CREATION_PENDING, and E_NETWORK_DUPLICATE_EMAIL for an account an earlier run made.
constexpr int k_CreationPending = 9;
constexpr int k_DuplicateEmail = 2;
constexpr int k_NotActivated = 6;

// Only pipeliners ignore firstIndex. With firstIndex 100, player 3 is "load103" and pipeliner 3 is
// "pipe3". A resume checker gets the player name, which is how it finds the games of an earlier
// run with the same first index.
std::string AccountName(int index, LoadClient::ERole role, int firstIndex)
{
    return role == LoadClient::ERole::Pipeliner ? "pipe" + std::to_string(index)
                                                : "load" + std::to_string(firstIndex + index);
}

}

// The seed mixes the run's seed with the index, so clients of one run draw different sequences and
// a repeated run gives each client the same one: seed 1 and index 2 give 7921.
LoadClient::LoadClient(asio::io_context& io, asio::ssl::context& tls, LoadRun& run, int index, ERole role)
    : m_Run(run)
    , m_Index(index)
    , m_Role(role)
    , m_Email(AccountName(index, role, run.Options().m_FirstIndex) + "@loadclient.test")
    , m_Stream(io, tls)
    , m_Timer(io)
    , m_HeartbeatTimer(io)
    , m_Random(run.Options().m_Seed * 7919u + static_cast<uint32_t>(index))
{ }

// The object must already be owned by a shared_ptr, since shared_from_this throws otherwise. The
// handlers' copies of that pointer then keep the client alive while an operation is under way.
void LoadClient::Start()
{
    m_Stream.set_verify_mode(asio::ssl::verify_peer);
    // The handshake runs this check against the server's certificate, so it has to be set before
    // connecting.
    m_Stream.set_verify_callback(asio::ssl::host_name_verification(m_Run.Options().m_Host));
    // make_address takes a literal address and throws on a host name; nothing is looked up in DNS.
    const asio::ip::tcp::endpoint server(asio::ip::make_address(m_Run.Options().m_Host), m_Run.Options().m_Port);
    m_Stream.lowest_layer().async_connect(server, [self = shared_from_this()](const asio::error_code& error) {
        if (error)
            return self->Fail("connect: " + error.message());
        // Moves are small frames; without this, Nagle's algorithm could hold them back and the
        // delay would show up in the measured round trips.
        self->m_Stream.lowest_layer().set_option(asio::ip::tcp::no_delay(true));
        self->m_Stream.async_handshake(asio::ssl::stream_base::client, [self](const asio::error_code& handshake) {
            if (handshake)
                return self->Fail("handshake: " + handshake.message());
            // Reading and the heartbeat each start once here and then renew themselves, so neither
            // may be started a second time.
            self->Read();
            self->Heartbeat();
            self->Request(std::string(protocol::msg::k_Hello), { { "version", protocol::k_ProtocolVersion } },
                          [self](const nlohmann::json& reply) {
                              if (reply["code"] != 0)
                                  return self->Fail("version refused");
                              self->CreateAccount();
                          });
        });
    });
}

void LoadClient::Stop()
{
    // Handlers capture a shared_ptr to the client that owns this map, a cycle that would keep the
    // client alive after the run.
    m_Pending.clear();
    asio::error_code ignored;
    m_Timer.cancel();
    m_HeartbeatTimer.cancel();
    // The overload with an error code does not throw, so closing a socket that Fail has already
    // closed does no harm.
    m_Stream.lowest_layer().close(ignored);
}

// Only the first failure is reported and counted. Closing the socket makes the outstanding read
// and write complete with errors that come back here, and the flag ends those calls at once.
void LoadClient::Fail(const std::string& why)
{
    if (m_bFailed)
        return;
    m_bFailed = true;
    // A client can fail between taking a ticket and getting its reply. Keeping the ticket would
    // leave one fewer for the others until the run ends.
    ReturnTicket();
    // The barrier in LogIn adds this count to the logged in clients, so one that fails before its
    // login does not hold up the rest.
    ++m_Run.m_Failed;
    std::cerr << "client " << m_Index << ": " << why << "\n";
    asio::error_code ignored;
    m_Timer.cancel();
    m_HeartbeatTimer.cancel();
    m_Stream.lowest_layer().close(ignored);
}

// Takes the body by value because it adds the type and a fresh id, counting from 1, which the
// reply repeats in "re". The handler is stored before the frame is queued, and it may be empty
// when nobody needs the answer. After a failure the call does nothing, and onReply never runs.
void LoadClient::Request(const std::string& type, nlohmann::json body, Handler onReply)
{
    if (m_bFailed)
        return;
    const int64_t id = ++m_NextRequest;
    body["type"] = type;
    body["id"] = id;
    m_Pending[id] = std::move(onReply);
    const auto frame = protocol::FrameCodec::Encode(body);
    if (!frame)
        return Fail("request too large");
    m_Outgoing.push_back(*frame);
    // A size of 1 means the queue was empty and no write is running. With a larger size the
    // running write picks up this frame when it completes; starting another here would overlap two
    // writes on one TLS stream, which asio forbids.
    if (m_Outgoing.size() == 1)
        WriteNext();
}

// The asio buffer only points at the front string, so the string stays in the deque until its
// write has completed. Adding frames at the back of a deque does not move the ones already there.
void LoadClient::WriteNext()
{
    asio::async_write(m_Stream, asio::buffer(m_Outgoing.front()),
                      [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                          if (error)
                              return self->Fail("write: " + error.message());
                          self->m_Outgoing.pop_front();
                          if (!self->m_Outgoing.empty())
                              self->WriteNext();
                      });
}

void LoadClient::Read()
{
    m_Stream.async_read_some(asio::buffer(m_ReadBuffer),
                             [self = shared_from_this()](const asio::error_code& error, std::size_t count) {
                                 if (error)
                                     return self->Fail("read: " + error.message());
                                 self->m_Codec.Feed(std::string_view(self->m_ReadBuffer.data(), count));
                                 // One read can bring part of a frame or several at once, so the
                                 // codec is emptied before the next read. No read is started until
                                 // then, which keeps m_ReadBuffer unchanged while its bytes are
                                 // handled.
                                 while (auto body = self->m_Codec.Next())
                                     self->OnBody(*body);
                                 if (self->m_Codec.Error() != protocol::EFrameError::None)
                                     return self->Fail("broken stream from the server");
                                 self->Read();
                             });
}

void LoadClient::OnBody(const nlohmann::json& body)
{
    // Validation comes first because the handlers index the fields of a reply without looking
    // whether they exist.
    if (const auto error = protocol::MessageSchema::Instance().Validate(body, protocol::EDirection::ToClient))
        return Fail("invalid message: " + *error);
    const auto re = body.find("re");
    // A body without "re" answers no request. Of these, only updates of this client's own game
    // matter; m_GameId is 0 until the client has created or picked up a game.
    if (re == body.end()) {
        if (body["type"] == protocol::msg::k_GameUpdate && body["game_id"] == m_GameId)
            OnView(body);
        return;
    }
    const auto pending = m_Pending.find(re->get<int64_t>());
    if (pending == m_Pending.end())
        return;
    // The entry goes before its handler runs, because the handler may send requests that change
    // the map. PipelineOpenGames also counts the entries: with 16 in flight, an answer brings them
    // to 15 and its handler can send one more.
    Handler handler = std::move(pending->second);
    m_Pending.erase(pending);
    if (handler)
        handler(body);
}

// The first check happens at once, so next can run before this call returns. Otherwise the wait is
// renewed until done() holds; a cancelled wait or a failed client drops next without calling it.
void LoadClient::WaitUntil(std::function<bool()> done, std::function<void()> next)
{
    if (m_bFailed)
        return;
    if (done())
        return next();
    // Setting the expiry cancels a wait already pending on this timer, so a client can wait for
    // one thing at a time.
    m_Timer.expires_after(k_PollInterval);
    m_Timer.async_wait([self = shared_from_this(), done = std::move(done),
                        next = std::move(next)](const asio::error_code& error) mutable {
        if (!error)
            self->WaitUntil(std::move(done), std::move(next));
    });
}

// Has its own timer, because the polls and think pauses keep resetting the other one. The request
// carries no handler, so OnBody discards its answer.
void LoadClient::Heartbeat()
{
    m_HeartbeatTimer.expires_after(std::chrono::seconds(protocol::k_HeartbeatSeconds));
    m_HeartbeatTimer.async_wait([self = shared_from_this()](const asio::error_code& error) {
        if (error || self->m_bFailed)
            return;
        self->Request(std::string(protocol::msg::k_Heartbeat), nlohmann::json::object());
        self->Heartbeat();
    });
}

void LoadClient::WithTicket(std::function<void()> next)
{
    // Capturing plain this is enough for the check, since the timer handler in WaitUntil holds a
    // shared_ptr while the check waits to be repeated.
    WaitUntil(
        [this] {
            // A failed exchange reloads tickets, so the loop decides again on the current value
            // and never takes the count below zero. If two clients see the last ticket, one moves
            // it from 1 to 0, and the other reads 0 and polls again.
            int tickets = m_Run.m_AccountTickets.load();
            while (tickets > 0)
                if (m_Run.m_AccountTickets.compare_exchange_weak(tickets, tickets - 1))
                    return m_bHoldsTicket = true;
            return false;
        },
        std::move(next));
}

// The flag makes a second call harmless: Fail can follow a reply handler that has already given
// the ticket back, and the count must not grow beyond what was taken.
void LoadClient::ReturnTicket()
{
    if (m_bHoldsTicket)
        ++m_Run.m_AccountTickets;
    m_bHoldsTicket = false;
}

void LoadClient::CreateAccount()
{
    WithTicket([self = shared_from_this()] {
        const nlohmann::json body { { "email", self->m_Email },
                                    { "password", k_Password },
                                    { "username",
                                      AccountName(self->m_Index, self->m_Role, self->m_Run.Options().m_FirstIndex) } };
        self->Request(std::string(protocol::msg::k_CreateAccount), body, [self](const nlohmann::json& reply) {
            self->ReturnTicket();
            const int code = reply["code"].get<int>();
            // A duplicate counts as success, so a run can be repeated with the same names.
            if (code != k_CreationPending && code != k_DuplicateEmail)
                return self->Fail("account creation answered " + std::to_string(code));
            ++self->m_Run.m_Created;
            // ReadTokens raises this flag after filling the token map, so Activate looks up its
            // token only when the map is complete.
            self->WaitUntil([self] { return self->m_Run.m_bTokensReady.load(); }, [self] { self->Activate(); });
        });
    });
}

void LoadClient::Activate()
{
    const std::string token = m_Run.TokenFor(m_Email);
    // An empty string means no mail for this address was found, so there is nothing to activate
    // with and the login decides.
    if (token.empty())
        return LogIn();
    // A token of an earlier run is spent already; the login tells whether the account works.
    Request(std::string(protocol::msg::k_Activate), { { "token", token } },
            [self = shared_from_this()](const nlohmann::json&) { self->LogIn(); });
}

// The step where the roles part. Pipeliners wait for the measuring to begin, resume checkers go
// straight to their games, and players wait for all accounts before pairing up.
void LoadClient::LogIn()
{
    WithTicket([self = shared_from_this()] {
        const nlohmann::json body { { "email", self->m_Email }, { "password", k_Password } };
        self->Request(std::string(protocol::msg::k_Login), body, [self](const nlohmann::json& reply) {
            self->ReturnTicket();
            // A kill between making an account and mailing its link leaves it never activated,
            // and so without games.
            if (self->m_Role == ERole::ResumeChecker && reply["code"] == k_NotActivated)
                return void(++self->m_Run.m_Checked);
            if (reply["code"] != 0)
                return self->Fail("login answered " + reply["code"].dump());
            ++self->m_Run.m_LoggedIn;
            // With 10 players and 2 pipeliners, 11 logins and 1 failure reach the 12 accounts and
            // open the barrier.
            const auto everyone = [self] {
                return self->m_Run.m_LoggedIn.load() + self->m_Run.m_Failed.load() >= self->m_Run.Accounts();
            };
            if (self->m_Role == ERole::Pipeliner)
                return self->WaitUntil([self] { return self->m_Run.m_bMeasuring.load(); },
                                       [self] { self->PipelineOpenGames(); });
            if (self->m_Role == ERole::ResumeChecker)
                return self->ResumeEveryGame();
            self->WaitUntil(everyone, [self] { self->MeetPartner(); });
        });
    });
}

// The two clients of a pair signal each other through one slot in m_Games: 0 at first, 42 once the
// host has created game 42, and -42 once the guest has joined. The host then launches the game and
// sets m_Launches, on which the guest fetches its first view.
void LoadClient::MeetPartner()
{
    // Clients 6 and 7 share pair 3. With an odd number of clients the last has no slot: of 5
    // clients, client 4 gets pair 2 while only pairs 0 and 1 exist, so it stays logged in without
    // playing.
    const std::size_t pair = static_cast<std::size_t>(m_Index / 2);
    if (pair >= m_Run.m_Games.size())
        return;
    auto self = shared_from_this();
    if (m_Index % 2 == 0) {
        m_Seat = 0;
        Request(std::string(protocol::msg::k_CreateGame),
                { { "max_players", 2 },
                  { "invite", 0 },
                  { "seconds", 86400 },
                  { "flags", 0 },
                  { "scenario", 0 },
                  { "sides", 2 },
                  { "influence", 0 } },
                [self, pair](const nlohmann::json& reply) {
                    if (reply["code"] != 0)
                        return self->Fail("game creation answered " + reply["code"].dump());
                    self->m_GameId = reply["game_id"].get<int32_t>();
                    self->m_Run.m_Games[pair] = self->m_GameId;
                    self->WaitUntil([self, pair] { return self->m_Run.m_Games[pair].load() < 0; },
                                    [self, pair] {
                                        self->Request(
                                            std::string(protocol::msg::k_LaunchGame), { { "game_id", self->m_GameId } },
                                            [self, pair](const nlohmann::json& launched) {
                                                if (launched["code"] != 0)
                                                    return self->Fail("launch answered " + launched["code"].dump());
                                                // Set only after the launch was answered, so the
                                                // guest does not ask for the view of a game still
                                                // waiting to start.
                                                self->m_Run.m_Launches[pair] = true;
                                                ++self->m_Run.m_Launched;
                                                self->Resume();
                                            });
                                    });
                });
        return;
    }
    m_Seat = 1;
    WaitUntil([self, pair] { return self->m_Run.m_Games[pair].load() > 0; },
              [self, pair] {
                  self->m_GameId = self->m_Run.m_Games[pair].load();
                  self->Request(std::string(protocol::msg::k_JoinGame), { { "game_id", self->m_GameId } },
                                [self, pair](const nlohmann::json& reply) {
                                    if (reply["code"] != 0)
                                        return self->Fail("join answered " + reply["code"].dump());
                                    self->m_Run.m_Games[pair] = -self->m_GameId;
                                    self->WaitUntil([self, pair] { return self->m_Run.m_Launches[pair].load(); },
                                                    [self] { self->Resume(); });
                                });
              });
}

// The first call fills the pipeline and later ones replace what was answered. The loop has to test
// m_bFailed, because Request adds nothing to m_Pending after a failure and the size would never
// reach the limit.
void LoadClient::PipelineOpenGames()
{
    // Each answer asks once more, so k_PipelineDepth requests stay in flight until the run ends.
    while (!m_bFailed && !m_Run.m_bStopped && m_Pending.size() < static_cast<std::size_t>(k_PipelineDepth))
        Request(std::string(protocol::msg::k_OpenGames), nlohmann::json::object(),
                [self = shared_from_this()](const nlohmann::json&) {
                    self->m_Run.AddListed();
                    self->PipelineOpenGames();
                });
}

void LoadClient::ResumeEveryGame()
{
    Request(std::string(protocol::msg::k_GameLists), nlohmann::json::object(),
            [self = shared_from_this()](const nlohmann::json& lists) {
                std::vector<int32_t> playing;
                for (const auto& header :
                     protocol::DecodeRecords<engine::records::ShortSaveStruct>(lists["active"].get<std::string>()))
                    if (header.gameState == engine::records::ENetworkGameState::E_GAMESTATE_PLAYING)
                        playing.push_back(header.gameID);
                // The replies share this countdown, and the one that brings it to 0 counts the
                // client as checked: three games go 3, 2, 1, 0 and add one. Without games no reply
                // would come, so that case is counted directly.
                auto left = std::make_shared<std::size_t>(playing.size());
                if (playing.empty())
                    ++self->m_Run.m_Checked;
                for (const int32_t game : playing)
                    self->Request(std::string(protocol::msg::k_ResumeGame), { { "game_id", game } },
                                  [self, left](const nlohmann::json& view) {
                                      // A game counts as resumed only if the answer succeeds and
                                      // also carries a view.
                                      self->m_Run.AddResume(view["code"] == 0
                                                            && !view["view"].get<std::string>().empty());
                                      if (--*left == 0)
                                          ++self->m_Run.m_Checked;
                                  });
            });
}

// Fetches the current view on request, for the start of a game and after a refused move. The reply
// carries "re" and so bypasses the update branch of OnBody, which is why it is passed to OnView
// here.
void LoadClient::Resume()
{
    Request(std::string(protocol::msg::k_ResumeGame), { { "game_id", m_GameId } },
            [self = shared_from_this()](const nlohmann::json& reply) {
                if (reply["code"] != 0)
                    return self->Fail("resume answered " + reply["code"].dump());
                self->OnView(reply);
            });
}

void LoadClient::OnView(const nlohmann::json& view)
{
    if (view["over"].get<bool>()) {
        // Both seats see the end of a game and may see it more than once. Counting at seat 0, and
        // only the first time, adds each game once.
        if (m_Seat == 0 && !m_bOver)
            m_Run.AddFinishedGame();
        m_bOver = true;
    }
    m_OptionCount = protocol::Base64DecodedSize(view["options"].get_ref<const std::string&>()) / k_OptionSize;
    // Recomputed from every view, so a newer view also withdraws a decision that has gone.
    // Requiring an option keeps MaybeMove from starting a move with nothing to choose.
    m_bDecides = !m_bOver && view["decider"] == m_Seat && m_OptionCount > 0;
    MaybeMove();
}

void LoadClient::MaybeMove()
{
    if (!m_bDecides || m_bMovePending || m_Run.m_bStopped)
        return;
    // Stays set through the think pause and until the reply, so views arriving meanwhile only
    // update the decision and cannot start a second move.
    m_bMovePending = true;
    const int think = m_Run.Options().m_ThinkMs;
    // Spreads the pause evenly around the mean: 500 gives 250 to 750 ms. With 0 the move still
    // goes through the timer, but without a wait.
    const int pause = think > 0 ? std::uniform_int_distribution<int>(think / 2, think + think / 2)(m_Random) : 0;
    m_Timer.expires_after(std::chrono::milliseconds(pause));
    m_Timer.async_wait([self = shared_from_this()](const asio::error_code& error) {
        if (!error)
            self->Move();
    });
}

void LoadClient::Move()
{
    const auto position = static_cast<int32_t>(m_Random() % m_OptionCount);
    // Taken before the request is encoded and queued, so the round trip includes any wait behind
    // earlier frames.
    const auto sent = LoadRun::Clock::now();
    // Cleared before sending, not in the reply handler: the next view can arrive ahead of the
    // reply, and clearing the flag then would lose the decision it brought.
    m_bDecides = false;
    Request(std::string(protocol::msg::k_Move), { { "game_id", m_GameId }, { "position", position }, { "data", 0 } },
            [self = shared_from_this(), sent](const nlohmann::json& reply) {
                // Has to come before Resume and MaybeMove, which would otherwise find a move still
                // pending and do nothing.
                self->m_bMovePending = false;
                if (reply["code"] != 0) {
                    // A refusal does not fail the client; it fetches the current view and chooses
                    // again from that.
                    self->m_Run.AddRefusal();
                    return self->Resume();
                }
                self->m_Run.AddAck(self->m_GameId, self->m_Seat);
                if (self->m_Run.m_bMeasuring)
                    self->m_Run.AddRoundTrip(
                        std::chrono::duration_cast<std::chrono::microseconds>(LoadRun::Clock::now() - sent));
                // The view after the move came just before this reply; a decision it brought is taken now.
                self->MaybeMove();
            });
}

}
