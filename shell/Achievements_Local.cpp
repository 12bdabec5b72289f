/*
 * Adds each report to the rows with its id, then marks and announces a row that reaches its
 * target. The table is borrowed and must outlive its use here.
 */
#include "shell/Achievements_Local.h"

#include "platform/log/Log.h"
#include "shell/AchievementData.h"
#include "shell/AchievementManagerWrapper.h"

namespace shell {

void Achievements_Local::Initialize(std::vector<AchievementData>* table)
{
    platform::log::Message("Achievements_Local.Initialize");
    m_achievements = table;
}

void Achievements_Local::IncrementAchievement(game::EAchievements id, int32_t plusValue)
{
    if (!m_bEnabled || !m_achievements)
        return;
    for (AchievementData& row : *m_achievements) {
        if (row.id != id || row.bHasAchieved || row.dontShowAchievement)
            continue;
        int32_t count = 0;
        if (row.isBitField) {
            // A repeated bit adds nothing: reports of 1, 4 and 1 leave 5, which counts as 2.
            row.currentValue |= plusValue;
            count = AchievementManagerWrapper::CountBits(row.currentValue);
        } else {
            row.currentValue += plusValue;
            count = row.currentValue;
        }
        if (count < row.achievedAtValue)
            continue;
        // A counter stops at its target: 9 plus 3 towards 10 is kept as 10.
        if (!row.isBitField)
            row.currentValue = row.achievedAtValue;
        row.bHasAchieved = true;
        platform::log::Message("Achievement unlocked: {}", row.idNameSteam);
        OnUnlocked.Invoke(row.displayName);
    }
}

}
