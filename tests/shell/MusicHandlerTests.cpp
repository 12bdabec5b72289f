/*
 * Tests the adaptive music of the game table against a backend that records voices instead of
 * playing them, so clips, volumes and positions can be read back exactly. A block is four layers
 * that start together and loop in step; a change of DEFCON only fades their volumes, and blocks
 * follow one another when a pass ends. Victory tracks, effects and turn clips share the handler
 * but have rules of their own. Time advances only through Run, so tests build the handler with
 * Make, adjust its fields and then run it.
 */
#include "platform/assets/AssetManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"
#include "shell/MusicHandler_Kelvor.h"
#include "tests/platform/audio/WavFile.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace shell {
namespace {

using game::SoundEffects;
using platform::audio::AudioClip;

constexpr double k_Frame = 1.0 / 60.0;
// Every layer is one pass of 2 s, so blocks can end at 2, 4, 6 s and so on after they start; the
// times in the rotation tests follow from this.
constexpr double k_LayerSeconds = 2.0;

// Builds a clip in memory with a constant low signal. Each frame has two samples, one per channel,
// hence frames * 2.
std::shared_ptr<const AudioClip> Clip(std::string name, double seconds)
{
    const auto frames = static_cast<std::size_t>(seconds * AudioClip::k_sampleRate);
    return std::make_shared<const AudioClip>(std::move(name), std::vector<float>(frames * 2, 0.1f));
}

// The music handler of a game table over the recording audio backend, with two blocks of
// two-second layers ("B0D5" is block 0's DEFCON 5 layer), three effects and two turn clips.
class MusicHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Turn clips are loaded by path through the asset manager, so they need real files, unlike
        // the clips that Make builds in memory.
        m_Folder.WriteFile("Music/Turn01.wav", platform::test::MakeWav(44100, 2, AudioClip::k_sampleRate));
        m_Folder.WriteFile("Music/Turn02.wav", platform::test::MakeWav(44100, 2, AudioClip::k_sampleRate));
        m_Preferences.SetFloat(MusicHandler_Kelvor::k_MusicVolumeKey, 0.8f);
    }

    // Creates a handler and fills in what a scene would normally supply. The music does not start
    // before the next Run, so a test may still change blocks or fields after this returns.
    MusicHandler_Kelvor* Make(int blocks = 2)
    {
        auto* music = m_Scene.CreateRoot("Music" + std::to_string(m_Made++))
                          ->AddComponent<MusicHandler_Kelvor>(m_Audio, &m_Assets, &m_Preferences);
        for (int b = 0; b < blocks; ++b) {
            const std::string stem = "B" + std::to_string(b) + "D";
            music->m_defconBlocks.push_back({ Clip(stem + "2", k_LayerSeconds), Clip(stem + "3", k_LayerSeconds),
                                              Clip(stem + "4", k_LayerSeconds), Clip(stem + "5", k_LayerSeconds) });
        }
        // Sources 0 and 1 carry the victory tracks, and sources 2 to 5 the layers, so a layer's
        // source index equals its DEFCON level.
        music->m_audio[0]->SetClip(Clip("VictoryUSSR", 20));
        music->m_audio[1]->SetClip(Clip("VictoryUSA", 20));
        // The 0.5 is the cooldown in seconds. It is longer than the 0.2 s clip, so a repeat can be
        // refused after the sound itself has ended.
        for (const char* name : { "OpenTray", "CloseTray", "CloseMenu" })
            music->m_sounds.push_back({ Clip(name, 0.2), 0.5f, false });
        music->m_turnTrackPaths = { "Music/Turn01", "Music/Turn02" };
        music->m_minTimeBeforeSwitchingTracks = 3;
        music->m_fadeTime = 1;
        m_Music = music;
        return music;
    }
    // Adding 0.5 rounds to the nearest frame, so that 3.9 s gives 234 frames even if the division
    // lands just below. Audio moves before the loop, so the handler sees voices that have already
    // advanced in the same frame.
    void Run(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / k_Frame + 0.5); ++i) {
            m_Audio.Update(k_Frame);
            m_Loop.Step(k_Frame);
        }
    }
    float Volume(int source) const { return m_Music->m_audio[static_cast<std::size_t>(source)]->Volume(); }
    // The voices that play now, by clip name.
    std::vector<platform::audio::VoiceState> Playing(const std::string& prefix) const
    {
        std::vector<platform::audio::VoiceState> voices;
        // Searching backwards from position 0 tests for a prefix: "B" finds every layer, "B0D"
        // those of block 0.
        for (const auto& voice : m_Backend.Playing())
            if (voice.clipName.rfind(prefix, 0) == 0)
                voices.push_back(voice);
        return voices;
    }
    // The clips started so far, in order, whose names start with prefix.
    std::vector<std::string> Started(const std::string& prefix) const
    {
        std::vector<std::string> names;
        for (const auto& played : m_Backend.History())
            if (played.voice.clipName.rfind(prefix, 0) == 0)
                names.push_back(played.voice.clipName);
        return names;
    }

    // The order of these members matters: the folder, the backend and the world come before the
    // objects built on them, and are destroyed after them.
    platform::test::TempFolder m_Folder;
    platform::audio::RecordingBackend m_Backend;
    platform::audio::AudioSystem m_Audio { m_Backend };
    platform::assets::AssetManager m_Assets { m_Folder.Path(), &m_Backend };
    platform::store::PreferenceStore m_Preferences { m_Folder.Path() / "prefs.json" };
    platform::scene::World m_World;
    platform::scene::FrameLoop m_Loop { m_World };
    platform::scene::Scene& m_Scene { m_World.CreateScene("KelvorDrovik") };
    MusicHandler_Kelvor* m_Music { nullptr };
    int m_Made { 0 };
};

