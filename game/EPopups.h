#pragma once

#include <cstdint>

namespace game {

// The in-game popups by registry slot. Ids above ANNOUNCE_LIMIT are the announcements, which close
// without the close sound.
enum class EPopups : int32_t
{
    NONE = 0,
    COUP = 1,
    REALIGN = 2,
    WAR = 3,
    SPACE_RACE = 4,
    TRAP = 5,
    SCORING = 6,
    DEFCON = 7,
    YES_NO = 8,
    RESULTS = 9,
    BIDDING = 10,
    OSTREL = 11,
    DETAILS_SPACE_RACE = 12,
    DETAILS_DEFCON = 13,
    DETAILS_FINAL_SCORING = 14,
    DETAILS_GAME_OVER = 15,
    DETAILS_REMATCH = 16,
    DETAILS_TURN_TRACK = 17,
    ANNOUNCE_TURN = 18,
    ANNOUNCE_ROUND_USSR = 19,
    ANNOUNCE_ROUND_USA = 20,
    ANNOUNCE_DEFCON = 21,
    ANNOUNCE_ENDTURN = 22,
    ANNOUNCE_HEADLINE = 23,
    ANNOUNCE_RESHUFFLE = 24,
    ANNOUNCE_OSTREL = 25,
    COUNT = 26,
};

constexpr EPopups ANNOUNCE_LIMIT = EPopups::DETAILS_TURN_TRACK;

constexpr bool IsAnnouncement(EPopups popup)
{
    return static_cast<int32_t>(popup) > static_cast<int32_t>(ANNOUNCE_LIMIT);
}

}
