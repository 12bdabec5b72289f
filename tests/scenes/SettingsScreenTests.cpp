/*
 * Drives the settings and achievements screens without a window or real sound output: a full front
 * end is built on a fake display and a recording audio backend, then advanced by hand in frames of
 * 1/60 s. Tests open a screen, press buttons or set controls directly, step some frames, and check
 * what is shown, applied and stored. A restart is played by destroying one front end and building
 * another on the same preference file. The two must not overlap, because canvas size and
 * localization are set through static calls that every front end in the process shares.
 */
#include "platform/assets/AssetManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/device/Device.h"
#include "platform/device/DisplayBackend.h"
#include "platform/render/PngFile.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/render/TextRunCache.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/AchievementTable.h"
#include "scenes/StartScreenAltScene.h"
#include "shell/AchievementManagerWrapper.h"
#include "shell/AudioSettingsHandler.h"
#include "shell/LocalizationService.h"
#include "shell/RegisterPopup.h"
#include "shell/ScreenManager.h"
#include "shell/UI_Achievements.h"
#include "shell/UI_SettingsMenu.h"
#include "tests/platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace scenes {
namespace {

using Id = game::IScreenManager::SceneNameRefs;
using platform::device::ScreenResolution;
using platform::scene::SceneObject;
using shell::UI_SettingsMenu;

// One size serves both the canvas layout and the snapshot framebuffer, so a picture shows the
// interface exactly as it was laid out.
constexpr int k_Width = 1920;
constexpr int k_Height = 1080;

// A display with two refresh rates of one size and sizes on both sides of the 1024 x 768 floor.
class TestDisplay : public platform::device::DisplayBackend
{
public:
    int ScreenWidth() const override { return m_Current.width; }
    int ScreenHeight() const override { return m_Current.height; }
    float Dpi() const override { return 96; }
    ScreenResolution CurrentResolution() const override { return m_Current; }
    std::vector<ScreenResolution> Resolutions() const override
    {
        // The second entry differs from the first only in refresh rate, so a list by size must
        // merge them. 1280 x 720 is wide enough but fails on height (720 < 768), and 800 x 600
        // fails on both.
        return { { 1920, 1080, 60 }, { 1920, 1080, 50 }, { 1600, 900, 60 },
                 { 1280, 720, 60 },  { 1024, 768, 60 },  { 800, 600, 60 } };
    }
    bool IsFullScreen() const override { return m_bFullScreen; }
    void SetResolution(int width, int height, bool bFullScreen) override
    {
        // The interface passes no refresh rate, so every change lands on 60 Hz. That is why the
        // resolution line reads 60Hz after a switch to 1600 x 900.
        m_Current = { width, height, 60 };
        m_bFullScreen = bFullScreen;
    }