TEST_F(MusicHandlerTest, TheGameStartsOnTheFirstBlockAtTheDefconFiveMixInStep)
{
    Make();
    Run(0.5);
    const auto layers = Playing("B0D");
    ASSERT_EQ(layers.size(), 4u) << "the four layers of block 0 play together";
    for (const auto& layer : layers) {
        // Positions are compared exactly, since layers started together must not drift by even one
        // sample.
        EXPECT_EQ(layer.position, layers[0].position) << layer.clipName << " is out of step";
        EXPECT_TRUE(layer.bLoop);
    }
    EXPECT_FLOAT_EQ(Volume(5), 0.8f) << "the stored music volume";
    // The other layers play silently instead of being stopped, so they can be faded in later at
    // the right position.
    for (int source : { 2, 3, 4 })
        EXPECT_FLOAT_EQ(Volume(source), 0.0f) << source;
    for (int source : { 0, 1 })
        EXPECT_FLOAT_EQ(Volume(source), 0.8f) << source;
    EXPECT_TRUE(Playing("Victory").empty());
    EXPECT_FALSE(m_Music->IsSwitchLocked()) << "the first block runs without the lock";
}

// The layers from the current level up to 5 are audible, and level 1 sounds like level 2. The
// paired levels check the way back up: after 2 and then 4, layers 2 and 3 must be silent again.
TEST_F(MusicHandlerTest, EachDefconChangeFadesTheLayersToItsMix)
{
    struct Case
    {
        std::vector<int> levels;
        std::vector<int> audible;
    };
    const Case cases[] = {
        { { 4 }, { 4, 5 } },    { { 3 }, { 3, 4, 5 } }, { { 2 }, { 2, 3, 4, 5 } },
        { { 2, 4 }, { 4, 5 } }, { { 3, 5 }, { 5 } },    { { 1 }, { 2, 3, 4, 5 } },
    };
    for (const Case& test : cases) {
        // Block 0 has the same clip names in every case, so the old handler is destroyed and a
        // frame is run before the next one is made; its voices would otherwise be counted too.
        if (m_Music)
            m_Music->GetObject()->Destroy();
        Run(k_Frame);
        Make();
        Run(0.1);
        for (int level : test.levels) {
            m_Music->SetNewDefconMusic(level);
            // Longer than the 1 s fade, so each level settles before the next change or check.
            Run(1.5);
        }
        for (int layer = 2; layer <= 5; ++layer) {
            const bool bAudible = std::count(test.audible.begin(), test.audible.end(), layer) > 0;
            EXPECT_FLOAT_EQ(Volume(layer), bAudible ? 0.8f : 0.0f)
                << "DEFCON " << test.levels.back() << ", layer " << layer;
        }
        const auto layers = Playing("B0D");
        ASSERT_EQ(layers.size(), 4u);
        for (const auto& layer : layers)
            EXPECT_EQ(layer.position, layers[0].position) << "fades keep the layers in step";
    }
}

