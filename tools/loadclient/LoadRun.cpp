/*
 * Gathers what the clients of a run report from several threads and turns it into one summary
 * line. Samples and the log of acknowledged moves go through the mutex, while plain counts are
 * atomics. The token map has no lock: ReadTokens fills it and then raises m_bTokensReady, and
 * TokenFor may be called only after that.
 */
#include "tools/loadclient/LoadRun.h"

#include "protocol/MessageTypes.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace loadclient {

// The vectors get their final size here, since atomics cannot be moved and the vectors could not
// grow later. They are sized from the parameter because m_Options is declared after them and is
// not yet built. An odd client count rounds down: 5 clients make 2 pairs.
LoadRun::LoadRun(const LoadOptions& options)
    : m_Games(static_cast<std::size_t>(options.m_Clients / 2))
    , m_Launches(static_cast<std::size_t>(options.m_Clients / 2))
    , m_Options(options)
{
    // Appending keeps the acknowledgements of earlier runs in the same log.
    if (!options.m_AckLog.empty())
        m_Acks.open(options.m_AckLog, std::ios::app);
}

void LoadRun::AddAck(int32_t game, int seat)
{
    const std::lock_guard lock(m_Mutex);
    // std::endl flushes each line, so an acknowledged move does not linger in the stream's buffer
    // if the run is cut short.
    if (m_Acks.is_open())
        m_Acks << game << ' ' << seat << std::endl;
}

void LoadRun::AddSlowDrop(std::chrono::milliseconds held)
{
    const std::lock_guard lock(m_Mutex);
    m_SlowHeldMs.push_back(held.count());
}

void LoadRun::ReadTokens()
{
    const std::string marker = "activate.php?token=";
    std::error_code error;
    // With the error code, an outbox that cannot be opened gives an empty loop instead of an
    // exception. The flag is still raised, and the clients go on to log in.
    for (const auto& entry : std::filesystem::directory_iterator(m_Options.m_Outbox, error)) {
        std::ifstream in(entry.path());
        const std::string mail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t to = mail.find("To: ");
        const std::size_t end = mail.find("\r\n", to);
        const std::size_t at = mail.find(marker);
        if (to == std::string::npos || end == std::string::npos || at == std::string::npos)
            continue;
        // Skips the four characters of "To: ". If the header starts at 0 and its line ends at 25,
        // the address is the 21 characters from 4.
        m_Tokens[mail.substr(to + 4, end - to - 4)] = mail.substr(at + marker.size(), protocol::k_SessionTokenChars);
    }
    m_bTokensReady = true;
}

std::string LoadRun::TokenFor(const std::string& email) const
{
    const auto it = m_Tokens.find(email);
    return it == m_Tokens.end() ? std::string() : it->second;
}

void LoadRun::AddRoundTrip(std::chrono::microseconds rtt)
{
    const std::lock_guard lock(m_Mutex);
    m_RoundTrips.push_back(rtt.count());
}

std::string LoadRun::Report(std::chrono::duration<double> measured) const
{
    std::vector<int64_t> trips;
    std::vector<int64_t> held;
    {
        // Copies the samples, so sorting and formatting do not keep clients waiting for the mutex.
        const std::lock_guard lock(m_Mutex);
        trips = m_RoundTrips;
        held = m_SlowHeldMs;
    }
    std::ostringstream out;
    out << "clients " << m_Options.m_Clients << ", think " << m_Options.m_ThinkMs << " ms, measured "
        << measured.count() << " s: " << trips.size() << " moves (" << trips.size() / std::max(measured.count(), 1e-9)
        << " per s), " << m_Refused << " refused, " << m_FinishedGames << " games finished, " << m_Failed
        << " clients failed";
    if (m_Options.m_bResumeAll)
        out << "; " << m_Resumed << " games resumed, " << m_ResumeFailed << " could not be";
    if (m_Options.m_Pipeliners > 0)
        out << "; " << m_Options.m_Pipeliners << " pipeliners had " << m_Listed << " open game lists answered ("
            << m_Listed / std::max(measured.count(), 1e-9) << " per s)";
    if (m_Options.m_SlowConnections > 0) {
        out << "; " << m_Options.m_SlowConnections << " slow connections dropped " << held.size() << " times";
        if (!held.empty())
            out << ", held at most " << *std::max_element(held.begin(), held.end()) << " ms";
    }
    if (!trips.empty()) {
        std::sort(trips.begin(), trips.end());
        // Reads a quantile from the sorted trips and converts microseconds to milliseconds. With
        // 150 trips, 0.5 picks index 75 and 0.99 picks 148; the cap keeps the index inside the
        // vector.
        const auto at = [&](double q) {
            return static_cast<double>(trips[std::min(trips.size() - 1, static_cast<std::size_t>(q * trips.size()))])
                / 1000.0;
        };
        out << "; move round trip median " << at(0.5) << " ms, 99th percentile " << at(0.99) << " ms, max "
            << static_cast<double>(trips.back()) / 1000.0 << " ms";
    }
    return out.str();
}

}
