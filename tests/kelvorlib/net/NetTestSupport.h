#pragma once

#include "kelvorlib/net/NetSettings.h"
#include "kelvorlib/net/OnlineClient.h"

#include "engine/records/NetworkEvent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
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
                                    "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
                                    Key(name) + " -out " + Cert(name) + " 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    std::filesystem::path m_Dir;
};

// Settings for a server on the loopback port, with short timings so a lost link shows quickly.
inline NetSettings LoopbackSettings(uint16_t port, const std::string& trustFile)
{
    NetSettings settings;
    settings.m_Host = "127.0.0.1";
    settings.m_Port = port;
    settings.m_TrustFile = trustFile;
    settings.m_HeartbeatInterval = std::chrono::milliseconds(50);
    settings.m_IdleTimeout = std::chrono::milliseconds(600);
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

// Pumps the client as the front end's physics step would, collecting every event, until done
// says so or five seconds pass.
inline std::vector<Event> PumpUntil(OnlineClient& client, const std::function<bool(const std::vector<Event>&)>& done,
                                    std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    std::vector<Event> events;
    const auto end = std::chrono::steady_clock::now() + limit;
    std::array<std::byte, 32 * engine::records::NetworkEvent::k_Size> buffer {};
    while (std::chrono::steady_clock::now() < end)
    {
        const int32_t count = client.Update(buffer, 32);
        for (const auto& record : engine::records::ReadRecords<engine::records::NetworkEvent>(buffer, count))
            events.push_back({ record.type, record.data });
        if (done(events))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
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
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.m_Type == type; }));
}

}
