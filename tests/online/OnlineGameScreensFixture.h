/*
 * Builds a small front end in memory, with a fake network library, and gives tests helpers to open
 * screens, press widgets, deliver network events and read labels. Setup creates the managers
 * before the screens, fills the shared static player data, then shows the lobby and clears the
 * recorded calls, so a test begins with an empty list. Time moves only when a helper steps the
 * frame loop, so results don't depend on the wall clock. Helper paths are relative to the
 * "FrontEnd" canvas.
 */
#pragma once

#include "online/Network.h"
#include "online/UI_NetworkBase.h"
#include "platform/render/PngFile.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/render/TextRunCache.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/FrontEndKit.h"
#include "scenes/OnlineGameScreens.h"
#include "shell/AvatarManager.h"
#include "shell/AvatarPortraits.h"
#include "shell/LocalizationService.h"
#include "shell/ProfileManager.h"
#include "shell/ScreenManager.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/platform/store/TempFolder.h"
#include "tests/support/FakeKelvorLib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace online {

using engine::records::NetworkEvent;
using EventType = NetworkEvent::EventType;
using Id = game::IScreenManager::SceneNameRefs;
using platform::scene::SceneObject;

// The online game screens on the front-end canvas over a bare lobby, beside the app-wide managers
// and the network facade, logged in as "Ann <Admin>" (id 7) on the recording fake of the library.
class OnlineGameScreensTest : public ::testing::Test
{
protected:
    static constexpr double k_Frame = 1.0 / 60.0;
    static constexpr uint32_t k_LocalID = 7;

    void SetUp() override
    {
        // The screen size is global to the canvas class, so it is set before any layout runs.
        platform::ui::Canvas::SetScreenSize({ static_cast<float>(m_Width), static_cast<float>(m_Height) });
        shell::LocalizationService::Configure(std::filesystem::path(KELVOR_SOURCE_DIR) / "assets" / "localization",
                                              &m_Preferences);
        // Lays out every canvas as part of each rendered frame, so positions are current after
        // Frames.
        m_Loop.OnRender = [this] { platform::ui::Canvas::UpdateAllLayouts(m_World); };
        m_Scene = &m_World.CreateScene("StartScreenAlt");
        m_Network = m_Scene->CreateRoot("Network")->AddComponent<Network>();
        // Set directly, so no login exchange takes place and none has to be planted in the fake.
        m_Network->m_bLoggedInToServer = true;
        SceneObject* managers = m_Scene->CreateRoot("ScreenManager");
        m_Screens = managers->AddComponent<shell::ScreenManager>();
        managers->AddComponent<shell::ProfileManager>(&m_Preferences, m_Folder.Path());
        managers->AddComponent<shell::AvatarManager>(shell::AvatarManager::StandardTable(),
                                                     &shell::AvatarPortraits::Draw);
        SceneObject* canvas = scenes::FrontEndKit::AddCanvas(*m_Scene, "FrontEnd", 0);
        // Gives the game screens something to lie on top of, without the real lobby's contents.
        scenes::FrontEndKit::AddScreen(*canvas, "OnlineLobby", Id::OnlineLobby);
        scenes::OnlineGameScreens::Build(*canvas, { {}, m_Folder.Path(), &m_Preferences, nullptr, nullptr, 1 });
        // These fields are static and outlive the fixture, so each test sets them afresh and
        // TearDown resets the profile and id.
        UI_NetworkBase::m_localUserID = k_LocalID;
        UI_NetworkBase::m_bRequestingLocalPlayerProfile = false;
        UI_NetworkBase::m_localPlayerProfile = {};
        UI_NetworkBase::m_localPlayerProfile.userID = k_LocalID;
        // Angle brackets also delimit markup tags, so this name shows whether a label treats it as
        // plain text.
        UI_NetworkBase::m_localPlayerProfile.displayName = "Ann <Admin>";
        UI_NetworkBase::m_localPlayerProfile.userAvatar0 = 3;
        UI_NetworkBase::m_localPlayerProfile.userAvatar1 = 4;
        UI_NetworkBase::m_localPlayerProfile.inProgressGames = 2;
        // Wins and losses add up to the completed games: 3 + 2 + 1 + 3 = 9. The two forfeits are
        // therefore not counted on top.
        UI_NetworkBase::m_localPlayerProfile.userGameTypeStats_std = { .userRating = 1612,
                                                                       .completedGames = 9,
                                                                       .forfeits = 2,
                                                                       .wins_us = 3,
                                                                       .wins_ussr = 2,
                                                                       .losses_us = 1,
                                                                       .losses_ussr = 3 };
        UI_NetworkBase::m_localPlayerProfile.userGameTypeStats_alt = { .userRating = 1500, .completedGames = 1 };
        // The new components get two frames before the first push, and the lobby then gets 30
        // frames, half a second, to settle. Clearing the calls comes last so that startup traffic
        // is not counted in a test.
        Frames(2);
        m_Screens->PushScene(Id::OnlineLobby);
        Frames(30);
        m_Fake.ClearCalls();
    }
    // The scene goes first, while the fake, the preferences and the localization that its
    // components may use still exist. Localization was given a pointer to m_Preferences, so it is
    // released before that member is destroyed.
    void TearDown() override
    {
        m_World.UnloadScene(*m_Scene);
        shell::LocalizationService::Release();
        UI_NetworkBase::m_localPlayerProfile = {};
        UI_NetworkBase::m_localUserID = 0;
    }