    // Starts as the first entry of Resolutions(), so the current size is one the list can mark as
    // taken.
    ScreenResolution m_Current { 1920, 1080, 60 };
    bool m_bFullScreen { true };
};

// The front end as the app builds it, with the screen manager and the achievements layer of the
// start-up scene, the build's rendered sounds and a preference file that outlives the world.
class FrontEnd
{
public:
    // The initializer list hands out the address of m_Backend, which is valid because that member
    // is declared before m_Assets. The display is borrowed and has to outlive this object.
    FrontEnd(const std::filesystem::path& preferencesFile, TestDisplay& display)
        : m_Preferences(preferencesFile)
        , m_Assets(std::filesystem::path(KELVOR_BINARY_DIR) / "share" / "kelvor", &m_Backend)
    {
        platform::ui::Canvas::SetScreenSize({ k_Width, k_Height });
        m_Device.SetDisplay(&display);
        // The service keeps working through static state and is given a pointer to this object's
        // preferences. The destructor therefore releases it before m_Preferences goes away.
        shell::LocalizationService::Configure(std::filesystem::path(KELVOR_SOURCE_DIR) / "assets" / "localization",
                                              &m_Preferences);
        platform::scene::Scene& startup = m_World.CreateScene("Startup");
        SceneObject* holder = startup.CreateRoot("ScreenManager");
        m_Screens = holder->AddComponent<shell::ScreenManager>();
        m_Achievements = holder->AddComponent<shell::AchievementManagerWrapper>(&m_Preferences);
        // The table is copied in before the first frame runs, with progress as the table has it.
        // Any progress seen after a restart must therefore have come from the preferences.
        m_Achievements->m_achievements = AchievementTable::Rows();
        // The values are matched to the fields by position, so reordering the fields of
        // FrontEndServices means reordering this list as well.
        const FrontEndServices services { {}, {}, &m_Preferences, &m_Device, &m_Audio, 1, &m_Assets };
        StartScreenAltScene::Build(m_World.CreateScene(StartScreenAltScene::k_name), services);
        // The lambda captures this, so a FrontEnd must stay at one address; the fixture holds it
        // in a unique_ptr. It is set before the first Step so that even the first frames get a
        // layout.
        m_Loop.OnRender = [this] { platform::ui::Canvas::UpdateAllLayouts(m_World); };
        Step(2);
        m_Settings = Find<UI_SettingsMenu>("/FrontEnd/Settings");
    }
    // The body runs before any member is destroyed, so both links to the outside are cut while the
    // preferences and the device still exist. The display belongs to the fixture and lives on into
    // the next front end.
    ~FrontEnd()
    {
        shell::LocalizationService::Release();
        m_Device.SetDisplay(nullptr);
    }

    // Audio and scene advance by the same fixed amount, so elapsed time depends only on the frame
    // count: 60 frames are one second, however fast the test runs.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            m_Audio.Update(1.0 / 60.0);
            m_Loop.Step(1.0 / 60.0);
        }
    }
    // Gives null both when no object has this path and when the object lacks a component of type
    // T, so callers check the result before using it.
    template <typename T>
    T* Find(const std::string& path) const
    {
        SceneObject* object = m_World.Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // The 30 frames give the screen change half a second of simulated time before the test looks
    // at the result.
    void Open(Id screen)
    {
        m_Screens->PushScene(screen);
        Step(30);
    }
    void Back()
    {
        m_Screens->PopScene();
        Step(30);
    }
    std::string Text(const std::string& path) const
    {
        const auto* text = Find<platform::ui::Text>(path);
        // A missing text yields a marker instead of a null access, so a wrong path shows up as a
        // readable mismatch in the comparison.
        return text ? text->GetText() : "<none>";
    }
    void Click(const std::string& path)
    {
        auto* button = Find<platform::ui::Button>(path);
        // A failed ASSERT returns from this helper only; the calling test is marked as failed but
        // carries on after the click.
        ASSERT_NE(button, nullptr) << path;
        // The event is invoked directly, without a pointer position or hit test, so a click here
        // does not prove that the button is reachable on screen.
        button->OnClick.Invoke();
        Step();
    }
    void Snapshot(const char* name)
    {
        // Changes made since the last Step have not been laid out yet, so the layout is refreshed
        // before painting.
        platform::ui::Canvas::UpdateAllLayouts(m_World);
        // The painter is built on this cache, so the cache is declared first and is destroyed
        // last.
        platform::render::TextRunCache text;
        platform::render::SoftwarePainter painter(text);
        painter.BeginFrame(k_Width, k_Height);
        platform::ui::Canvas::PaintAll(m_World, painter, { k_Width, k_Height });
        painter.EndFrame();
        const std::filesystem::path file = std::filesystem::path(KELVOR_BINARY_DIR) / "snapshots" / name;
        std::filesystem::create_directories(file.parent_path());
        // Only the writing of the file is checked. The picture is for viewing and is not compared
        // with a reference.
        EXPECT_TRUE(platform::render::PngFile::Save(painter.GetFramebuffer(), file));
    }

    // Members are destroyed in reverse order, so the loop and the world go first, while the
    // assets, audio, device and preferences that the scene was given are still there. Keep the
    // services above m_World.
    platform::store::PreferenceStore m_Preferences;
    platform::device::Device m_Device;
    platform::audio::RecordingBackend m_Backend;
    platform::audio::AudioSystem m_Audio { m_Backend };
    platform::assets::AssetManager m_Assets;
    platform::scene::World m_World;
    platform::scene::FrameLoop m_Loop { m_World };
    // These three point into objects owned by m_World and are not deleted here.
    shell::ScreenManager* m_Screens { nullptr };
    shell::AchievementManagerWrapper* m_Achievements { nullptr };
    UI_SettingsMenu* m_Settings { nullptr };
};

