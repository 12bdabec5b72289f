#pragma once

#include "game/EAchievements.h"
#include "platform/ui/Event.h"

#include <cstdint>
#include <string>
#include <vector>

namespace shell {

struct AchievementData;

// The achievements backend of the desktop, which has no platform service: progress is counted
// into the shared table and an unlock is announced to the app (and logged) once per run.
class Achievements_Local
{
public:
    void Initialize(std::vector<AchievementData>* table);
    // Adds a report to every row of the id that is neither reached nor hidden from the list.
    void IncrementAchievement(game::EAchievements id, int32_t plusValue);
    std::string GetUsername() const { return {}; }

    bool m_bEnabled { true };
    // The name of an achievement as it is reached.
    platform::ui::Event<std::string> OnUnlocked;

private:
    std::vector<AchievementData>* m_achievements { nullptr };
};

}
