// What a client sends the server, past the schema check into the request handlers: a fresh server
// on a private database with two activated accounts, each logged in on its own connection, takes
// the input's frames. A body whose "id" is even goes to the second connection, any other to the
// first, so one input can play both seats of a game. Everything the server sends back must pass
// the schema for its direction; a handler that answers out of the protocol stops the run.
#include "fuzz/FrameInput.h"
#include "kelvorlib/data/ScriptLoader.h"
#include "protocol/MessageSchema.h"
#include "protocol/MessageTypes.h"
#include "server/RulesGameHost.h"
#include "server/ServerCore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* k_Password = "correct horse";
constexpr int64_t k_Start = 1'800'000'000'000;

fs::path g_Outbox;
std::string g_PasswordHash;
std::unique_ptr<server::RulesGameHostFactory> g_Games;

void Reject(const char* what, const json& body)
{
    std::fprintf(stderr, "server_requests: %s: %s\n", what, body.dump().c_str());
    std::abort();
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const auto loaded = kelvorlib::data::ScriptLoader::Load(KELVOR_SOURCE_DIR "/kelvorlib/scripts");
    if (!loaded.Ok()) {
        std::fprintf(stderr, "server_requests: the rules scripts do not load: %s\n", loaded.Error.c_str());
        std::abort();
    }
    g_Games = std::make_unique<server::RulesGameHostFactory>(loaded.Database);
    std::string password = k_Password;
    g_PasswordHash = server::Credentials(server::Credentials::Minimal()).Hash(password);
    g_Outbox = fs::temp_directory_path() / ("kelvor-fuzz-outbox-" + std::to_string(getpid()));
    // libFuzzer ends the program by exit(): the scratch folder goes with it.
    std::atexit([] {
        std::error_code error;
        fs::remove_all(g_Outbox, error);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace server;
    fs::remove_all(g_Outbox);
    Storage storage(":memory:");
    Outbox outbox(g_Outbox);
    int64_t now = k_Start;
    ServerConfig config;
    config.m_PasswordCost = Credentials::Minimal();
    ServerCore core(storage, outbox, *g_Games, config, [&now] { return now; });
    bool open[2] { true, true };
    core.Connections().OnSend = [](uint64_t, const json& body) {
        if (const auto error = protocol::MessageSchema::Instance().Validate(body, protocol::EDirection::ToClient))
            Reject(error->c_str(), body);
    };
    core.Connections().OnClose = [&open](uint64_t connection) { open[connection - 1] = false; };

    for (uint64_t connection : { 1, 2 }) {
        const std::string name = connection == 1 ? "Ana" : "Boris";
        Storage::User user;
        user.m_Email = name + "@example.test";
        user.m_Name = name;
        user.m_PasswordHash = g_PasswordHash;
        storage.SetActivated(storage.CreateUser(user));
        core.Connect(connection, "10.0.0." + std::to_string(connection));
        core.Receive(connection,
                     { { "type", protocol::msg::k_Hello }, { "id", 1 }, { "version", protocol::k_ProtocolVersion } });
        core.Receive(
            connection,
            { { "type", protocol::msg::k_Login }, { "id", 2 }, { "email", user.m_Email }, { "password", k_Password } });
    }
    if (!open[0] || !open[1])
        Reject("the accounts do not log in", json::object());

    fuzz::FeedFrames(data, size, [&](const json& body) {
        const auto id = body.is_object() ? body.find("id") : body.end();
        const uint64_t connection = id != body.end() && id->is_number_integer() && id->get<int64_t>() % 2 == 0 ? 2 : 1;
        if (open[connection - 1])
            core.Receive(connection, body);
        // Each request moves the clock on a little, so timers and expiries run too.
        now += 250;
        core.Tick();
    });
    for (uint64_t connection : { 1, 2 })
        if (open[connection - 1])
            core.Disconnect(connection);
    return 0;
}