// GoogleTest builds a new fixture for each test, so no test sees another's preferences or display
// mode. Front ends are locals of the test bodies and are gone before the folder and the display.
class SettingsScreenTest : public ::testing::Test
{
protected:
    std::filesystem::path PreferencesFile() const { return m_Folder.Path() / "preferences.json"; }
    // Each call opens the same file and display, so a second call within a test acts as a restart
    // that finds what the first run left.
    std::unique_ptr<FrontEnd> Start() { return std::make_unique<FrontEnd>(PreferencesFile(), m_Display); }

    platform::test::TempFolder m_Folder;
    TestDisplay m_Display;
};

TEST_F(SettingsScreenTest, EnteringShowsTheStoredOptionsAndStoresNothing)
{
    {
        // The file is written and its store closed before the front end opens it. Card type 7 lies
        // beyond that group's toggles, while 2 is a valid audio block.
        platform::store::PreferenceStore stored(PreferencesFile());
        stored.SetInt(UI_SettingsMenu::k_AudioBlocksKey, 2);
        stored.SetInt(UI_SettingsMenu::k_CardTypeKey, 7);
        ASSERT_TRUE(stored.Save());
    }
    auto front = Start();
    ASSERT_NE(front->m_Settings, nullptr);
    front->Open(Id::SettingsScreen);
    EXPECT_EQ(front->Text("/FrontEnd/Settings/AnnouncementsLine/Text"), "Announcements - Pause") << "the default";
    EXPECT_EQ(front->Text("/FrontEnd/Settings/AudioBlocksLine/Text"), "Music - Ostrel Theme");
    EXPECT_EQ(front->Text("/FrontEnd/Settings/AnimationSpeedLine/Text"), "Animation Speed - Slow");
    for (const auto& toggle : front->m_Settings->m_cardType.toggles)
        EXPECT_FALSE(toggle->IsOn()) << "a stored value out of range leaves its group empty";
    EXPECT_FLOAT_EQ(front->m_Settings->m_musicVolumeSlider->GetValue(), 0.5f);
    EXPECT_TRUE(front->m_Settings->m_toggleShowHelp->IsOn());
    // Setting a slider's value can fire the same change event as a user's drag, so showing the
    // stored options must not count as a choice. An absent key proves that nothing was written
    // back.
    EXPECT_FALSE(front->m_Preferences.HasKey("MusicVolume")) << "filling the sliders stores nothing";
    EXPECT_FALSE(front->m_Preferences.HasKey(UI_SettingsMenu::k_AmbianceVolumeKey));
    EXPECT_EQ(front->Text("/FrontEnd/Settings/ResolutionLine/Text"), "Resolution 1920x1080, 60Hz");
    EXPECT_FALSE(front->m_Settings->m_windowedScreenToggle->IsOn()) << "the display is full screen";
}

