/*
 * Turns the command line into an AppOptions or a single error message. ParseAppOptions walks the
 * arguments once and stops at the first one it can't accept. The value parsers report failure as
 * an empty optional, and ParseAppOptions words the message. ParseServerAddress also checks the
 * server stored in the preferences, so a change to its rules affects addresses saved by earlier
 * runs.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <vector>

namespace app {

namespace {

template <typename T>
std::optional<T> ParseWhole(std::string_view text, T low, T high)
{
    T value {};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "60x" stops at the x and is refused, as are an empty
    // text, a leading space or plus sign, and a value that overflows T.
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

}

const char* AppOptions::Usage()
{
    return "Usage: kelvor [options]\n"
           "  --headless          run without a window\n"
           "  --frames N          run N frames, then exit\n"
           "  --snapshot FILE     write the last frame to FILE as PNG\n"
           "  --data-dir DIR      keep settings, saves and the log in DIR\n"
           "  --server HOST:PORT  the online game server\n"
           "  --size WxH          the window's size (default 1280x720), or the frames' size of --headless\n"
           "  --help              show this and exit\n";
}

std::optional<ServerAddress> ParseServerAddress(std::string_view text)
{
    // Splits at the last colon, so that "[::1]:7000" gives the host "[::1]" and the port "7000".
    // Refusing a colon at position 0 keeps the host non-empty for front() below.
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;
    std::string_view host = text.substr(0, colon);
    // A bracketed IPv6 literal: "[::1]:7000".
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']')
            return std::nullopt;
        host = host.substr(1, host.size() - 2);
    } else if (host.find(':') != std::string_view::npos) {
        // In an unbracketed "::1:7000" nobody could tell where the address ends and the port
        // begins.
        return std::nullopt;
    }
    // Refuses spaces, control characters and non-ASCII bytes. Where char is signed, bytes from
    // 0x80 up are negative and already fail the first test; the cast catches them where it is
    // unsigned.
    for (char c : host)
        if (c <= ' ' || c == '/' || c == '@' || static_cast<unsigned char>(c) >= 0x7F)
            return std::nullopt;
    // "host:" leaves an empty port text, which ParseWhole refuses. The range also makes the
    // narrowing to uint16_t below lossless.
    const std::optional<int> port = ParseWhole<int>(text.substr(colon + 1), 1, 65535);
    if (!port)
        return std::nullopt;
    return ServerAddress { std::string(host), static_cast<uint16_t>(*port) };
}

std::optional<FrameSize> ParseFrameSize(std::string_view text)
{
    // Splits at the first lowercase x; in "1280x720x2" the rest, "720x2", is then refused as a
    // height.
    const size_t cross = text.find('x');
    if (cross == std::string_view::npos)
        return std::nullopt;
    const std::optional<int> width
        = ParseWhole<int>(text.substr(0, cross), AppOptions::k_minSide, AppOptions::k_maxSide);
    const std::optional<int> height
        = ParseWhole<int>(text.substr(cross + 1), AppOptions::k_minSide, AppOptions::k_maxSide);
    if (!width || !height)
        return std::nullopt;
    return FrameSize { *width, *height };
}

AppOptionsResult ParseAppOptions(std::span<const std::string_view> arguments)
{
    AppOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view name = arguments[i];
        if (name == "--headless") {
            options.bHeadless = true;
            continue;
        }
        if (name == "--help" || name == "-h") {
            // Parsing goes on after --help, so a bad argument later in the line still ends in an
            // error.
            options.bHelp = true;
            continue;
        }
        const bool bTakesValue = name == "--frames" || name == "--snapshot" || name == "--data-dir"
            || name == "--server" || name == "--size";
        if (!bTakesValue)
            return { std::nullopt, "unknown option '" + std::string(name) + "'" };
        // An empty argument counts as missing. Any other text is taken as the value, even if it
        // looks like an option.
        if (i + 1 >= arguments.size() || arguments[i + 1].empty())
            return { std::nullopt, std::string(name) + " needs a value" };
        const std::string_view value = arguments[++i];
        if (name == "--frames") {
            options.frames = ParseWhole<int>(value, 1, AppOptions::k_maxFrames);
            if (!options.frames)
                return { std::nullopt,
                         "--frames takes a whole number from 1 to 100000000, not '" + std::string(value) + "'" };
        } else if (name == "--snapshot") {
            options.snapshot = std::filesystem::path(value);
        } else if (name == "--data-dir") {
            options.dataDir = std::filesystem::path(value);
        } else if (name == "--size") {
            options.size = ParseFrameSize(value);
            if (!options.size)
                return { std::nullopt,
                         "--size takes WxH with sides from 320 to 8192, not '" + std::string(value) + "'" };
        } else {
            // Only --server is left here. A new option added to bTakesValue needs its own branch
            // above, or its value would be parsed as a server.
            options.server = ParseServerAddress(value);
            if (!options.server)
                return { std::nullopt,
                         "--server takes HOST:PORT with a port from 1 to 65535, not '" + std::string(value) + "'" };
        }
    }
    return { options, {} };
}

}
