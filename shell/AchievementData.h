#pragma once

#include "game/EAchievements.h"

#include <cstdint>
#include <string>

namespace shell {

// One achievement of the table: its target, how progress counts, its ids, icons and texts, and
// the progress made so far.
struct AchievementData
{
    game::EAchievements id { game::EAchievements::WinTutorial };
    int32_t achievedAtValue { 1 };
    // Progress is a set of bits; the achievement is reached when enough distinct bits are set.
    bool isBitField { false };
    std::string steamStatName;
    // Also the key of the stored progress.
    std::string idNameSteam;
    std::string idNameIOS;
    std::string idNameAndroid;
    std::string lockedSpritePath;
    std::string unlockedSpritePath;
    std::string displayName;
    std::string displayDescription;
    bool isHiddenAchievement { false };
    bool dontShowAchievement { false };
    int32_t currentValue { 0 };
    bool bHasAchieved { false };
};

}