TEST_F(SettingsScreenTest, EveryChoiceSurvivesARestartAndVolumesApplyAtOnce)
{
    {
        auto front = Start();
        front->Open(Id::SettingsScreen);
        UI_SettingsMenu& menu = *front->m_Settings;
        front->Click("/FrontEnd/Settings/AnimationSpeedLine");
        EXPECT_TRUE(menu.m_animationSpeed.popup->IsActiveSelf()) << "the line opens its popup";
        menu.m_animationSpeed.toggles[2]->SetIsOn(true);
        EXPECT_FALSE(menu.m_animationSpeed.popup->IsActiveSelf()) << "a choice closes it";
        EXPECT_EQ(front->Text("/FrontEnd/Settings/AnimationSpeedLine/Text"), "Animation Speed - Fast");
        // Index 0 is chosen on purpose: it differs from the default and must later be told apart
        // from a key that was never stored.
        menu.m_announcements.toggles[0]->SetIsOn(true);
        menu.m_audioBlocks.toggles[1]->SetIsOn(true);
        menu.m_cardType.toggles[1]->SetIsOn(true);
        menu.m_toggleShowHelp->SetIsOn(false);
        menu.m_musicVolumeSlider->SetValue(0.3f);
        menu.m_effectsVolumeSlider->SetValue(0.2f);
        menu.m_ambianceVolumeSlider->SetValue(0.9f);
        EXPECT_FLOAT_EQ(front->m_Audio.ListenerVolume(), 0.2f) << "the effects volume applies at once";
        auto* audio = front->Find<shell::AudioSettingsHandler>("/Audio");
        ASSERT_NE(audio, nullptr);
        ASSERT_FALSE(audio->GetMusic().empty());
        EXPECT_FLOAT_EQ(audio->GetMusic()[0]->Volume(), 0.3f) << "the menu music follows its slider";
        EXPECT_TRUE(audio->GetMusic()[0]->IsPlaying()) << "the front end's music plays";
        front->Snapshot("settings.png");
        front->Back();
    }
    // A separate store reads the file itself, so values held only in memory would not pass. The
    // fallback of -1 matches no expected value, which makes a missing key fail even where 0 is
    // expected.
    platform::store::PreferenceStore reread(PreferencesFile());
    EXPECT_EQ(reread.GetInt(UI_SettingsMenu::k_AnimSpeedsKey, -1), 2);
    EXPECT_EQ(reread.GetInt(UI_SettingsMenu::k_AnnouncementsKey, -1), 0);
    EXPECT_EQ(reread.GetInt(UI_SettingsMenu::k_AudioBlocksKey, -1), 1);
    EXPECT_EQ(reread.GetInt(UI_SettingsMenu::k_CardTypeKey, -1), 1);
    EXPECT_EQ(reread.GetInt(UI_SettingsMenu::k_ShowHelpButtonKey, -1), 0);
    EXPECT_FLOAT_EQ(reread.GetFloat("MusicVolume", -1), 0.3f);
    EXPECT_FLOAT_EQ(reread.GetFloat("EffectsVolume", -1), 0.2f);
    EXPECT_FLOAT_EQ(reread.GetFloat(UI_SettingsMenu::k_AmbianceVolumeKey, -1), 0.9f);

    auto again = Start();
    // Checked before the settings screen is opened, so the volume has to be applied by the
    // start-up itself and not by the screen filling its sliders.
    EXPECT_FLOAT_EQ(again->m_Audio.ListenerVolume(), 0.2f) << "the stored effects volume applies from the start";
    again->Open(Id::SettingsScreen);
    UI_SettingsMenu& menu = *again->m_Settings;
    EXPECT_TRUE(menu.m_animationSpeed.toggles[2]->IsOn());
    EXPECT_TRUE(menu.m_announcements.toggles[0]->IsOn());
    EXPECT_TRUE(menu.m_audioBlocks.toggles[1]->IsOn());
    EXPECT_TRUE(menu.m_cardType.toggles[1]->IsOn());
    EXPECT_FALSE(menu.m_toggleShowHelp->IsOn());
    EXPECT_FLOAT_EQ(menu.m_ambianceVolumeSlider->GetValue(), 0.9f);
    EXPECT_EQ(again->Text("/FrontEnd/Settings/CardTypeLine/Text"), "Card Type - Collector's");
}

