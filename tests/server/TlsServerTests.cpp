/*
 * Runs a real TlsServer over a ServerCore on a background thread and talks to it through loopback
 * sockets with TestClient. The fixture keeps the certificate, database and outbox in one temporary
 * directory, and the test thread reaches the server only through its port until TearDown. The
 * tests cover the hello, framing faults, batched replies, the cap on connections per address and
 * the password reset page served on the same port.
 */
#include "tests/server/CountingGameHost.h"
#include "tests/server/TestClient.h"

#include "server/ServerCore.h"
#include "server/TlsServer.h"

#include "protocol/FrameCodec.h"
#include "protocol/MessageTypes.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace server::test {
namespace {

class TlsServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side apart; tests within one process
        // can reuse the name because TearDown removes the directory.
        m_Dir = std::filesystem::temp_directory_path() / ("kelvor-tls-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Dir);
        ASSERT_TRUE(MakeTestCertificate(m_Dir));
        m_Storage = std::make_unique<Storage>((m_Dir / "server.db").string());
        m_Outbox = std::make_unique<Outbox>(m_Dir / "outbox");
        ServerConfig config;
        config.m_PasswordCost = Credentials::Minimal();
        m_Core = std::make_unique<ServerCore>(*m_Storage, *m_Outbox, m_Factory, config, [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        });
        TlsServer::Options options;
        options.m_CertFile = (m_Dir / "cert.pem").string();
        options.m_KeyFile = (m_Dir / "key.pem").string();
        options.m_MaxPerAddress = k_MaxPerAddress;
        m_Server = std::make_unique<TlsServer>(m_Io, *m_Core, options);
        m_Server->Start();
        // The server is started first because io_context::run returns as soon as it has no work.
        m_Thread = std::thread([this] { m_Io.run(); });
    }

    void TearDown() override
    {
        asio::post(m_Io, [this] { m_Server->Stop(); });
        m_Io.stop();
        // TearDown also runs when an assertion in SetUp failed; the thread may then never have
        // started, and joining it would throw.
        if (m_Thread.joinable())
            m_Thread.join();
        // The server refers to the core and the core to the storage, so they go in that order,
        // after the loop's thread has ended.
        m_Server.reset();
        m_Core.reset();
        m_Storage.reset();
        std::filesystem::remove_all(m_Dir);
    }

    static constexpr std::size_t k_MaxPerAddress = 4;

    std::unique_ptr<TestClient> Client() { return std::make_unique<TestClient>(m_Server->Port(), m_Dir / "cert.pem"); }

    std::unique_ptr<TestClient> Greeted()
    {
        auto client = Client();
        EXPECT_EQ(client->Request({ { "type", "hello" }, { "version", protocol::k_ProtocolVersion } })["code"], 0);
        return client;
    }

    std::filesystem::path m_Dir;
    CountingGameFactory m_Factory;
    std::unique_ptr<Storage> m_Storage;
    std::unique_ptr<Outbox> m_Outbox;
    std::unique_ptr<ServerCore> m_Core;
    asio::io_context m_Io;
    std::unique_ptr<TlsServer> m_Server;
    std::thread m_Thread;
};

// The length that opens a frame, as four bytes with the highest first: Header(5) gives 00 00 00
// 05.
std::string Header(uint32_t length)
{
    return { static_cast<char>(length >> 24), static_cast<char>(length >> 16), static_cast<char>(length >> 8),
             static_cast<char>(length) };
}

TEST_F(TlsServerTest, HandshakeVersionAndHeartbeat)
{
    auto client = Greeted();
    EXPECT_EQ(client->Request({ { "type", "heartbeat" } })["type"], "heartbeat_reply");
    auto old = Client();
    EXPECT_EQ(old->Request({ { "type", "hello" }, { "version", 0 } })["code"], 1);
    EXPECT_FALSE(old->Next()) << "an old client is let go";
}

