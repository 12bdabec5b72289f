/*
 * Loads the complete game table scene on a recording audio backend and checks which clips were
 * started, which volumes took effect and which panels are showing. The fixture fills the
 * preferences and registers the scene, a test may still change a preference, and Build then loads
 * the scene and runs its first frames. From there the tests look up components by scene path,
 * drive them directly and read back their state, the backend's history or the preference file. The
 * preference store, audio system and asset manager are handed to the scene by pointer, so test and
 * scene work on the same objects.
 */
#include "cards/CardArtSet.h"
#include "cards/KelvorCardDefinitions.h"
#include "cards/KelvorCardManager.h"
#include "engine/KelvorLib.h"
#include "game/GameOptions.h"
#include "game/GameWorld.h"
#include "game/KelvorDrovik.h"
#include "motion/AnimateObject.h"
#include "motion/AnimationManager.h"
#include "platform/assets/AssetManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "popups/Help_Popups.h"
#include "scenes/KelvorDrovikScene.h"
#include "shell/AmbianceController.h"
#include "shell/MusicHandler_Kelvor.h"
#include "shell/UI_InGamePause.h"
#include "tests/platform/store/TempFolder.h"
#include "tests/support/FakeKelvorLib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace scenes {
namespace {

// Resolved from the build directory, so the rendered clips must have been built before these tests
// run.
const std::filesystem::path k_Share = std::filesystem::path(KELVOR_BINARY_DIR) / "share" / "kelvor";

// The game table built with its sound over the recording audio backend and the build's rendered
// clips, after the settings screen stored a collector's art set, fast animations, the second
// music block and volumes of its own.
class TableSoundTest : public ::testing::Test
{
protected:
    TableSoundTest()
    {
        m_Preferences.SetInt("Option_CardType", 1);
        m_Preferences.SetInt("Option_AnimSpeeds", 2);
        m_Preferences.SetInt("Option_AudioBlocks", 2);
        // The three volumes differ on purpose of the checks below: a value routed to the wrong
        // control would show up as the wrong number.
        m_Preferences.SetFloat("MusicVolume", 0.3f);
        m_Preferences.SetFloat("EffectsVolume", 0.2f);
        m_Preferences.SetFloat("Settings_AmbianceVolume", 0.7f);
        platform::ui::Canvas::SetScreenSize({ 1920, 1080 });
        cards::KelvorCardDefinitions::CreateDefinitions();
        cards::CardArtSet::RegisterArtSets(m_Templates);
        // Registering only hands over the pointers; the scene is loaded in Build, which leaves a
        // test room to change preferences in between.
        KelvorDrovikScene::Register(m_World.GetSceneManager(),
                                    { k_Share, &m_Preferences, &m_Templates, nullptr, &m_Audio, &m_Assets });
        m_Loop.OnRender = [this] { platform::ui::Canvas::UpdateAllLayouts(m_World); };
    }
    // Must come first in a test, after any change to the preferences. A failed ASSERT in here
    // returns from Build only, not from the calling test.
    void Build()
    {
        ASSERT_NE(m_World.GetSceneManager().LoadScene(KelvorDrovikScene::k_name), nullptr);
        if (auto* ambience = Find<shell::AmbianceController>("/Ambience")) {
            // Equal bounds leave the wait no spread, so the ambience tests do not depend on
            // chance. They are set before the first frame is stepped.
            ambience->m_minWaitTime = 1;
            ambience->m_maxWaitTime = 1;
        }
        Step(4);
    }
    // These settings are reached through static calls and outlive the fixture, so they are cleared
    // for the next test. The destructor body runs before the members are destroyed, so the
    // handlers are detached while the fixture's objects still exist.
    ~TableSoundTest() override
    {
        game::GameOptions::Reset();
        engine::KelvorLib::SetGameOptionsHandler(nullptr);
        engine::KelvorLib::SetSaveDataHandler(nullptr);
    }
    void Step(int frames = 1, double seconds = 1.0 / 60.0)
    {
        for (int i = 0; i < frames; ++i) {
            // Audio and scene advance by the same time step, audio first in each frame.
            m_Audio.Update(seconds);
            m_Loop.Step(seconds);
        }
    }
    // Long stretches in quarter-second frames.
    void Run(double seconds) { Step(static_cast<int>(seconds * 4), 0.25); }
    // Returns null both when no object has this path and when the object lacks the component.
    template <typename T>
    T* Find(const std::string& path) const
    {
        platform::scene::SceneObject* object = m_World.Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Searches the whole history since the fixture was made, so a clip that has already ended
    // still counts, and false means it was not started at any point so far.
    bool Played(const std::string& clip) const
    {
        for (const auto& played : m_Backend.History())
            if (played.voice.clipName == clip)
                return true;
        return false;
    }

    // Declaration order matters: the store needs the folder, the audio system its backend and the
    // loop its world. Destruction runs in reverse, so the world goes before the stores and audio
    // objects it was given pointers to.
    support::FakeKelvorLib m_Fake;
    platform::test::TempFolder m_Folder;
    platform::store::PreferenceStore m_Preferences { m_Folder.Path() / "preferences.json" };
    platform::audio::RecordingBackend m_Backend;
    platform::audio::AudioSystem m_Audio { m_Backend };
    platform::assets::AssetManager m_Assets { k_Share, &m_Backend };
    cards::CardArtSet::TemplateRegistry m_Templates;
    platform::scene::World m_World;
    platform::scene::FrameLoop m_Loop { m_World };
};

TEST_F(TableSoundTest, TheStoredSettingsShapeTheTable)
{
    Build();
    auto* cardManager = Find<cards::KelvorCardManager>(game::KelvorDrovik::k_ScenePath);
    ASSERT_NE(cardManager, nullptr);
    EXPECT_EQ(cardManager->GetLoadedFolder(), cards::KelvorCardManager::k_DeluxeFolder);
    auto* animations = Find<motion::AnimationManager>(game::KelvorDrovik::k_ScenePath);
    ASSERT_NE(animations, nullptr);
    EXPECT_EQ(animations->GetPreferences(), &m_Preferences);
    // The stored 2 must map to a scalar of 1.0; the fallback 0 applies only if the key is missing.
    EXPECT_FLOAT_EQ(motion::AnimateObject::SpeedScalarFor(
                        animations->GetPreferences()->GetInt(motion::AnimateObject::k_AnimSpeedsKey, 0)),
                    1.0f);

    auto* music = Find<shell::MusicHandler_Kelvor>("/Music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(Find<game::KelvorDrovik>(game::KelvorDrovik::k_ScenePath)->m_musicHandler.Get(), music);
    EXPECT_EQ(music->GetCurrentBlock(), 1) << "the second theme only";
    EXPECT_TRUE(Played("Music/Block1_Defcon5"));
    EXPECT_FLOAT_EQ(music->m_audio[5]->Volume(), 0.3f);
    // The effects volume sits on the listener and is not multiplied into the source: the music
    // source above reads 0.3, not 0.3 * 0.2 = 0.06.
    EXPECT_FLOAT_EQ(m_Audio.ListenerVolume(), 0.2f) << "the effects volume";
    for (const auto& sound : music->m_sounds)
        EXPECT_NE(sound.soundEffect, nullptr) << "every effect has its clip";
    music->PlaySoundEffect(game::SoundEffects::Coup);
    EXPECT_TRUE(Played("Sound/Coup"));
    EXPECT_FLOAT_EQ(Find<shell::AmbianceController>("/Ambience")->m_audioSource->Volume(), 0.7f);
}

TEST_F(TableSoundTest, ThePausePanelShowsTheVolumesAndAppliesItsSlidersAtOnce)
{
    Build();
    auto* controller = Find<game::KelvorDrovik>(game::KelvorDrovik::k_ScenePath);
    auto* music = Find<shell::MusicHandler_Kelvor>("/Music");
    auto* ambience = Find<shell::AmbianceController>("/Ambience");
    ASSERT_TRUE(controller && music && ambience);
    controller->PauseButtonPressed();
    Step();
    auto* pause = Find<shell::UI_InGamePause>("/uGui_HUD/PausePanel");
    ASSERT_NE(pause, nullptr);
    EXPECT_FLOAT_EQ(pause->m_musicVolumeSlider->GetValue(), 0.3f);
    EXPECT_FLOAT_EQ(pause->m_effectsVolumeSlider->GetValue(), 0.2f);
    EXPECT_FLOAT_EQ(pause->m_ambienceVolumeSlider->GetValue(), 0.7f);
    // The fixture's Set calls have changed only the store in memory, so the file's absence also
    // shows that nothing has saved them yet.
    EXPECT_FALSE(std::filesystem::exists(m_Folder.Path() / "preferences.json")) << "showing the panel stores nothing";

    // No frame is stepped between moving a slider and checking its effect, so each change has to
    // arrive within SetValue itself.
    pause->m_musicVolumeSlider->SetValue(0.6f);
    EXPECT_FLOAT_EQ(music->GetMusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(music->m_audio[5]->Volume(), 0.6f) << "the music follows at once";
    pause->m_ambienceVolumeSlider->SetValue(0.1f);
    EXPECT_FLOAT_EQ(ambience->m_audioSource->Volume(), 0.1f);
    pause->m_effectsVolumeSlider->SetValue(0.9f);
    EXPECT_FLOAT_EQ(m_Audio.ListenerVolume(), 0.9f);
    controller->ResumeButtonPressed();
    // A second store loads the file afresh, which proves the values reached the disk by the time
    // the game resumed. The fallback -1 is no valid volume, so a missing key fails the check.
    platform::store::PreferenceStore reread(m_Folder.Path() / "preferences.json");
    EXPECT_FLOAT_EQ(reread.GetFloat("MusicVolume", -1), 0.6f);
    EXPECT_FLOAT_EQ(reread.GetFloat("EffectsVolume", -1), 0.9f);
    EXPECT_FLOAT_EQ(m_Preferences.GetFloat("Settings_AmbianceVolume", -1), 0.1f);
}

TEST_F(TableSoundTest, AmbientSoundsKeepToTheirTurns)
{
    Build();
    ASSERT_NE(Find<shell::AmbianceController>("/Ambience"), nullptr);
    // 35 seconds make 140 frames of 0.25 seconds, far beyond the shortened wait, so silence here
    // comes from the turn and not from the timer.
    Run(35);
    for (const char* clip : { "Ambience/Teletype", "Ambience/RadioChatter", "Ambience/WallClock", "Ambience/Typewriter",
                              "Ambience/DistantSiren" })
        EXPECT_FALSE(Played(clip)) << clip << " before the first turn";
    Find<game::KelvorDrovik>(game::KelvorDrovik::k_ScenePath)->GetGameWorld()->SetTurnNumber(8);
    Run(40);
    // The history covers both runs. As the first run started none of these clips, the two found
    // below must have started after the turn became 8.
    EXPECT_FALSE(Played("Ambience/Typewriter")) << "a sound of turns 1 to 6";
    EXPECT_TRUE(Played("Ambience/DistantSiren")) << "a sound of turns 7 to 10";
    EXPECT_TRUE(Played("Ambience/Teletype"));
}

TEST_F(TableSoundTest, TheHelpButtonOpensTheTopicOfTheMomentAndScenarioButtonsTheirRules)
{
    Build();
    auto* help = Find<popups::Help_Popups>("/uGui_HUD");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(Find<game::KelvorDrovik>(game::KelvorDrovik::k_ScenePath)->m_HelpPopups.Get(), help);
    EXPECT_TRUE(help->m_helpButton->IsActiveSelf()) << "shown by default";
    EXPECT_TRUE(help->m_standardHelpButton->IsActiveSelf()) << "the scenario of the game";
    EXPECT_FALSE(help->m_lateWarHelpButton->IsActiveSelf());
    EXPECT_FALSE(help->m_ccwHelpButton->IsActiveSelf());
    // Collects the index of every active panel, so comparing with a one-element list proves both
    // that the right panel is open and that no other is.
    auto shown = [help] {
        std::vector<std::size_t> panels;
        for (std::size_t i = 0; i < help->m_helpPanels.size(); ++i)
            if (help->m_helpPanels[i]->IsActiveSelf())
                panels.push_back(i);
        return panels;
    };
    using Panel = game::IHelp_Popups::HelpPanels;
    help->OnHelpButonPressed();
    EXPECT_EQ(shown(), std::vector<std::size_t>({ 0 })) << "no popup, no coup or realignment offered: influence";
    EXPECT_TRUE(help->GetIsDisplayingHelp());
    help->OnHelpButonPressed();
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(help->GetIsDisplayingHelp());

    // Only selects the topic; the panel opens with the button press that follows.
    help->SetPanelToDisplay(Panel::COUP);
    help->OnHelpButonPressed();
    EXPECT_EQ(help->GetActiveHelpPanel(), Panel::COUP);
    help->OnLateWarHelpPressed();
    EXPECT_EQ(shown(), std::vector<std::size_t>({ static_cast<std::size_t>(Panel::LATEWAR) }))
        << "a scenario button replaces the panel shown";
    help->OnHelpButonPressed();
    EXPECT_TRUE(shown().empty()) << "the help button hides the scenario panel";
    // Nothing is open at this point, so the first press shows the panel and the second hides it.
    help->OnCCWHelpPressed();
    help->OnCCWHelpPressed();
    EXPECT_TRUE(shown().empty()) << "the same scenario button again hides its panel";
}

TEST_F(TableSoundTest, TheHelpButtonFollowsItsSetting)
{
    // Has to precede Build, since the stored value is expected to be in effect once the scene has
    // loaded.
    m_Preferences.SetInt("Option_ShowHelpButton", 0);
    Build();
    EXPECT_FALSE(Find<popups::Help_Popups>("/uGui_HUD")->m_helpButton->IsActiveSelf());
}

}
}