TEST_F(MusicHandlerTest, AFadeRunsOverTheFadeTimeAndADropToDefconOneLeavesTheVictoryTracksAlone)
{
    Make();
    Run(0.1);
    // Level 1 has no layer, and source 1 is the USA victory track, so using the level directly as
    // an index would fade the wrong source.
    m_Music->SetNewDefconMusic(1);
    // Half of the 1 s fade towards 0.8 is about 0.4; the bounds of 0.2 and 0.6 allow for the frame
    // in which it begins.
    Run(0.5);
    EXPECT_GT(Volume(2), 0.2f);
    EXPECT_LT(Volume(2), 0.6f) << "half way through the fade";
    EXPECT_FLOAT_EQ(Volume(1), 0.8f) << "the USA victory track is no layer and is not faded from silence";
    Run(1);
    EXPECT_FLOAT_EQ(Volume(2), 0.8f);
    EXPECT_EQ(m_Music->GetCurrentDefcon(), 1);
}

// Block 0 passes its 3 s minimum during its second pass and so ends at 4 s. Block 1 likewise ends
// 4 s later, at 8 s, but the lock keeps the table silent until 10 s.
TEST_F(MusicHandlerTest, BlocksRotateAfterTheirMinimumTimeAndWaitForTheSwitchLock)
{
    Make();
    Run(3.9);
    EXPECT_EQ(Started("B1"), std::vector<std::string>()) << "block 0 plays out the pass it is in";
    Run(0.3);
    EXPECT_EQ(m_Music->GetCurrentBlock(), 1) << "the block ends with its pass after 3 s, at 4 s";
    EXPECT_TRUE(m_Music->IsSwitchLocked());
    Run(5.5);
    EXPECT_TRUE(Playing("B").empty()) << "block 1 ended at 8 s";
    EXPECT_EQ(m_Music->GetCurrentBlock(), 1) << "the lock holds until 10 s after the first start";
    Run(0.6);
    EXPECT_EQ(m_Music->GetCurrentBlock(), 0) << "the rotation goes round";
    EXPECT_EQ(Playing("B0D").size(), 4u);
    // Three block starts, 0, 1 and 0 again, with four layers each make 12.
    EXPECT_EQ(Started("B").size(), 12u);
}

TEST_F(MusicHandlerTest, AFixedMusicSettingRepeatsItsBlock)
{
    // The stored number counts from 1, so 2 selects the block at index 1.
    m_Preferences.SetInt(MusicHandler_Kelvor::k_AudioBlocksKey, 2);
    Make();
    Run(0.1);
    EXPECT_EQ(m_Music->GetCurrentBlock(), 1);
    Run(9.6);
    // At 9.7 s the block has started at 0 and 4 s, and its end at 8 s still waits for the lock.
    // Starts at 10 and 14 s bring the count to four by 15.2 s.
    EXPECT_EQ(Started("B1D5").size(), 2u);
    Run(5.5);
    EXPECT_EQ(m_Music->GetCurrentBlock(), 1);
    EXPECT_EQ(Started("B0"), std::vector<std::string>());
    EXPECT_EQ(Started("B1D5").size(), 4u) << "the block starts over each time it ends";
}

TEST_F(MusicHandlerTest, AMissingBlockIsSkippedForTheNextOneWithOneWarning)
{
    platform::test::LogCapture log;
    m_Preferences.SetInt(MusicHandler_Kelvor::k_AudioBlocksKey, 2);
    Make(3);
    // Removing one layer is enough to make the whole block unusable. It is done before the first
    // Run, so the handler meets the gap when it first picks a block.
    m_Music->m_defconBlocks[1].defcon3.reset();
    Run(0.1);
    EXPECT_EQ(m_Music->GetCurrentBlock(), 2) << "block 1 lacks a layer";
    Run(15);
    EXPECT_EQ(Started("B1"), std::vector<std::string>());
    EXPECT_GE(Started("B2D5").size(), 2u) << "the game is not left silent";
    // The block stays selected in the preferences and the music restarts several times in 15 s,
    // yet the warning is not repeated.
    EXPECT_EQ(log.Count(platform::log::ELevel::Warning), 1);
}

TEST_F(MusicHandlerTest, TheVictoryTrackHoldsUntilTheGameIsLeft)
{
    Make();
    Run(0.1);
    m_Music->PlayVictoryMusic(true);
    Run(0.1);
    EXPECT_TRUE(Playing("B").empty()) << "the layers stop";
    ASSERT_EQ(Playing("Victory").size(), 1u);
    EXPECT_EQ(Playing("Victory")[0].clipName, "VictoryUSA");
    // Taken after the layers have stopped, so any block that starts later raises the count.
    const std::size_t layerStarts = Started("B").size();
    // Well past the time a block would rotate, but shorter than the 20 s victory clip, which must
    // therefore still be playing.
    Run(15);
    EXPECT_EQ(Started("B").size(), layerStarts) << "no block starts over the victory track";
    EXPECT_EQ(Playing("Victory").size(), 1u);
}

