#include "platform/device/UrlOpener.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform::device {

namespace {

constexpr std::string_view k_scheme = "https://";

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}

bool UrlOpener::IsAllowed(std::string_view url)
{
    if (!StartsWithNoCase(url, k_scheme))
        return false;
    const bool bPlain = std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
    if (!bPlain)
        return false;
    // The authority runs to the first '/', '?' or '#'; it must name a host, not only user info or a port.
    const std::string_view rest = url.substr(k_scheme.size());
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    return !authority.empty() && authority.front() != ':';
}

std::optional<std::vector<std::string>> UrlOpener::BuildCommand(std::string_view url)
{
    if (!IsAllowed(url))
        return std::nullopt;
    return std::vector<std::string> { k_launcher, std::string(url) };
}

bool UrlOpener::Open(std::string_view url)
{
    const auto command = BuildCommand(url);
    if (!command) {
        // The address may carry a token; only its length is told.
        log::Warning("Refused to open a web page that is not an https address ({} characters)", url.size());
        return false;
    }
    std::vector<char*> argv;
    for (const std::string& argument : *command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int error = ::posix_spawnp(&child, k_launcher, nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        log::Warning("Cannot start {}: {}", k_launcher, std::strerror(error));
        return false;
    }
    // Reaped aside so the launcher leaves no zombie and the frame does not wait for the browser.
    std::thread([child] {
        int status = 0;
        ::waitpid(child, &status, 0);
    }).detach();
    return true;
}

}