TEST_F(TlsServerTest, EachFaultyStreamClosesOnlyItsOwnConnection)
{
    auto bystander = Greeted();
    // The first case is a bare header one byte past the limit, so the error has to come from the
    // length alone. The second announces its five bytes correctly but holds broken JSON. The last
    // two are well-formed frames whose content is refused.
    const std::pair<const char*, std::string> faults[] = {
        { "oversize", Header(protocol::FrameCodec::k_MaxBodyBytes + 1) },
        { "malformed", Header(5) + "{oops" },
        { "unknown message", *protocol::FrameCodec::Encode({ { "type", "teleport" }, { "id", 1 } }) },
        { "out of range",
          *protocol::FrameCodec::Encode(
              { { "type", "chat_fetch" }, { "id", 1 }, { "channel", 0 }, { "first", 1 }, { "max", 33 } }) },
    };
    for (const auto& [what, bytes] : faults) {
        // Each faulty client is destroyed at the end of its pass; holding all four beside the
        // bystander would make five connections, past the cap of four.
        auto faulty = Greeted();
        faulty->SendRaw(bytes);
        const auto error = faulty->Next();
        ASSERT_TRUE(error) << what;
        EXPECT_EQ((*error)["type"], "error") << what;
        EXPECT_FALSE(faulty->Next()) << what << ": closed after the error";
        EXPECT_EQ(bystander->Request({ { "type", "heartbeat" } })["type"], "heartbeat_reply") << what;
    }
}

TEST_F(TlsServerTest, RepliesToAPipelinedBurstShareWritesYetArriveWholeAndInOrder)
{
    auto client = Greeted();
    // Answered in one turn of the server's loop, so they leave batched together.
    constexpr int k_Burst = 30;
    std::string burst;
    for (int id = 1; id <= k_Burst; ++id)
        burst += *protocol::FrameCodec::Encode({ { "type", "heartbeat" }, { "id", id } });
    client->SendRaw(burst);
    // Next is used here because Request would skip over a reply that came out of order.
    for (int id = 1; id <= k_Burst; ++id) {
        const auto reply = client->Next();
        ASSERT_TRUE(reply) << id;
        EXPECT_EQ((*reply)["type"], "heartbeat_reply");
        EXPECT_EQ((*reply)["re"], id);
    }
}

TEST_F(TlsServerTest, AZeroLengthFrameIsRefusedForWhatItIs)
{
    auto client = Greeted();
    client->SendRaw(Header(0));
    const auto error = client->Next();
    ASSERT_TRUE(error);
    EXPECT_EQ((*error)["reason"], "empty frame");
    EXPECT_FALSE(client->Next());
}

TEST_F(TlsServerTest, ConnectionsPastTheCapOfAnAddressAreClosedAtOnce)
{
    std::vector<std::unique_ptr<TestClient>> held;
    for (std::size_t i = 0; i < k_MaxPerAddress; ++i)
        held.push_back(Greeted());
    // The TestClient constructor uses the throwing asio calls, so a refused connection surfaces as
    // an exception. The clients in held must stay alive until here to fill the cap.
    EXPECT_ANY_THROW(Client()) << "the handshake finds the connection closed";
    EXPECT_EQ(held.front()->Request({ { "type", "heartbeat" } })["type"], "heartbeat_reply")
        << "the first ones are served";
}

TEST_F(TlsServerTest, ServesTheResetPage)
{
    // The page needs no hello. ReadAll returns once the connection ends, so the checks see the
    // whole response.
    auto browser = Client();
    browser->SendRaw("GET /reset_password.php?lang=de HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    const std::string page = browser->ReadAll();
    EXPECT_TRUE(page.starts_with("HTTP/1.1 200 OK")) << page;
    EXPECT_NE(page.find("lang=\"de\""), std::string::npos);
    EXPECT_NE(page.find("name=\"email\""), std::string::npos);

    auto evil = Client();
    // The percent escapes decode to "><script>, so a token echoed unescaped would show up as a
    // literal tag.
    evil->SendRaw("GET /reset_password.php?token=%22%3E%3Cscript%3E HTTP/1.1\r\n\r\n");
    const std::string escaped = evil->ReadAll();
    EXPECT_EQ(escaped.find("<script>"), std::string::npos);
}

}
}
