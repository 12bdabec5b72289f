#pragma once

#include <cstdint>

namespace game {

// The announcements setting, as the preference "Option_Announcements" stores it. It governs the
// turn, action-round, DEFCON, end-of-turn, headline and reshuffle announcements only; the tutorial
// shows them as Automatic when the setting is Off.
enum class EAnnouncementType : int32_t
{
    // Shown, and each fades out by itself.
    Automatic = 0,
    // Shown, and each waits for its Continue button.
    WaitForPlayer = 1,
    Off = 2,
};

}
