#pragma once

#include "game/IAchievementManagerWrapper.h"
#include "shell/AchievementData.h"
#include "shell/Achievements_Local.h"

#include <string>
#include <vector>

namespace platform::store {
class PreferenceStore;
}

namespace shell {

// The app-wide achievements layer on "/ScreenManager": progress reported in a game is queued and
// reaches the table only when the move is committed or the game ends; a commit also stores every
// achievement's progress and writes the preference store, so an unlock survives a crash or quit.
class AchievementManagerWrapper : public game::IAchievementManagerWrapper
{
public:
    static constexpr const char* k_KeyPrefix = "Achievement_";
    static constexpr const char* k_PlaytestSuffix = ".pt";

    struct QueuedAchievementProgress
    {
        game::EAchievements achievement;
        int32_t progress;
    };

    explicit AchievementManagerWrapper(platform::store::PreferenceStore* preferences);

    bool m_usePlaytestSuffix { false };
    std::vector<AchievementData> m_achievements;
    Achievements_Local m_localSys;

    void IncrementAchievement(game::EAchievements id, int32_t addedValue) override;
    void CommitQueue() override;
    void ClearQueue() override { m_queue.clear(); }
    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
    void SaveData();
    void IncrementQueuedAchievement(game::EAchievements id, int32_t addedValue);
    bool IsAchievementUnlocked(game::EAchievements id) const;
    std::string GetPlatformBasedUsername() const { return m_localSys.GetUsername(); }
    static int32_t CountBits(int32_t value);

    const std::vector<QueuedAchievementProgress>& Queue() const { return m_queue; }
    // The key of a row's stored progress: always the table's own id, with or without the playtest suffix.
    static std::string ProgressKey(const AchievementData& row);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    platform::store::PreferenceStore* m_preferences;
    std::vector<QueuedAchievementProgress> m_queue;
};

}
