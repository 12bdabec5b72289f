// loadclient: N online players on one machine against a running kelvor-server, for the move
// round-trip figures. Start the server with --address-limits off (every client shares one
// address) and point --outbox at its outbox folder, so new accounts can be activated.
// --pipeliners and --slow add attackers beside the players while they are measured; they, like
// the whole tool, are for a server on this machine, so they only speak to a loopback address.

#include "tools/loadclient/LoadClient.h"
#include "tools/loadclient/SlowConnection.h"

#include <charconv>
#include <iostream>
#include <thread>

namespace {

constexpr const char* k_Usage
    = "usage: loadclient --port PORT --trust CERT.pem --outbox DIR [--host 127.0.0.1] [--clients N] [--threads T]\n"
      "                  [--think-ms MS] [--seconds S] [--seed SEED] [--first-index N] [--pipeliners N (<= 64)]\n"
      "                  [--slow N (<= 2000)] [--ack-log FILE] [--resume-all on]\n";

bool Number(const char* text, int& value)
{
    const std::string_view view(text);
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    return error == std::errc() && end == view.data() + view.size() && value >= 0;
}

bool Parse(int argc, char** argv, loadclient::LoadOptions& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view key = argv[i];
        const char* value = argv[i + 1];
        int number = 0;
        if (key == "--host")
            options.m_Host = value;
        else if (key == "--trust")
            options.m_Trust = value;
        else if (key == "--outbox")
            options.m_Outbox = value;
        else if (key == "--ack-log")
            options.m_AckLog = value;
        else if (key == "--resume-all")
            options.m_bResumeAll = std::string_view(value) == "on";
        else if (!Number(value, number))
            return false;
        else if (key == "--port" && number > 0 && number < 65536)
            options.m_Port = static_cast<uint16_t>(number);
        else if (key == "--clients" && number >= 2)
            options.m_Clients = number;
        else if (key == "--threads" && number >= 1)
            options.m_Threads = number;
        else if (key == "--think-ms")
            options.m_ThinkMs = number;
        else if (key == "--seconds" && number >= 1)
            options.m_Seconds = number;
        else if (key == "--seed")
            options.m_Seed = static_cast<uint32_t>(number);
        else if (key == "--first-index")
            options.m_FirstIndex = number;
        else if (key == "--pipeliners" && number <= loadclient::k_MaxPipeliners)
            options.m_Pipeliners = number;
        else if (key == "--slow" && number <= loadclient::k_MaxSlowConnections)
            options.m_SlowConnections = number;
        else
            return false;
    }
    asio::error_code error;
    const auto host = asio::ip::make_address(options.m_Host, error);
    const bool attacks = options.m_Pipeliners > 0 || options.m_SlowConnections > 0;
    if (error || (attacks && !host.is_loopback()))
        return false;
    return argc % 2 == 1 && options.m_Port != 0 && !options.m_Trust.empty() && !options.m_Outbox.empty();
}

// Waits for a condition of the run, reporting progress; false after a long silence.
template <typename Done>
bool AwaitPhase(const char* name, Done&& done, const loadclient::LoadRun& run)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::cerr << "loadclient: gave up waiting for " << name << "\n";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::cout << name << " (" << run.m_Failed << " clients failed)" << std::endl;
    return true;
}

}

int main(int argc, char** argv)
{
    loadclient::LoadOptions options;
    if (!Parse(argc, argv, options)) {
        std::cerr << k_Usage;
        return 2;
    }
    options.m_Clients -= options.m_Clients % 2;
    loadclient::LoadRun run(options);
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.load_verify_file(options.m_Trust.string());

    std::vector<std::unique_ptr<asio::io_context>> contexts;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> work;
    for (int t = 0; t < options.m_Threads; ++t) {
        contexts.push_back(std::make_unique<asio::io_context>(1));
        work.push_back(asio::make_work_guard(*contexts.back()));
    }
    using ERole = loadclient::LoadClient::ERole;
    std::vector<std::shared_ptr<loadclient::LoadClient>> clients;
    const auto add = [&](int index, ERole role) {
        auto& io = *contexts[clients.size() % contexts.size()];
        clients.push_back(std::make_shared<loadclient::LoadClient>(io, tls, run, index, role));
        asio::post(io, [client = clients.back()] { client->Start(); });
    };
    for (int i = 0; i < options.m_Clients; ++i)
        add(i, options.m_bResumeAll ? ERole::ResumeChecker : ERole::Player);
    for (int i = 0; i < options.m_Pipeliners; ++i)
        add(i, ERole::Pipeliner);
    std::vector<std::shared_ptr<loadclient::SlowConnection>> slow;
    std::vector<std::thread> threads;
    for (auto& io : contexts)
        threads.emplace_back([&io] { io->run(); });

    const int count = options.m_Clients;
    const int accounts = run.Accounts();
    int result = 1;
    if (AwaitPhase(
            "accounts asked for", [&] { return run.m_Created + run.m_Failed >= accounts; }, run)) {
        run.ReadTokens();
        if (options.m_bResumeAll) {
            if (AwaitPhase(
                    "every game resumed", [&] { return run.m_Checked + run.m_Failed >= count; }, run)) {
                std::cout << run.Report(std::chrono::seconds(0)) << std::endl;
                result = run.m_Failed == 0 && run.ResumeFailures() == 0 ? 0 : 1;
            }
        } else if (AwaitPhase(
                       "all logged in", [&] { return run.m_LoggedIn + run.m_Failed >= accounts; }, run)
                   && AwaitPhase(
                       "all games launched", [&] { return 2 * run.m_Launched + run.m_Failed >= count; }, run)) {
            for (int i = 0; i < options.m_SlowConnections; ++i) {
                auto& io = *contexts[static_cast<std::size_t>(i) % contexts.size()];
                slow.push_back(std::make_shared<loadclient::SlowConnection>(io, tls, run));
                asio::post(io, [connection = slow.back()] { connection->Start(); });
            }
            run.m_bMeasuring = true;
            const auto start = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(std::chrono::seconds(options.m_Seconds));
            run.m_bMeasuring = false;
            run.m_bStopped = true;
            std::cout << run.Report(std::chrono::steady_clock::now() - start) << std::endl;
            result = 0;
        }
    }
    for (auto& io : contexts)
        io->stop();
    for (std::thread& thread : threads)
        thread.join();
    for (const auto& client : clients)
        client->Stop();
    for (const auto& connection : slow)
        connection->Stop();
    return result;
}
