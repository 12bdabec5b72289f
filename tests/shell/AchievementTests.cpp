/*
 * Drives an AchievementManagerWrapper through reports, commits and restarts, and checks its rows
 * in memory as well as the preference file. IncrementAchievement only queues a report; CommitQueue
 * applies the queue and saves it, while ClearQueue drops it. Start builds a small world around the
 * layer and steps one frame, in which stored progress is loaded. Stored opens the file anew, so it
 * sees what was saved and not what is merely held in memory.
 */
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"
#include "shell/AchievementManagerWrapper.h"
#include "tests/platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace shell {
namespace {

using game::EAchievements;

// For a bit field, target is the number of distinct bits needed, not a mask. bListed is stored
// inverted.
AchievementData Row(EAchievements id, const char* key, int target, bool bBits = false, bool bListed = true)
{
    AchievementData row;
    row.id = id;
    row.idNameSteam = key;
    row.achievedAtValue = target;
    row.isBitField = bBits;
    row.dontShowAchievement = !bListed;
    return row;
}

// The layer on its own object over a preference file, started as the app starts it.
class AchievementLayerTest : public ::testing::Test
{
protected:
    // Three rows unless given: a counter, a bit field and an unlisted one.
    AchievementManagerWrapper& Start(std::vector<AchievementData> rows
                                     = { Row(EAchievements::WinAgainstAI, "WinAgainstAI", 3),
                                         Row(EAchievements::DominateAnyRegion, "DominateAnyRegion", 3, true),
                                         Row(EAchievements::WinTutorial, "WinTutorial", 1, false, false) },
                                     bool bPlaytestSuffix = false)
    {
        // The layer is handed a raw pointer to this store, so a test that starts twice must reset
        // m_World before the store is replaced.
        m_Preferences = std::make_unique<platform::store::PreferenceStore>(File());
        m_World = std::make_unique<platform::scene::World>();
        m_Loop = std::make_unique<platform::scene::FrameLoop>(*m_World);
        auto* layer = m_World->CreateScene("Startup")
                          .CreateRoot("ScreenManager")
                          ->AddComponent<AchievementManagerWrapper>(m_Preferences.get());
        layer->m_usePlaytestSuffix = bPlaytestSuffix;
        layer->m_achievements = std::move(rows);
        // The suffix flag and the rows have to be set before this first frame, because the layer
        // reads them when it loads.
        m_Loop->Step(1.0 / 60.0);
        return *layer;
    }
    std::filesystem::path File() const { return m_Folder.Path() / "preferences.json"; }
    int Stored(const char* key) const
    {
        // The default of -1 tells a key that was never written from a stored 0.
        return platform::store::PreferenceStore(File()).GetInt(std::string("Achievement_") + key, -1);
    }