// The cooldown is kept per effect. With the first play at 0 s, the request at 0.3 s is dropped and
// the one at 0.6 s is past the 0.5 s limit.
TEST_F(MusicHandlerTest, EffectsCoolDownOneByOne)
{
    Make();
    Run(0.1);
    m_Music->PlaySoundEffect(SoundEffects::OpenTray);
    m_Music->PlaySoundEffect(SoundEffects::OpenTray);
    m_Music->PlaySoundEffect(SoundEffects::CloseMenu);
    EXPECT_EQ(Started("OpenTray").size(), 1u) << "a repeat within the cooldown is dropped";
    EXPECT_EQ(Started("CloseMenu").size(), 1u) << "another effect is not held back";
    Run(0.3);
    m_Music->PlaySoundEffect(SoundEffects::OpenTray);
    EXPECT_EQ(Started("OpenTray").size(), 1u);
    Run(0.3);
    m_Music->PlaySoundEffect(SoundEffects::OpenTray);
    EXPECT_EQ(Started("OpenTray").size(), 2u) << "after its half second it plays again";
    m_Music->PlaySoundEffect(SoundEffects::EndTurn);
    EXPECT_EQ(m_Backend.History().size(), Started("").size()) << "an effect without a clip plays nothing";
}

TEST_F(MusicHandlerTest, ATurnClipMutesTheEffectsAndOnlyOneIsHeld)
{
    Make();
    Run(0.1);
    // Turns count from 1, so turn 1 uses the first path in the list.
    m_Music->PlayTurnTrackAudio(1);
    EXPECT_TRUE(m_Music->GetIsTurnTrackPlaying());
    EXPECT_EQ(Started("Music/Turn01").size(), 1u);
    m_Music->PlaySoundEffect(SoundEffects::OpenTray);
    EXPECT_TRUE(Started("OpenTray").empty()) << "effects are dropped during a turn clip";
    Run(1.1);
    EXPECT_FALSE(m_Music->GetIsTurnTrackPlaying());
    m_Music->PlaySoundEffect(SoundEffects::OpenTray);
    EXPECT_EQ(Started("OpenTray").size(), 1u) << "the dropped request started no cooldown";

    m_Music->PlayTurnTrackAudio(2);
    // Starting a turn's clip releases the one before it, so the clips do not pile up in memory
    // over a game.
    EXPECT_FALSE(m_Assets.IsLoaded("Music/Turn01")) << "the previous turn clip is let go";
    EXPECT_TRUE(m_Assets.IsLoaded("Music/Turn02"));
    // There are two paths, so turn 11 has none. No time has passed since turn 2's clip started, so
    // the request itself ends that playback.
    m_Music->PlayTurnTrackAudio(11);
    EXPECT_FALSE(m_Music->GetIsTurnTrackPlaying()) << "a turn without a clip plays nothing";
}

TEST_F(MusicHandlerTest, TheMusicVolumeGovernsTheMusicAndTheEffectsVolumeTheEffects)
{
    Make();
    Run(0.1);
    m_Music->SetNewDefconMusic(3);
    Run(1.5);
    m_Audio.SetListenerVolume(0.25f);
    // The new volume reaches the audible layers at once, without a fade, but must not lift layer
    // 2, which is silent at DEFCON 3.
    m_Music->UpdateMusicVolume(0.4f);
    EXPECT_FLOAT_EQ(Volume(3), 0.4f);
    EXPECT_FLOAT_EQ(Volume(2), 0.0f);
    for (const auto& layer : Playing("B0D"))
        EXPECT_FLOAT_EQ(layer.volume, layer.clipName == "B0D2" ? 0.0f : 0.4f) << "music ignores the listener volume";
    m_Music->PlaySoundEffect(SoundEffects::CloseMenu);
    ASSERT_EQ(Playing("CloseMenu").size(), 1u);
    // The effect has just the listener's 0.25; if the music volume counted as well, it would be
    // 0.25 x 0.4 = 0.1.
    EXPECT_FLOAT_EQ(Playing("CloseMenu")[0].volume, 0.25f) << "effects follow the listener volume";
    m_Music->UpdateMusicVolume(0);
    EXPECT_FLOAT_EQ(Volume(0), 0.0f);
    EXPECT_FLOAT_EQ(Volume(1), 0.0f) << "silence reaches the victory tracks too";
}

}
}
