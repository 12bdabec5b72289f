#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace online {

// The thinking time per player that an online game can be created with: the seconds that travel
// to the server and back in the game headers, and the label every screen shows for them. Values
// no longer offered still arrive in the headers of older games and only ever turn into labels.
class PlayerTimers
{
public:
    // Offered, ascending: the nearest-choice lookup searches it by halving.
    static constexpr std::array<int32_t, 9> s_playerTimerOptions { 2700,   5400,   10800,   21600,  86400,
                                                                   259200, 604800, 1814400, 3888000 };
    static constexpr std::array<const char*, 9> s_playerTimerText { "45 Minutes", "90 Minutes", "3 Hours",
                                                                    "6 Hours",    "1 Day",      "3 Days",
                                                                    "7 Days",     "21 Days",    "45 Days" };
    static constexpr std::array<int32_t, 4> s_DeprecatedPlayerTimerOptions { 1800, 3600, 7200, 14400 };
    static constexpr std::array<const char*, 4> s_DeprecatedPlayerTimerText { "30 Minutes", "1 Hour", "2 Hours",
                                                                              "4 Hours" };
    static constexpr const char* k_UnknownTimeText = "ERROR: Time Unknown";

    // The label of an exact offered or deprecated value; any other value gives k_UnknownTimeText.
    static std::string GetTimeStringFromSeconds(int32_t seconds);
    // The index of the element of the ascending, non-empty values nearest to t; a tie goes to the
    // lower index. An empty list gives -1.
    static int32_t GetClosestValue(int32_t t, std::span<const int32_t> values);
};

}
