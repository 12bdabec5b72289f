#pragma once

#include "shell/AchievementData.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Bitmap;
}

namespace scenes {

// The game's achievements, and their list icons, drawn here: a medal in the colour of the
// achievement's kind with an emblem of its own, grey with a padlock while locked.
class AchievementTable
{
public:
    static constexpr int k_IconSize = 96;

    static std::vector<shell::AchievementData> Rows();
    // An icon by its path ("Achievements/WinAsUSSR" or "Achievements/WinAsUSSR_Locked"); none for
    // a path of no achievement.
    static std::shared_ptr<const platform::ui::Bitmap> DrawIcon(const std::string& path);
};

}
