/*
 * Starts the server process: it reads the options as name and value pairs, loads the rules, builds
 * the storage, core and listener around one io_context, and runs until SIGINT or SIGTERM. Bad
 * usage exits with 2, a failed start or an exception with 1, a normal stop with 0. The parts are
 * locals of one try block, so they go in reverse order: the listener first, then the worker pool,
 * which joins its threads while the io_context and core they may still use exist.
 */
#include "server/RulesGameHost.h"
#include "server/ServerCore.h"
#include "server/TlsServer.h"
#include "server/WalFlusher.h"
#include "server/WorkerPool.h"

#include "kelvorlib/data/ScriptLoader.h"

#include "platform/log/Log.h"

#include <asio.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>

namespace {

constexpr const char* k_Usage
    = "usage: kelvor-server --listen HOST:PORT --db PATH --tls-cert FILE --tls-key FILE --outbox DIR --reset-url URL "
      "[--rules DIR] [--address-limits on|off] [--request-rate N]\n";

int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Where an installed server keeps its rules: share/kelvor/scripts beside its bin folder.
std::string DefaultRulesFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "share/kelvor/scripts";
    // The two parent_path calls drop the file name and then its folder: /opt/k/bin/kelvor-server
    // gives /opt/k/share/kelvor/scripts.
    return (executable.parent_path().parent_path() / "share" / "kelvor" / "scripts").string();
}

// As many connections as the descriptors allow, less a reserve for the database, its log, the
// outbox and the listening socket; the soft descriptor limit is raised to the hard one first.
std::size_t ConnectionCap()
{
    constexpr rlim_t k_Reserve = 64;
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 256;
    // A process may raise its soft limit up to the hard one without privileges. The limit is read
    // back afterwards, so the cap rests on what is really in force even if the raise was refused.
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
    ::getrlimit(RLIMIT_NOFILE, &limit);
    constexpr rlim_t k_Most = 100000;
    // A limit of 1024 gives 960 connections, and an unlimited one is clamped to 100000 and gives
    // 99936. At 128 or below the reserve would take half or more, so a flat 64 is used.
    return limit.rlim_cur > 2 * k_Reserve ? static_cast<std::size_t>(std::min(limit.rlim_cur, k_Most) - k_Reserve) : 64;
}

}

int main(int argc, char** argv)
{
    std::map<std::string, std::string> options { { "--rules", DefaultRulesFolder() }, { "--address-limits", "on" } };
    // A given option replaces its default, and the last of several with the same name wins. A
    // leftover argument without a value is not stored; the odd count is refused in the loop below.
    for (int i = 1; i + 1 < argc; i += 2)
        options[argv[i]] = argv[i + 1];
    for (const char* required : { "--listen", "--db", "--tls-cert", "--tls-key", "--outbox", "--reset-url" })
        if (!options.contains(required) || (argc - 1) % 2 != 0) {
            std::cerr << k_Usage;
            return 2;
        }
    const std::string listen = options["--listen"];
    // The last colon splits host from port, so a host with colons of its own stays whole:
    // "::1:7000" gives "::1" and "7000".
    const std::size_t colon = listen.rfind(':');
    if (colon == std::string::npos) {
        std::cerr << k_Usage;
        return 2;
    }
    // Requests a second that one connection may have handled; a test's clients may need more.
    double requestRate = server::RequestBudget::k_PerSecond;
    if (options.contains("--request-rate")) {
        const std::string& text = options["--request-rate"];
        char* end = nullptr;
        requestRate = std::strtod(text.c_str(), &end);
        // Refuses text with no number, text with a tail such as "20x", zero and negative rates.
        // The comparison is negated so that NaN, which compares false with everything, is refused
        // too.
        if (end == text.c_str() || *end != '\0' || !(requestRate > 0.0)) {
            std::cerr << k_Usage;
            return 2;
        }
    }
    try {
        if (!std::filesystem::is_directory(options["--rules"])) {
            platform::log::Error("kelvor-server: no rules scripts in {}; give their folder with --rules",
                                 options["--rules"]);
            return 1;
        }
        const auto rules = kelvorlib::data::ScriptLoader::Load(options["--rules"]);
        if (!rules.Ok()) {
            platform::log::Error("kelvor-server: the rules scripts in {} cannot be used: {}", options["--rules"],
                                 rules.Error);
            return 1;
        }
        server::Storage storage(options["--db"]);
        server::Outbox outbox(options["--outbox"]);
        server::RulesGameHostFactory factory(rules.Database);
        server::ServerConfig config;
        config.m_ResetUrl = options["--reset-url"];
        // Only the exact word "off" lifts the limits; any other value leaves them on.
        config.m_bAddressLimits = options["--address-limits"] != "off";
        server::ServerCore core(storage, outbox, factory, config, NowMs);

        asio::io_context io;
        // asio::post queues the call and returns, so a completion handed over by another thread
        // runs later on the thread inside io.run().
        const auto post = [&io](std::function<void()> done) { asio::post(io, std::move(done)); };
        server::WalFlusher flusher(storage, options["--db"], post);
        server::DurabilityGate gate(storage, flusher);
        core.Connections().SetGate(&gate);
        // Hashing threads beside the event loop; each Argon2id hash holds its own 64 MiB.
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        // hardware_concurrency may return 0 when it cannot tell, and the floor of 2 still leaves
        // one worker; an empty pool would hash on the event loop. So 1 core gives 1 worker, 4 give
        // 3, and 16 give 4.
        server::WorkerPool workers(std::min(4u, cores - 1), post);
        core.UseWorkers(workers);
        server::TlsServer::Options tls;
        tls.m_Host = listen.substr(0, colon);
        // A port that does not start with a number makes stoi throw, which the catch below turns
        // into exit code 1.
        tls.m_Port = static_cast<uint16_t>(std::stoi(listen.substr(colon + 1)));
        tls.m_CertFile = options["--tls-cert"];
        tls.m_KeyFile = options["--tls-key"];
        tls.m_MaxConnections = ConnectionCap();
        tls.m_MaxPerAddress = config.m_bAddressLimits ? tls.m_MaxPerAddress : 0;
        tls.m_Limits.m_RequestsPerSecond = requestRate;
        server::TlsServer listener(io, core, tls);
        asio::signal_set signals(io, SIGINT, SIGTERM);
        // asio runs this handler as ordinary code inside io.run(), not in the raw signal context,
        // so it may call the listener freely.
        signals.async_wait([&](const asio::error_code&, int) {
            listener.Stop();
            io.stop();
        });
        listener.Start();
        platform::log::Message("kelvor-server listening on {}:{}", tls.m_Host, listener.Port());
        io.run();
    } catch (const std::exception& error) {
        platform::log::Error("kelvor-server: {}", error.what());
        return 1;
    }
    return 0;
}
