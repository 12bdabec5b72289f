/*
 * Makes a throwaway certificate with the openssl command line and gives tests a blocking TLS
 * client for a server on the loopback address. Request numbers a body, sends it as a frame and
 * reads frames through Next until the reply that carries the number back. SendRaw and ReadAll go
 * round the codec, so a test can send broken frames or speak HTTP over the same connection.
 */
#pragma once

#include "protocol/FrameCodec.h"
#include "protocol/MessageSchema.h"

#include <gtest/gtest.h>

#include <asio.hpp>
#include <asio/ssl.hpp>
#include <nlohmann/json.hpp>

#include <sys/socket.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace server::test {

// A self-signed certificate for 127.0.0.1 made at test time: cert.pem and key.pem in dir.
inline bool MakeTestCertificate(const std::filesystem::path& dir)
{
    const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                                "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout "
        + (dir / "key.pem").string() + " -out " + (dir / "cert.pem").string() + " 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

// A blocking TLS client that trusts only the test's own certificate; reads give up after two
// seconds so a fault shows as a failure, not a hang.
class TestClient
{
public:
    TestClient(uint16_t port, const std::filesystem::path& trust)
    {
        m_Tls.load_verify_file(trust.string());
        m_Tls.set_verify_mode(asio::ssl::verify_peer);
        m_Stream.lowest_layer().connect({ asio::ip::make_address("127.0.0.1"), port });
        const timeval timeout { 2, 0 };
        ::setsockopt(m_Stream.lowest_layer().native_handle(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        m_Stream.handshake(asio::ssl::stream_base::client);
    }

    void SendRaw(const std::string& bytes) { asio::write(m_Stream, asio::buffer(bytes)); }
    void Send(const nlohmann::json& body) { SendRaw(*protocol::FrameCodec::Encode(body)); }

    // The next body, or null when the server closed the connection (or went silent).
    std::optional<nlohmann::json> Next()
    {
        // A buffered frame is returned before the socket is touched, because one read can bring
        // several frames or only part of one.
        while (true) {
            if (auto body = m_Codec.Next())
                return body;
            std::array<char, 4096> buffer {};
            asio::error_code error;
            const std::size_t count = m_Stream.read_some(asio::buffer(buffer), error);
            if (error)
                return std::nullopt;
            m_Codec.Feed(std::string_view(buffer.data(), count));
        }
    }

    nlohmann::json Request(nlohmann::json body)
    {
        // Ids start at 1. Frames whose "re" is missing or different are checked against the schema
        // and then dropped.
        body["id"] = ++m_Request;
        Send(body);
        while (auto reply = Next()) {
            const auto error = protocol::MessageSchema::Instance().Validate(*reply, protocol::EDirection::ToClient);
            EXPECT_FALSE(error) << error.value_or("");
            if (reply->contains("re") && (*reply)["re"] == m_Request)
                return *reply;
        }
        // On an empty object, indexing "code" or "type" gives a null value, so the caller's
        // comparison fails instead of throwing.
        return nlohmann::json::object();
    }

    std::string ReadAll()
    {
        std::string text;
        std::array<char, 4096> buffer {};
        asio::error_code error;
        while (!error)
            text.append(buffer.data(), m_Stream.read_some(asio::buffer(buffer), error));
        return text;
    }

private:
    asio::io_context m_Io;
    asio::ssl::context m_Tls { asio::ssl::context::tls_client };
    // Built from m_Io and m_Tls, so it must stay declared after both.
    asio::ssl::stream<asio::ip::tcp::socket> m_Stream { m_Io, m_Tls };
    protocol::FrameCodec m_Codec;
    int64_t m_Request { 0 };
};

}
