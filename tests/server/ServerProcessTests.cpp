/*
 * Tests the real server program over loopback TLS, killing it outright in the middle of a game and
 * starting it again on the same port and files. ServerProcess prepares the directory, certificate
 * and port, and Launch and Kill control the process. One test speaks to it through TestClient; the
 * other runs two client programs as SeatProcess and follows the lines they print. A kill has to be
 * complete before the next launch, since both servers use the same port and database.
 */
#include "tests/server/GameRequests.h"
#include "tests/server/NewestMailToken.h"
#include "tests/server/ScratchRoot.h"
#include "tests/server/TestClient.h"

#include "protocol/Base64.h"
#include "protocol/MessageTypes.h"
#include "protocol/RecordText.h"

#include "engine/records/NetworkRecords.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace server::test {
namespace {

// OnlineSeatDriver in a process of its own, its stdout read line by line.
class SeatProcess
{
public:
    explicit SeatProcess(std::vector<std::string> arguments)
    {
        int pipeEnds[2] = { -1, -1 };
        if (::pipe(pipeEnds) != 0)
            throw std::runtime_error("no pipe");
        // The path is put together before the fork, so the child only has to use it.
        const std::string binary = std::string(KELVOR_BINARY_DIR) + "/bin/OnlineSeatDriver";
        // The child puts the write end of the pipe in place of its stdout and becomes the driver.
        // If that fails it exits with 127, which Wait then reports.
        m_Pid = ::fork();
        if (m_Pid == 0) {
            ::dup2(pipeEnds[1], STDOUT_FILENO);
            ::close(pipeEnds[0]);
            ::close(pipeEnds[1]);
            // execv takes pointers to writable characters ended by a null pointer. The strings
            // stay owned by `arguments`, which lives until the child is replaced.
            std::vector<char*> argv { const_cast<char*>(binary.c_str()) };
            for (std::string& argument : arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            ::execv(binary.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        // The parent has closed its own write end by now. Were it still open, a read would wait
        // forever after the child had gone.
        m_Fd = pipeEnds[0];
    }

    ~SeatProcess()
    {
        if (m_Fd >= 0)
            ::close(m_Fd);
        // Covers a test that leaves early: the child is killed and reaped. After Wait the id is 0,
        // so a process already reaped gets no signal.
        if (m_Pid > 0) {
            ::kill(m_Pid, SIGKILL);
            ::waitpid(m_Pid, nullptr, 0);
        }
    }

    int Fd() const { return m_Fd; }
    const std::string& Output() const { return m_Output; }
    // The line break makes sure the line is complete and that "MOVE 5" is not found in "MOVE 50".
    bool Says(const std::string& line) const { return m_Output.find(line + "\n") != std::string::npos; }

    // Takes what is ready; false at the end of the output.
    bool ReadSome()
    {
        std::array<char, 4096> buffer {};
        // Blocks until there is something to read. A read can stop in the middle of a line, so the
        // pieces are joined in m_Output.
        const ssize_t count = ::read(m_Fd, buffer.data(), buffer.size());
        if (count <= 0)
            return false;
        m_Output.append(buffer.data(), static_cast<std::size_t>(count));
        return true;
    }

    void ReadToEnd()
    {
        // Reading comes before Wait, because a child that fills the pipe would stop and never
        // exit.
        while (ReadSome()) { }
    }

    int Wait()
    {
        int status = 0;
        ::waitpid(m_Pid, &status, 0);
        m_Pid = 0;
        // A child ended by a signal has no exit code and gives -1, which no test takes for
        // success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_Pid { 0 };
    int m_Fd { -1 };
    std::string m_Output;
};

// Each seat sends a request for each of its moves and the tests play whole games as fast as the
// server answers; at the default rate the request budget, not the server, would set their pace.
// The budget itself is tested on its own.
constexpr const char* k_RequestRate = "1000";

// The real kelvor-server on 127.0.0.1 with a temporary database, killed and restarted at will.
class ServerProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Dir = ScratchRoot() / ("kelvor-process-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        // The certificate must exist before Launch, which passes its path to the server and uses
        // it to connect.
        ASSERT_TRUE(MakeTestCertificate(m_Dir));
        asio::io_context io;
        // Port 0 lets the system pick a free port. It is read back and released for the server,
        // and kept for later launches so that clients find the restarted server at the same
        // address.
        asio::ip::tcp::acceptor probe(io, { asio::ip::make_address("127.0.0.1"), 0 });
        m_Port = probe.local_endpoint().port();
        probe.close();
        Launch();
    }

    void TearDown() override
    {
        Kill();
        std::filesystem::remove_all(m_Dir);
    }

    void Launch()
    {
        const std::string listen = "127.0.0.1:" + std::to_string(m_Port);
        const std::string binary = std::string(KELVOR_BINARY_DIR) + "/bin/kelvor-server";
        const std::string db = (m_Dir / "server.db").string();
        const std::string cert = (m_Dir / "cert.pem").string();
        const std::string key = (m_Dir / "key.pem").string();
        const std::string outbox = (m_Dir / "outbox").string();
        m_Pid = ::fork();
        if (m_Pid == 0) {
            ::execl(binary.c_str(), binary.c_str(), "--listen", listen.c_str(), "--db", db.c_str(), "--tls-cert",
                    cert.c_str(), "--tls-key", key.c_str(), "--outbox", outbox.c_str(), "--reset-url",
                    "https://127.0.0.1/reset_password.php", "--request-rate", k_RequestRate,
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // The server needs a moment before it listens. The first connection that succeeds ends the
        // wait; 200 pauses of 25 ms allow about five seconds, besides the time the attempts take.
        for (int i = 0; i < 200; ++i) {
            try {
                TestClient probe(m_Port, m_Dir / "cert.pem");
                return;
            } catch (const std::exception&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            }
        }
        FAIL() << "the server did not come up";
    }

    void Kill()
    {
        // With no process running there is nothing to do, so TearDown can call this after a failed
        // or finished test alike.
        if (m_Pid <= 0)
            return;
        ::kill(m_Pid, SIGKILL);
        ::waitpid(m_Pid, nullptr, 0);
        m_Pid = 0;
    }

    // `create` is false after a restart: the account is in the database already, and only the
    // login is needed.
    std::unique_ptr<TestClient> LoggedIn(const std::string& name, bool create)
    {
        auto client = std::make_unique<TestClient>(m_Port, m_Dir / "cert.pem");
        EXPECT_EQ(client->Request({ { "type", "hello" }, { "version", protocol::k_ProtocolVersion } })["code"], 0);
        const std::string email = name + "@example.test";
        if (create) {
            EXPECT_EQ(client->Request({ { "type", "create_account" },
                                        { "email", email },
                                        { "password", "correct horse" },
                                        { "username", name } })["code"],
                      9);
            EXPECT_EQ(client->Request({ { "type", "activate" },
                                        { "token", NewestMailToken(m_Dir / "outbox", "activate.php") } })["code"],
                      0);
        }
        EXPECT_EQ(client->Request({ { "type", "login" }, { "email", email }, { "password", "correct horse" } })["code"],
                  0);
        return client;
    }

    // Resumes the game for each seat and has the deciding one pick an option at random, n times or
    // until the game is over; answers whether it is over.
    bool PlayMoves(std::array<TestClient*, 2> seats, int32_t game, int n)
    {
        // One move is made per round. An end brought about by the last of the n moves is not
        // noticed here, as only the next resume would show it.
        for (int i = 0; i < n; ++i) {
            bool moved = false;
            for (TestClient* client : seats) {
                const auto view = client->Request({ { "type", "resume_game" }, { "game_id", game } });
                EXPECT_EQ(view["code"], 0);
                if (view["over"].get<bool>())
                    return true;
                // The options come as Base64 text of 64-byte records, so the decoded size is
                // enough to count them: 192 bytes are three options.
                const auto options = protocol::Base64DecodedSize(view["options"].get<std::string>()) / 64;
                // The view names the seat that has to decide and the seat of the asking client;
                // only when they agree may this client move.
                if (view["decider"] != view["seat"] || options == 0)
                    continue;
                const auto position = static_cast<int32_t>(m_Random() % options);
                EXPECT_EQ(
                    client->Request(
                        { { "type", "move" }, { "game_id", game }, { "position", position }, { "data", 0 } })["code"],
                    0);
                moved = true;
                // The move may have changed who decides, so both seats are asked again from the
                // start.
                break;
            }
            // With the game still running and neither seat able to move, further rounds would only
            // repeat the same answer.
            if (!moved)
                ADD_FAILURE() << "nobody could move at step " << i;
            if (!moved)
                return false;
        }
        return false;
    }

    // Account creation through the library, activation by the mailed token.
    void CreateThroughLibrary(const std::string& name)
    {
        SeatProcess create({ "create", name + "@example.test", "correct horse", name });
        create.ReadToEnd();
        // The driver's exit code tells whether the account was created. A failed assertion leaves
        // only this helper, so callers have to check for it.
        ASSERT_EQ(create.Wait(), 0) << create.Output();
        TestClient client(m_Port, m_Dir / "cert.pem");
        ASSERT_EQ(client.Request({ { "type", "hello" }, { "version", protocol::k_ProtocolVersion } })["code"], 0);
        ASSERT_EQ(client.Request({ { "type", "activate" },
                                   { "token", NewestMailToken(m_Dir / "outbox", "activate.php") } })["code"],
                  0);
    }

    // A fixed seed, so the same run of option counts leads to the same picks.
    std::mt19937 m_Random { 20261227 };
    std::filesystem::path m_Dir;
    uint16_t m_Port { 0 };
    pid_t m_Pid { 0 };
};

TEST_F(ServerProcess, AGameSurvivesAKillAndIsPlayedToItsEndWithChatAndRatings)
{
    auto ann = LoggedIn("ann", true);
    auto bob = LoggedIn("bob", true);
    // A full day on the clock, so that time does not decide the game while the test plays.
    const auto created = ann->Request(CreateGameBody({ .m_Seconds = 86400 }));
    ASSERT_EQ(created["code"], 0);
    const int32_t game = created["game_id"];
    ASSERT_EQ(bob->Request({ { "type", "join_game" }, { "game_id", game } })["code"], 0);
    ASSERT_EQ(ann->Request({ { "type", "launch_game" }, { "game_id", game } })["code"], 0);
    // Eight moves leave a game in progress, with a state that the restart has to bring back.
    ASSERT_FALSE(PlayMoves({ ann.get(), bob.get() }, game, 8));
    const auto before = bob->Request({ { "type", "resume_game" }, { "game_id", game } });

    Kill();
    Launch();
    // The old connections went down with the server, so both players connect and log in again with
    // the accounts they have.
    ann = LoggedIn("ann", false);
    bob = LoggedIn("bob", false);
    const auto after = bob->Request({ { "type", "resume_game" }, { "game_id", game } });
    // View, options and decider together show that the game stands at the very same decision as
    // before the kill.
    EXPECT_EQ(after["view"], before["view"]);
    EXPECT_EQ(after["options"], before["options"]);
    EXPECT_EQ(after["decider"], before["decider"]);
    ASSERT_TRUE(PlayMoves({ ann.get(), bob.get() }, game, 3000)) << "the game reaches its end";

    ASSERT_EQ(bob->Request({ { "type", "chat_send" }, { "channel", game }, { "text", "gg" } })["code"], 0);
    // The game's id is also its chat channel. The message is the first there, so the last number
    // is 1.
    const auto chat = ann->Request({ { "type", "chat_fetch" }, { "channel", game }, { "first", 1 }, { "max", 32 } });
    EXPECT_EQ(chat["last"], 1);
    const auto result = ann->Request({ { "type", "game_result" }, { "game_id", game } });
    ASSERT_EQ(result["code"], 0);
    const auto players
        = protocol::DecodeRecords<engine::records::NetworkGameResultData>(result["result"].get<std::string>());
    // One record covers the whole game and holds the data of both players.
    ASSERT_EQ(players.size(), 1u);
    for (const auto& player : players[0].result_player_data) {
        EXPECT_EQ(player.initialRating, 1500u);
        EXPECT_NE(player.updatedRating, player.initialRating) << "ratings settle at the end";
    }
    // The players must not share a finish position, so the game has a winner.
    EXPECT_NE(players[0].result_player_data[0].finishPosition, players[0].result_player_data[1].finishPosition);
}

// Two library instances in two processes play a game through the entry points, across a server
// kill, then chat in its channel and see their ratings change.
TEST_F(ServerProcess, TwoLibrariesPlayAGameToItsEndAcrossAServerRestart)
{
    ::setenv("KELVOR_SERVER", ("127.0.0.1:" + std::to_string(m_Port)).c_str(), 1);
    ::setenv("KELVOR_TRUST_FILE", (m_Dir / "cert.pem").c_str(), 1);
    // The address and trust file are set in the environment first, because the driver processes
    // inherit it when they are forked.
    ASSERT_NO_FATAL_FAILURE(CreateThroughLibrary("cleo"));
    ASSERT_NO_FATAL_FAILURE(CreateThroughLibrary("dan"));
    SeatProcess host({ "host", "cleo@example.test", "correct horse", "11" });
    SeatProcess guest({ "guest", "dan@example.test", "correct horse", "12" });
    std::array<SeatProcess*, 2> seats { &host, &guest };
    std::array<bool, 2> open { true, true };
    bool restarted = false;
    while (open[0] || open[1]) {
        std::array<pollfd, 2> fds {};
        // poll passes over a negative descriptor, so a seat whose output has ended is no longer
        // watched.
        for (std::size_t i = 0; i < seats.size(); ++i)
            fds[i] = { open[i] ? seats[i]->Fd() : -1, POLLIN, 0 };
        // A minute without a line or an end from either seat counts as a hang, and what both have
        // printed so far goes into the message.
        ASSERT_GT(::poll(fds.data(), fds.size(), 60'000), 0) << "the seats went silent\n"
                                                             << host.Output() << guest.Output();
        for (std::size_t i = 0; i < seats.size(); ++i)
            if (fds[i].revents != 0)
                open[i] = seats[i]->ReadSome();
        // Random play can end a game early; the fifth move is still among the set-up placements,
        // so the restart always falls inside the game.
        if (!restarted && host.Says("MOVE 5")) {
            restarted = true;
            Kill();
            Launch();
        }
    }
    // The loop ends only when both outputs have ended, so neither seat can still be held up by a
    // full pipe.
    EXPECT_EQ(host.Wait(), 0) << host.Output();
    EXPECT_EQ(guest.Wait(), 0) << guest.Output();
    for (const SeatProcess* seat : seats) {
        EXPECT_TRUE(seat->Says("RECONNECT")) << "the restart was noticed";
        EXPECT_TRUE(seat->Says("OVER")) << seat->Output();
        // The space after 1500 shows that it is a whole number with more to follow on the line,
        // and so not the start of a longer one.
        EXPECT_NE(seat->Output().find("RATING 1500 "), std::string::npos) << seat->Output();
        EXPECT_TRUE(seat->Says("DONE"));
    }
}
}
}
