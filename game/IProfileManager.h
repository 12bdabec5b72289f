#pragma once

#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace game {

// The app-wide offline profiles on "/ScreenManager" as the in-game code sees them: the end of a game
// and a forfeit count into the profile of a player's display name. The profile manager is built
// with the front end and derives from this contract.
class IProfileManager : public platform::scene::Component
{
public:
    // One profile, in the member order of the profiles file. The counters a finished game adds to:
    // the plain ones count STANDARD games, the _var ones every other scenario.
    struct OfflineProfileEntry
    {
        std::string name {};
        uint32_t flags { 0 };
        uint32_t avatarIndex_USSR { 1 };
        uint32_t avatarIndex_USA { 2 };
        uint32_t completed { 0 };
        uint32_t forfeits { 0 };
        uint32_t USSR_wins { 0 };
        uint32_t USSR_losses { 0 };
        uint32_t USA_wins { 0 };
        uint32_t USA_losses { 0 };
        uint32_t completed_var { 0 };
        uint32_t forfeits_var { 0 };
        uint32_t USSR_wins_var { 0 };
        uint32_t USSR_losses_var { 0 };
        uint32_t USA_wins_var { 0 };
        uint32_t USA_losses_var { 0 };
        int64_t idNumber { 0 };

        friend bool operator==(const OfflineProfileEntry&, const OfflineProfileEntry&) = default;
    };

    // The first profile whose name equals name ignoring case; null when there is none.
    virtual OfflineProfileEntry* GetProfile(const std::string& name) = 0;
    // Writes the profiles file; false when it could not be written.
    virtual bool Save() = 0;
};

}