TEST_F(SettingsScreenTest, RestoreDefaultsStoresHalfVolumesAtOnce)
{
    auto front = Start();
    front->Open(Id::SettingsScreen);
    UI_SettingsMenu& menu = *front->m_Settings;
    menu.m_musicVolumeSlider->SetValue(0.9f);
    menu.m_ambianceVolumeSlider->SetValue(0.1f);
    front->Click("/FrontEnd/Settings/RestoreDefaults");
    // The front end is still running with the screen open, so this finds only what the restore has
    // already written to disk. The effects slider was never moved, yet its key must be there too.
    // The ambiance volume is checked in the live store only.
    platform::store::PreferenceStore reread(PreferencesFile());
    for (const char* key : { "MusicVolume", "EffectsVolume" })
        EXPECT_FLOAT_EQ(reread.GetFloat(key, -1), 0.5f) << key << " is written to disk without leaving";
    EXPECT_FLOAT_EQ(front->m_Preferences.GetFloat(UI_SettingsMenu::k_AmbianceVolumeKey, -1), 0.5f);
    EXPECT_FLOAT_EQ(menu.m_ambianceVolumeSlider->GetValue(), 0.5f);
}

TEST_F(SettingsScreenTest, ANewResolutionIsTakenBackUnlessKept)
{
    auto front = Start();
    front->Open(Id::SettingsScreen);
    UI_SettingsMenu& menu = *front->m_Settings;
    front->Click("/FrontEnd/Settings/ResolutionLine");
    std::vector<std::string> labels;
    for (const auto& slot : menu.m_screenResolutionList.Slots())
        labels.push_back(slot->ResolutionTextString());
    EXPECT_EQ(labels, std::vector<std::string>({ "1920x1080", "1600x900", "1024x768" }))
        << "one button per size of at least 1024 x 768";
    EXPECT_FALSE(menu.m_screenResolutionList.Slots()[0]->m_button->IsInteractable()) << "the current size";

    // Picks a slot, checks the question, then confirms it, which applies the size and starts the
    // countdown. The closing Step uses up one frame of that countdown. Slots 0, 1 and 2 are 1920,
    // 1600 and 1024 wide.
    auto choose = [&](int slot) {
        menu.m_screenResolutionList.Slots()[static_cast<std::size_t>(slot)]->OnSelect();
        front->Step();
        EXPECT_TRUE(menu.m_resolutionConfirmPopup->GetObject()->IsActiveSelf());
        EXPECT_EQ(menu.m_resolutionConfirmPopupText->GetText(),
                  "Change resolution to "
                      + menu.m_screenResolutionList.Slots()[static_cast<std::size_t>(slot)]->ResolutionTextString());
        menu.m_resolutionConfirmPopup->ClosePopupConfirm();
        front->Step();
    };
    choose(2);
    EXPECT_EQ(m_Display.m_Current.width, 1024);
    // The count shows whole seconds rounded down: after one frame 15 - 1/60 = 14.98 s remain,
    // shown as 14.
    EXPECT_EQ(menu.m_resolutionCountdownPopupTextCount->GetText(), "14") << "a frame of the 15 seconds is gone";
    // With the frame inside choose this makes 871 frames, or 14.52 s, leaving 0.48 s. The 40
    // frames that follow bring it to 911, or 15.18 s, just past the limit.
    front->Step(60 * 14 + 30);
    EXPECT_TRUE(menu.IsCountingDown()) << "14.5 s in";
    EXPECT_EQ(menu.m_resolutionCountdownPopupTextCount->GetText(), "0") << "the last second";
    front->Step(40);
    EXPECT_FALSE(menu.IsCountingDown());
    EXPECT_EQ(m_Display.m_Current.width, 1920) << "no answer within 15 s restores the old size";
    EXPECT_EQ(m_Display.m_Current.height, 1080);
    EXPECT_FALSE(menu.m_resolutionCountdownPopup->GetObject()->IsActiveSelf());

    front->Click("/FrontEnd/Settings/ResolutionLine");
    choose(1);
    front->Step(60 * 5);
    menu.m_resolutionCountdownPopup->ClosePopupConfirm();
    // Together with the 5 s before the answer this is 25 s, well past the limit, so a countdown
    // that kept running after the confirmation would have restored the old size by now.
    front->Step(60 * 20);
    EXPECT_EQ(m_Display.m_Current.width, 1600) << "kept";
    EXPECT_EQ(front->Text("/FrontEnd/Settings/ResolutionLine/Text"), "Resolution 1600x900, 60Hz");

    menu.m_windowedScreenToggle->SetIsOn(true);
    EXPECT_FALSE(m_Display.m_bFullScreen);
    EXPECT_EQ(m_Display.m_Current.width, 1600) << "the windowed mode keeps the size";
}