    // A player's profile with distinct numbers in every field the screens show.
    static engine::records::NetworkPlayerProfileInfo SampleProfile(uint32_t id, std::string name)
    {
        engine::records::NetworkPlayerProfileInfo profile;
        profile.userID = id;
        profile.displayName = std::move(name);
        profile.userAvatar0 = 9;
        profile.wins_vs = 4;
        profile.losses_vs = 2;
        // Here wins and losses make 18 of the 20 completed games, so a screen that summed them
        // instead of reading the completed count would show a different number.
        profile.userGameTypeStats_std = { .userRating = 1733,
                                          .completedGames = 20,
                                          .forfeits = 1,
                                          .wins_us = 6,
                                          .wins_ussr = 5,
                                          .losses_us = 4,
                                          .losses_ussr = 3 };
        profile.userGameTypeStats_alt = { .userRating = 1420,
                                          .completedGames = 3,
                                          .forfeits = 0,
                                          .wins_us = 1,
                                          .wins_ussr = 0,
                                          .losses_us = 2,
                                          .losses_ussr = 0 };
        return profile;
    }
    // Each step advances game time by exactly 1/60 second. Seconds rounds to the nearest frame:
    // 0.5 gives 30.5, cut to 30.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Loop.Step(k_Frame);
    }
    // Frames for the given seconds of game time.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / k_Frame + 0.5)); }
    // Pushes on top of the current screen rather than replacing it, then allows half a second for
    // the change to finish.
    void Open(Id id)
    {
        m_Screens->PushScene(id);
        Frames(30);
    }
    // Pumps the facade at once instead of waiting for a frame. Call Frames afterwards if the check
    // depends on later updates or layout.
    void Deliver(EventType type, int32_t data)
    {
        m_Fake.QueueNetworkEvents({ { type, data } });
        m_Network->PumpEvents();
    }
    // The panel must exist, since the lookup result is used unchecked; use At where absence is
    // possible.
    template <typename T>
    T* Screen(const std::string& panel) const
    {
        return m_World.Find("/FrontEnd/" + panel)->GetComponent<T>();
    }
    SceneObject* At(const std::string& path) const { return m_World.Find("/FrontEnd/" + path); }
    // Invokes the click handler directly, with no pointer event, so it works even on a button that
    // is hidden, covered or disabled. A failed assertion leaves only this helper, and the calling
    // test carries on.
    void Press(const std::string& path) const
    {
        SceneObject* object = At(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<platform::ui::Button>()->OnClick.Invoke();
    }
    void SetToggle(const std::string& path, bool bOn) const
    {
        SceneObject* object = At(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<platform::ui::Toggle>()->SetIsOn(bOn);
    }
    // False for a missing object as well as for one that is inactive itself or under an inactive
    // parent.
    bool Shown(const std::string& path) const
    {
        const SceneObject* object = At(path);
        return object && object->IsActiveInHierarchy();
    }
    // What a player reads on the first label at or under the path.
    std::string TextAt(const std::string& path) const
    {
        // A missing object or label yields a text naming the path, so a failed comparison explains
        // itself.
        const SceneObject* object = At(path);
        const platform::ui::Text* label = object ? object->GetComponentInChildren<platform::ui::Text>(true) : nullptr;
        return label ? label->GetDisplayedText() : "(no label at " + path + ")";
    }
    bool IsCurrent(Id id) const
    {
        // There may be no current screen, in which case no id matches.
        const shell::RegisterMenu* top = m_Screens->GetCurrentScreen();
        return top && top->menuName == id;
    }

    // The screen painted into build/snapshots/name.png at the fixture's size; the number of
    // distinct colours (coarsely) across the picture.
    std::size_t Snapshot(const std::string& name)
    {
        // Lets pending changes reach the widgets before painting; the layout pass that follows
        // covers whatever the last frame altered.
        Frames(2);
        platform::ui::Canvas::UpdateAllLayouts(m_World);
        platform::render::TextRunCache text;
        platform::render::SoftwarePainter painter(text, 0);
        painter.BeginFrame(m_Width, m_Height);
        platform::ui::Canvas::PaintAll(m_World, painter, { static_cast<float>(m_Width), static_cast<float>(m_Height) });
        painter.EndFrame();
        const platform::render::Framebuffer& frame = painter.GetFramebuffer();
        // A later snapshot of the same name overwrites the earlier picture.
        const std::filesystem::path file = std::filesystem::path(KELVOR_BINARY_DIR) / "snapshots" / (name + ".png");
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(platform::render::PngFile::Save(frame, file));
        // Looks at every fourth pixel both ways, 480 by 270 samples at the default size. The mask
        // keeps the upper four bits of three channels, so 0x123456 counts as 0x103050 and slight
        // shading adds few colours. A blank picture gives 1, and 4096 is the most possible.
        std::set<uint32_t> colours;
        for (int y = 0; y < m_Height; y += 4)
            for (int x = 0; x < m_Width; x += 4)
                colours.insert(frame.GetPixel(x, y) & 0xF0F0F0u);
        return colours.size();
    }

    // A derived fixture that wants another size must set it before SetUp runs, for instance in its
    // constructor.
    int m_Width { 1920 };
    int m_Height { 1080 };
    // Declaration order matters from here on: m_Preferences takes its path from m_Folder, and
    // m_Loop refers to m_World. Destruction runs in reverse, so the world goes before the fake,
    // and the preferences before their folder.
    platform::test::LogCapture m_Log;
    platform::test::TempFolder m_Folder;
    platform::store::PreferenceStore m_Preferences { m_Folder.Path() / "preferences.json" };
    support::FakeKelvorLib m_Fake;
    platform::scene::World m_World;
    platform::scene::FrameLoop m_Loop { m_World };
    // Borrowed pointers into the world, valid from SetUp until TearDown unloads the scene.
    platform::scene::Scene* m_Scene { nullptr };
    Network* m_Network { nullptr };
    shell::ScreenManager* m_Screens { nullptr };
};

}
