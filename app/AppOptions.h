#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

// The online server to use, as --server HOST:PORT gives it; kept for the online client.
struct ServerAddress
{
    std::string host;
    uint16_t port { 0 };

    friend bool operator==(const ServerAddress&, const ServerAddress&) = default;
};

// A window or frame size in pixels, as --size WxH gives it.
struct FrameSize
{
    int width { 0 };
    int height { 0 };

    friend bool operator==(const FrameSize&, const FrameSize&) = default;
};

// The command line of the game.
struct AppOptions
{
    bool bHeadless { false };
    bool bHelp { false };
    // Run this many frames and exit; empty runs until the player quits.
    std::optional<int> frames;
    // Render the last frame to this PNG with the software renderer.
    std::optional<std::filesystem::path> snapshot;
    std::optional<std::filesystem::path> dataDir;
    std::optional<ServerAddress> server;
    // The window's size, and the frames' size of a headless run; empty: the defaults.
    std::optional<FrameSize> size;

    static constexpr int k_maxFrames = 100'000'000;
    static constexpr int k_minSide = 320;
    static constexpr int k_maxSide = 8192;
    static const char* Usage();
};

// The options, or what was wrong with the command line.
struct AppOptionsResult
{
    std::optional<AppOptions> options;
    std::string error;
};

// Parses argv (without the program name). Every value is checked here, once: a count must be a
// whole number in range, a server a host and a port 1..65535.
AppOptionsResult ParseAppOptions(std::span<const std::string_view> arguments);
std::optional<ServerAddress> ParseServerAddress(std::string_view text);
// "WxH" with both sides from 320 to 8192.
std::optional<FrameSize> ParseFrameSize(std::string_view text);

}