    // Members are destroyed in reverse: the loop before its world, the world before the store its
    // layer points to, and the folder last.
    platform::test::TempFolder m_Folder;
    std::unique_ptr<platform::store::PreferenceStore> m_Preferences;
    std::unique_ptr<platform::scene::World> m_World;
    std::unique_ptr<platform::scene::FrameLoop> m_Loop;
};

TEST_F(AchievementLayerTest, ACounterStopsAtItsTargetAndUnlocksOnce)
{
    AchievementManagerWrapper& layer = Start();
    std::vector<std::string> unlocked;
    layer.m_localSys.OnUnlocked.Add([&unlocked](std::string name) { unlocked.push_back(name); });
    // The reports add up to 7, past the target of 3, and the commit stops the value at 3.
    for (int value : { 1, 1, 5 })
        layer.IncrementAchievement(EAchievements::WinAgainstAI, value);
    EXPECT_FALSE(layer.IsAchievementUnlocked(EAchievements::WinAgainstAI)) << "queued, not yet committed";
    layer.CommitQueue();
    EXPECT_TRUE(layer.IsAchievementUnlocked(EAchievements::WinAgainstAI));
    EXPECT_EQ(layer.m_achievements[0].currentValue, 3);
    layer.IncrementAchievement(EAchievements::WinAgainstAI, 1);
    layer.CommitQueue();
    EXPECT_EQ(layer.m_achievements[0].currentValue, 3) << "a reached achievement does not move";
    EXPECT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(Stored("WinAgainstAI"), 3) << "the commit wrote the store to disk";
}

TEST_F(AchievementLayerTest, ABitFieldCountsDistinctBitsAndLoadsReached)
{
    {
        AchievementManagerWrapper& layer = Start();
        // The bits combine to 3, which is two distinct bits against a target of three. Adding 4
        // gives 7 and completes it; plain addition would have reached 4 already.
        for (int bits : { 1, 1, 2 })
            layer.IncrementAchievement(EAchievements::DominateAnyRegion, bits);
        layer.CommitQueue();
        EXPECT_FALSE(layer.IsAchievementUnlocked(EAchievements::DominateAnyRegion)) << "two bits of three";
        layer.IncrementAchievement(EAchievements::DominateAnyRegion, 4);
        layer.CommitQueue();
        EXPECT_TRUE(layer.IsAchievementUnlocked(EAchievements::DominateAnyRegion));
        EXPECT_EQ(Stored("DominateAnyRegion"), 7);
    }
    // Ends the first layer while its store still exists. The second Start then loads 7 from the
    // file, and its three set bits count as reached.
    m_World.reset();
    EXPECT_TRUE(Start().IsAchievementUnlocked(EAchievements::DominateAnyRegion)) << "reached again after a restart";
}

TEST_F(AchievementLayerTest, UndoneReportsAndDisabledCountingReachNothing)
{
    AchievementManagerWrapper& layer = Start();
    layer.IncrementAchievement(EAchievements::WinAgainstAI, 3);
    layer.ClearQueue();
    layer.CommitQueue();
    EXPECT_FALSE(layer.IsAchievementUnlocked(EAchievements::WinAgainstAI));
    EXPECT_EQ(Stored("WinAgainstAI"), -1) << "an empty commit writes nothing";
    // While counting is disabled a report is turned away before the queue, not at the commit.
    layer.SetEnabled(false);
    layer.IncrementAchievement(EAchievements::WinAgainstAI, 3);
    EXPECT_TRUE(layer.Queue().empty()) << "a hot-seat game counts nothing";
    layer.SetEnabled(true);
    // The target of this row is 1, so a single report would complete it if it were listed.
    layer.IncrementAchievement(EAchievements::WinTutorial, 1);
    layer.CommitQueue();
    EXPECT_EQ(layer.m_achievements[2].currentValue, 0) << "an achievement kept off the list is never advanced";
}

TEST_F(AchievementLayerTest, ThePlaytestSuffixLeavesTheProgressKeyAlone)
{
    {
        platform::store::PreferenceStore stored(File());
        stored.SetInt("Achievement_WinAgainstAI", 2);
        ASSERT_TRUE(stored.Save());
    }
    AchievementManagerWrapper& layer = Start({ Row(EAchievements::WinAgainstAI, "WinAgainstAI", 3) }, true);
    // The suffix goes on idNameSteam only. Progress keeps the key without it, so the stored 2 is
    // loaded and one more report makes 3.
    EXPECT_EQ(layer.m_achievements[0].idNameSteam, "WinAgainstAI.pt");
    EXPECT_EQ(layer.m_achievements[0].currentValue, 2);
    layer.IncrementAchievement(EAchievements::WinAgainstAI, 1);
    layer.CommitQueue();
    EXPECT_EQ(Stored("WinAgainstAI"), 3) << "read and written under one key";
    EXPECT_EQ(Stored("WinAgainstAI.pt"), -1);
}

TEST(AchievementBits, CountBitsCountsEverySetBit)
{
    // 0x50 is 0101 0000 in binary, hence two bits. -1 has all 32 bits set, and shifting it right
    // as a signed value would never bring it to zero.
    const std::pair<int32_t, int32_t> cases[] = { { 0, 0 }, { 1, 1 }, { 7, 3 }, { 0x50, 2 }, { -1, 32 } };
    for (const auto& [value, bits] : cases)
        EXPECT_EQ(AchievementManagerWrapper::CountBits(value), bits) << value;
}

}
}
