/*
 * Exercises the frame-driven loads of AssetManager: a test starts a load with a list of paths,
 * calls Pump once for each simulated frame and reads progress and results from the returned
 * handle. The fixture writes its own pictures and sound into a temporary root. Nothing advances
 * between Pump calls, so the state after each step can be stated exactly.
 */
#include "platform/assets/AssetManager.h"

#include "platform/audio/RecordingBackend.h"
#include "tests/platform/assets/TestAssets.h"

#include <gtest/gtest.h>

namespace platform::assets {
namespace {

class AsyncLoadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Picture i is i pixels wide, so a width read back tells which file it came from: C003.png
        // is 3 wide.
        for (int i = 1; i <= 4; ++i)
            m_Files.WritePng("Cards/Standard/C00" + std::to_string(i) + ".png", i);
        m_Files.WriteWav("Music/Turn1.wav", 100);
    }

    test::TestAssets m_Files;
    audio::RecordingBackend m_Audio;
    // Declared last because it takes the root path and the backend's address; members are
    // destroyed in reverse, so both outlive the manager.
    AssetManager m_Assets { m_Files.Root(), &m_Audio };
};

TEST_F(AsyncLoadTest, ProgressAdvancesOnePathPerFrame)
{
    const auto load = m_Assets.LoadImagesAsync(m_Assets.ListFolder("Cards/Standard", EAssetKind::Image));
    EXPECT_FLOAT_EQ(load->Progress(), 0.0f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_FALSE(m_Assets.IsLoaded("Cards/Standard/C001.png"));
    for (int frame = 1; frame <= 4; ++frame) {
        m_Assets.Pump();
        EXPECT_FLOAT_EQ(load->Progress(), frame / 4.0f);
        EXPECT_EQ(load->IsDone(), frame == 4);
    }
    ASSERT_EQ(load->Results().size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(load->Results()[static_cast<std::size_t>(i)]->GetWidth(), i + 1);
    // What the load brought in is the shared asset.
    EXPECT_EQ(m_Assets.LoadImage("Cards/Standard/C003.png"), load->Results()[2]);
    // A Pump after the end must not push progress past 1.
    m_Assets.Pump();
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
}

TEST_F(AsyncLoadTest, AMissingPathLeavesANullInItsPlace)
{
    // C999 was never written. Its null keeps the later result at the index of its own path, so
    // callers can match the two lists.
    const auto load = m_Assets.LoadImagesAsync({ "Cards/Standard/C001", "Cards/Standard/C999", "Cards/Standard/C002" });
    for (int i = 0; i < 3; ++i)
        m_Assets.Pump();
    ASSERT_TRUE(load->IsDone());
    EXPECT_TRUE(load->Results()[0]);
    EXPECT_FALSE(load->Results()[1]);
    EXPECT_TRUE(load->Results()[2]);
}

TEST_F(AsyncLoadTest, LoadsRunSideBySide)
{
    const auto card = m_Assets.LoadImagesAsync({ "Cards/Standard/C001" });
    const auto turn = m_Assets.LoadClipsAsync({ "Music/Turn1" });
    EXPECT_FALSE(card->Result());
    // One Pump finishes both, so neither load waits for the other.
    m_Assets.Pump();
    ASSERT_TRUE(card->IsDone() && turn->IsDone());
    EXPECT_EQ(card->Result()->GetWidth(), 1);
    EXPECT_EQ(turn->Result()->FrameCount(), 100);
}

TEST_F(AsyncLoadTest, AnEmptyLoadIsDoneAtOnce)
{
    // With no paths, progress has to be 1 and not the result of dividing zero by zero.
    const auto load = m_Assets.LoadImagesAsync({});
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_FALSE(load->Result());
}

TEST_F(AsyncLoadTest, DroppingTheHandleCancelsTheRest)
{
    auto load = m_Assets.LoadImagesAsync({ "Cards/Standard/C001", "Cards/Standard/C002" });
    m_Assets.Pump();
    // Released after one of two paths: C001 stays loaded, while C002 is not loaded by the two
    // further pumps.
    load.reset();
    m_Assets.Pump();
    m_Assets.Pump();
    EXPECT_TRUE(m_Assets.IsLoaded("Cards/Standard/C001"));
    EXPECT_FALSE(m_Assets.IsLoaded("Cards/Standard/C002"));
}

}
}
