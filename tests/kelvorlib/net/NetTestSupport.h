#pragma once

#include "kelvorlib/net/NetSettings.h"
#include "kelvorlib/net/OnlineClient.h"

#include "engine/records/NetworkEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace kelvorlib::net::test {

using EventType = engine::records::NetworkEvent::EventType;

// A temporary folder with self-signed certificates for 127.0.0.1, made fresh for each test.
class Certificates
{
public:
    explicit Certificates(const std::string& tag)
        : m_Dir(std::filesystem::temp_directory_path() / ("kelvor-net-" + std::to_string(::getpid()) + "-" + tag))
    {
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        Make("server");
        Make("stranger");
    }
    ~Certificates() { std::filesystem::remove_all(m_Dir); }

    std::string Cert(const std::string& name) const { return (m_Dir / (name + ".pem")).string(); }
    std::string Key(const std::string& name) const { return (m_Dir / (name + ".key")).string(); }
    const std::filesystem::path& Dir() const { return m_Dir; }

private:
    void Make(const std::string& name)
    {
        const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                                    "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout "
            + Key(name) + " -out " + Cert(name) + " 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    std::filesystem::path m_Dir;
};

// The time the client under test reads: it moves only when the test steps it, so heartbeats and
// idle limits happen exactly where the test puts them.
class SteppedClock
{
public:
    NetSettings::Clock::time_point Now() const { return m_Now; }
    void Advance(std::chrono::milliseconds step) { m_Now += step; }

private:
    NetSettings::Clock::time_point m_Now { std::chrono::hours(1) };
};

constexpr std::chrono::milliseconds k_LoopbackHeartbeat { 50 };
constexpr std::chrono::milliseconds k_LoopbackIdle { 600 };

// Settings for a server on the loopback port, timed by the test's clock.
inline NetSettings LoopbackSettings(uint16_t port, const std::string& trustFile, const SteppedClock& clock)
{
    NetSettings settings;
    settings.m_Host = "127.0.0.1";
    settings.m_Port = port;
    settings.m_TrustFile = trustFile;
    settings.m_HeartbeatInterval = k_LoopbackHeartbeat;
    settings.m_IdleTimeout = k_LoopbackIdle;
    settings.m_Now = [&clock] { return clock.Now(); };
    return settings;
}

struct Event
{
    EventType m_Type { EventType::Event_None };
    int32_t m_Data { 0 };
    bool operator==(const Event&) const = default;
};

inline void PrintTo(const Event& event, std::ostream* out)
{
    *out << "{" << static_cast<int>(event.m_Type) << ", " << event.m_Data << "}";
}

// The longest a test waits for a real socket to do anything at all. Reached only when the test
// is failing (the answer it waits for never comes); no test's outcome depends on its length.
constexpr std::chrono::seconds k_SocketBound { 60 };

// Updates the client as the front end's physics step would, collecting every event, until done
// says so. Between updates it waits on the link itself, so it wakes when the server has sent
// something; it stops when the link is gone or has been quiet for k_SocketBound. The events an
// earlier pump already took count towards done: one update can bring a reply together with the
// answers to the requests that reply set off, and an answer already taken never comes again.
inline std::vector<Event> PumpUntil(OnlineClient& client, const std::function<bool(const std::vector<Event>&)>& done,
                                    std::vector<Event> events = {})
{
    constexpr int32_t k_Batch = 32;
    std::array<std::byte, k_Batch * engine::records::NetworkEvent::k_Size> buffer {};
    for (bool more = true;;) {
        for (int32_t count = k_Batch; count == k_Batch;) {
            count = client.Update(buffer, k_Batch);
            for (const auto& record : engine::records::ReadRecords<engine::records::NetworkEvent>(buffer, count))
                events.push_back({ record.type, record.data });
        }
        if (!more || done(events))
            return events;
        more = client.Session().AwaitNetwork(k_SocketBound);
    }
}

// Pumps the client until the condition on its state holds; false when the link gave up first.
inline bool PumpUntilState(OnlineClient& client, const std::function<bool()>& done)
{
    PumpUntil(client, [&](const std::vector<Event>&) { return done(); });
    return done();
}

// What a client still reports after its link is gone: whatever its network had ready, then
// whatever the idle limit could bring once that much time has passed on its clock. On a link
// still open it would wait for k_SocketBound.
inline std::vector<Event> Settle(OnlineClient& client, SteppedClock& clock)
{
    auto events = PumpUntil(client, [](const auto&) { return false; });
    clock.Advance(2 * k_LoopbackIdle);
    const auto later = PumpUntil(client, [](const auto&) { return false; });
    events.insert(events.end(), later.begin(), later.end());
    return events;
}

inline bool Has(const std::vector<Event>& events, EventType type)
{
    return std::any_of(events.begin(), events.end(), [&](const Event& e) { return e.m_Type == type; });
}

// The newest event of the type; a none event (type 0, data -100) when there is none.
inline Event LastOf(const std::vector<Event>& events, EventType type)
{
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->m_Type == type)
            return *it;
    return { EventType::Event_None, -100 };
}

inline std::function<bool(const std::vector<Event>&)> Until(EventType type)
{
    return [type](const std::vector<Event>& events) { return Has(events, type); };
}

inline int Count(const std::vector<Event>& events, EventType type)
{
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.m_Type == type; }));
}

}
