/*
 * Holds reported progress in m_queue until CommitQueue replays it, in order, into m_localSys,
 * which updates the rows of m_achievements. The commit then stores every row's value and empties
 * the queue. Start restores the stored values and lends m_localSys a pointer to the table, so the
 * table must be filled before it.
 */
#include "shell/AchievementManagerWrapper.h"

#include "platform/log/Log.h"
#include "platform/store/PreferenceStore.h"

namespace shell {

AchievementManagerWrapper::AchievementManagerWrapper(platform::store::PreferenceStore* preferences)
    : m_preferences(preferences)
{ }

// Each step clears the lowest set bit, so the loop runs once per set bit: 22 becomes 20, 16, then
// 0, giving 3. The unsigned copy keeps the subtraction defined for negative values.
int32_t AchievementManagerWrapper::CountBits(int32_t value)
{
    auto bits = static_cast<uint32_t>(value);
    int32_t count = 0;
    while (bits != 0) {
        bits &= bits - 1;
        ++count;
    }
    return count;
}

// "win" and "win.pt" both give "Achievement_win", so the key stays the same before and after Start
// appends the suffix.
std::string AchievementManagerWrapper::ProgressKey(const AchievementData& row)
{
    std::string id = row.idNameSteam;
    const std::string suffix = k_PlaytestSuffix;
    if (id.size() > suffix.size() && id.compare(id.size() - suffix.size(), suffix.size(), suffix) == 0)
        id.resize(id.size() - suffix.size());
    return k_KeyPrefix + id;
}

void AchievementManagerWrapper::Start()
{
    for (AchievementData& row : m_achievements) {
        row.currentValue = m_preferences ? m_preferences->GetInt(ProgressKey(row), 0) : 0;
        // Only the number is stored; whether the target is reached is worked out from it, so an
        // unlock from an earlier run is not announced again.
        row.bHasAchieved = (row.isBitField ? CountBits(row.currentValue) : row.currentValue) >= row.achievedAtValue;
        if (m_usePlaytestSuffix) {
            row.idNameIOS += k_PlaytestSuffix;
            row.idNameSteam += k_PlaytestSuffix;
        }
    }
    m_localSys.m_bEnabled = true;
    m_localSys.Initialize(&m_achievements);
}

void AchievementManagerWrapper::OnDestroy()
{
    SaveData();
}

void AchievementManagerWrapper::IncrementAchievement(game::EAchievements id, int32_t addedValue)
{
    if (m_bEnabled)
        m_queue.push_back({ id, addedValue });
}

void AchievementManagerWrapper::CommitQueue()
{
    if (m_queue.empty())
        return;
    for (const QueuedAchievementProgress& item : m_queue)
        m_localSys.IncrementAchievement(item.achievement, item.progress);
    SaveData();
    if (m_preferences && !m_preferences->Save())
        platform::log::Warning("AchievementManagerWrapper: the achievement progress was not written");
    // Cleared even after a failed write, because the items are already counted in the table and
    // would count twice.
    m_queue.clear();
}

void AchievementManagerWrapper::SaveData()
{
    if (!m_preferences)
        return;
    for (const AchievementData& row : m_achievements)
        m_preferences->SetInt(ProgressKey(row), row.currentValue);
}

void AchievementManagerWrapper::IncrementQueuedAchievement(game::EAchievements id, int32_t addedValue)
{
    m_localSys.IncrementAchievement(id, addedValue);
}

bool AchievementManagerWrapper::IsAchievementUnlocked(game::EAchievements id) const
{
    for (const AchievementData& row : m_achievements)
        if (row.id == id)
            return row.bHasAchieved;
    platform::log::Error("Unable to Find Achievement with ID: {}", static_cast<int>(id));
    return false;
}

}