TEST_F(SettingsScreenTest, TheListShowsAnUnlockAfterACommitAndItSurvivesARestart)
{
    {
        auto front = Start();
        shell::AchievementManagerWrapper& layer = *front->m_Achievements;
        // One step is enough to unlock this achievement, while the two steps on the other leave it
        // at 2 of 5, so the list shows one finished and one partial entry.
        layer.IncrementAchievement(game::EAchievements::WinAsUSSR, 1);
        layer.IncrementAchievement(game::EAchievements::WinAgainstAI, 1);
        layer.IncrementAchievement(game::EAchievements::WinAgainstAI, 1);
        layer.CommitQueue();
        front->Open(Id::Achievements);
        auto* screen = front->Find<shell::UI_Achievements>("/FrontEnd/Achievements");
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->Slots().size(), AchievementTable::Rows().size()) << "every achievement is listed";
        const shell::UIP_AchievementSlot& won = *screen->Slots()[1];
        EXPECT_EQ(won.m_titleText->GetText(), "Workers of the World");
        EXPECT_EQ(won.LoadedSprite(), won.m_displayImage->GetSprite().bitmap) << "the icon is shown";
        EXPECT_FALSE(won.m_progresSlider->GetObject()->IsActiveSelf());
        // Slots follow the order of the table: entry 9 here is the same achievement as row 9 of
        // m_achievements after the restart.
        const shell::UIP_AchievementSlot& counting = *screen->Slots()[9];
        EXPECT_EQ(counting.m_progressText->GetText(), "2/5");
        EXPECT_FLOAT_EQ(counting.m_progresSlider->GetValue(), 2);
        const shell::UIP_AchievementSlot& secret = *screen->Slots()[7];
        EXPECT_EQ(secret.m_titleText->GetText(), "Hidden Achievement");
        EXPECT_EQ(secret.m_descText->GetText(), "TOP SECRET");
        front->Snapshot("achievements.png");
        // The slot references taken above refer to entries that leaving the screen destroys, so
        // they must not be used from here on. The screen component itself stays and can still be
        // asked for its slots.
        front->Back();
        EXPECT_TRUE(screen->Slots().empty()) << "leaving the list destroys its entries";
    }
    auto again = Start();
    again->Step();
    EXPECT_TRUE(again->m_Achievements->IsAchievementUnlocked(game::EAchievements::WinAsUSSR));
    EXPECT_FALSE(again->m_Achievements->IsAchievementUnlocked(game::EAchievements::WinAgainstAI));
    // The new front end started from a fresh copy of the table, so the 2 can only have been read
    // back from the preference file.
    EXPECT_EQ(again->m_Achievements->m_achievements[9].currentValue, 2) << "progress survives a restart";
}

// Needs no front end, since icons are drawn from their names alone. Pixel contents are compared
// rather than pointers, because separate bitmaps would differ by address even with the same
// picture.
TEST_F(SettingsScreenTest, UnlockedAndLockedIconsDiffer)
{
    const auto unlocked = AchievementTable::DrawIcon("Achievements/WinAsUSA");
    const auto locked = AchievementTable::DrawIcon("Achievements/WinAsUSA_Locked");
    const auto other = AchievementTable::DrawIcon("Achievements/WinByDEFCON1");
    ASSERT_TRUE(unlocked && locked && other);
    EXPECT_NE(unlocked->Pixels(), locked->Pixels());
    EXPECT_NE(unlocked->Pixels(), other->Pixels()) << "each achievement has an emblem of its own";
    // An unknown name gives null rather than a placeholder picture, so a misspelt icon name can be
    // detected.
    EXPECT_EQ(AchievementTable::DrawIcon("Achievements/NoSuchThing"), nullptr);
}

}
}
