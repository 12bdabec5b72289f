/*
 * Runs the server core inside the test process and drives it with JSON bodies, without sockets.
 * Request hands a body to the core, whose OnSend callback files what it sends under the
 * connection's id, and the helpers look for replies and pushes there. The database and the outbox
 * lie in a directory of the test's own, so Start can replace the core and go on with the same
 * data. Time stands still unless a test changes m_Now.
 */
#pragma once

#include "tests/server/CountingGameHost.h"
#include "tests/server/GameRequests.h"
#include "tests/server/NewestMailToken.h"

#include "server/ServerCore.h"

#include "protocol/MessageSchema.h"
#include "protocol/MessageTypes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include <unistd.h>

namespace server::test {

// One in-process server on a fresh database file, a hand-moved clock and recording connections.
class ServerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test name keep tests that run side by side apart. Leftovers under
        // the same name are cleared before use.
        m_Dir = std::filesystem::temp_directory_path()
            / ("kelvor-server-" + std::to_string(::getpid()) + "-"
               + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        Start();
    }

    void TearDown() override
    {
        // The core works on a reference to the storage, so it has to go first, and the files go
        // after both.
        m_Core.reset();
        m_Storage.reset();
        std::filesystem::remove_all(m_Dir);
    }

    // (Re)starts the server on the same database, as after a kill.
    void Start()
    {
        m_Core.reset();
        m_Storage = std::make_unique<Storage>((m_Dir / "server.db").string());
        m_Outbox = std::make_unique<Outbox>(m_Dir / "outbox");
        ServerConfig config;
        config.m_PasswordCost = Credentials::Minimal();
        config.m_ResetUrl = "https://example.test/account/reset_password.php";
        m_Core = std::make_unique<ServerCore>(*m_Storage, *m_Outbox, m_Factory, config, [this] { return m_Now; });
        // The callbacks are set before a connection opens, so the reply to its hello is recorded
        // too. Connections opened on an earlier core are unknown to the new one and have to be
        // opened again.
        m_Core->Connections().OnSend = [this](uint64_t id, const nlohmann::json& body) { m_Sent[id].push_back(body); };
        m_Core->Connections().OnClose = [this](uint64_t id) { m_Closed.insert(id); };
    }

    uint64_t Open(const std::string& peer = "10.0.0.1")
    {
        const uint64_t id = ++m_NextConnection;
        m_Core->Connect(id, peer);
        Request(id, { { "type", "hello" }, { "version", protocol::k_ProtocolVersion } });
        return id;
    }

    // Sends a request and answers its reply (an empty object when none came).
    nlohmann::json Request(uint64_t connection, nlohmann::json body)
    {
        // The number is unique across connections and goes into the body in place of any id the
        // caller gave. A reply is found by its "re" field; the search comes straight after
        // Receive, so a reply sent later is not seen here.
        body["id"] = ++m_NextRequest;
        m_Core->Receive(connection, body);
        for (const auto& sent : m_Sent[connection])
            if (sent.contains("re") && sent["re"] == m_NextRequest) {
                const auto error = protocol::MessageSchema::Instance().Validate(sent, protocol::EDirection::ToClient);
                EXPECT_FALSE(error) << sent.dump() << ": " << error.value_or("");
                return sent;
            }
        return nlohmann::json::object();
    }

    int Code(uint64_t connection, nlohmann::json body)
    {
        // Throws when there was no reply, because the missing code reads as null and does not
        // convert to a number.
        return Request(connection, std::move(body))["code"].get<int>();
    }

    // The pushes of one type a connection received, forgetting them.
    int TakePushes(uint64_t connection, const std::string& type)
    {
        auto& sent = m_Sent[connection];
        const auto count = std::count_if(sent.begin(), sent.end(), [&](const auto& b) { return b["type"] == type; });
        // Everything recorded for the connection goes, replies and pushes of other types included,
        // so a test can count one type per round.
        sent.clear();
        return static_cast<int>(count);
    }

    std::string LastMailToken(const std::string& page) { return NewestMailToken(m_Dir / "outbox", page); }

    int CreateAccount(uint64_t connection, const std::string& email, const std::string& name,
                      const std::string& password = "correct horse")
    {
        return Code(
            connection,
            { { "type", "create_account" }, { "email", email }, { "password", password }, { "username", name } });
    }

    // A fresh activated account logged in on a new connection; answers the connection.
    uint64_t LoggedIn(const std::string& name, int32_t* userId = nullptr)
    {
        const uint64_t connection = Open("10.1.0." + std::to_string(m_NextConnection));
        EXPECT_EQ(CreateAccount(connection, name + "@example.test", name), 9);
        // The token is taken from the newest mail, so it must be fetched before another account is
        // created.
        EXPECT_EQ(Code(connection, { { "type", "activate" }, { "token", LastMailToken("activate.php") } }), 0);
        const auto reply = Request(
            connection, { { "type", "login" }, { "email", name + "@example.test" }, { "password", "correct horse" } });
        EXPECT_EQ(reply["code"], 0);
        if (userId)
            *userId = reply["user_id"].get<int32_t>();
        // The replies to the login steps are dropped, so a test starts counting pushes from
        // nothing.
        m_Sent[connection].clear();
        return connection;
    }

    // A game the host created; its id.
    int32_t CreateGame(uint64_t host, const NewGame& game = {})
    {
        const auto reply = Request(host, CreateGameBody(game));
        EXPECT_EQ(reply["code"], 0);
        return reply["game_id"].get<int32_t>();
    }

    // A game the host created, the guest joined and the host launched; its id.
    int32_t StartedGame(uint64_t host, uint64_t guest, const NewGame& game = {})
    {
        const int32_t id = CreateGame(host, game);
        // The guest has to join before the launch, which the host then asks for.
        EXPECT_EQ(Code(guest, { { "type", "join_game" }, { "game_id", id } }), 0);
        EXPECT_EQ(Code(host, { { "type", "launch_game" }, { "game_id", id } }), 0);
        return id;
    }

    std::filesystem::path m_Dir;
    // The core reads this through the clock function it was given, so a change takes effect at its
    // next reading.
    int64_t m_Now { 1'800'000'000'000 };
    CountingGameFactory m_Factory;
    std::unique_ptr<Storage> m_Storage;
    std::unique_ptr<Outbox> m_Outbox;
    std::unique_ptr<ServerCore> m_Core;
    std::map<uint64_t, std::vector<nlohmann::json>> m_Sent;
    std::set<uint64_t> m_Closed;
    // Not reset by Start, so a connection opened after a restart never shares an id, or its record
    // in m_Sent, with an older one.
    uint64_t m_NextConnection { 0 };
    int64_t m_NextRequest { 0 };
};

}
