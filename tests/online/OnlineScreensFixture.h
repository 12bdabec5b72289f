#pragma once

#include "online/Network.h"
#include "platform/input/InputQueue.h"
#include "platform/render/PngFile.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/render/TextRunCache.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/FrontEndKit.h"
#include "scenes/OnlineGameScreens.h"
#include "scenes/OnlineScreens.h"
#include "shell/AvatarManager.h"
#include "shell/AvatarPortraits.h"
#include "shell/LocalizationService.h"
#include "shell/ProfileManager.h"
#include "shell/RegisterMenu.h"
#include "shell/ScreenManager.h"
#include "tests/online/NetworkEventPump.h"
#include "tests/platform/store/TempFolder.h"
#include "tests/support/FakeKelvorLib.h"
#include "tests/support/PointerClick.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace online::test {

using platform::scene::SceneObject;
using Id = game::IScreenManager::SceneNameRefs;
using EventType = engine::records::NetworkEvent::EventType;

// The online screens on the front-end canvas as the app builds them, beside the network facade and
// the screen manager, over the recording stand-in of the library, pressed with the mouse through
// the event system. The screens the lobby opens that are built elsewhere stand as empty panels,
// or are built as the app builds them.
class OnlineScreensTest : public ::testing::Test
{
protected:
    static constexpr float k_Width = 1920;
    static constexpr float k_Height = 1080;

    void SetUp() override
    {
        platform::ui::Canvas::SetScreenSize({ k_Width, k_Height });
        shell::LocalizationService::Configure(std::filesystem::path(KELVOR_SOURCE_DIR) / "assets" / "localization",
                                              &m_Preferences);
        m_Scene = &m_World.CreateScene("StartScreenAlt");
        m_Network = m_Scene->CreateRoot("Network")->AddComponent<Network>();
        m_Screens = m_Scene->CreateRoot("ScreenManager")->AddComponent<shell::ScreenManager>();
        SceneObject* canvas = scenes::FrontEndKit::AddCanvas(*m_Scene, "FrontEnd", 0);
        // The main menu's online button, which carries the games-waiting badge.
        SceneObject* menu = scenes::FrontEndKit::AddScreen(*canvas, "MainMenu", Id::MainMenu);
        scenes::WidgetKit::AddBox(*scenes::WidgetKit::AddFolder(*menu, "Buttons"), "OnlinePlay", { 700, 400, 520, 50 });
        if (!m_bGameScreens)
            for (const auto& [name, id] : { std::pair { "Friends", Id::FriendsScreen },
                                            { "OnlineCreate", Id::OnlineCreate },
                                            { "FindGame", Id::OnlineFindGame },
                                            { "QuickMatch", Id::QuickMatchScreen },
                                            { "Details", Id::ViewAndJoinGame } })
                scenes::FrontEndKit::AddScreen(*canvas, name, id);
        const scenes::FrontEndServices services { {}, m_Folder.Path(), &m_Preferences, nullptr, nullptr, 1 };
        scenes::OnlineScreens::Build(*canvas, services);
        if (m_bGameScreens) {
            SceneObject* managers = m_Screens->GetObject();
            managers->AddComponent<shell::ProfileManager>(&m_Preferences, m_Folder.Path());
            managers->AddComponent<shell::AvatarManager>(shell::AvatarManager::StandardTable(),
                                                         &shell::AvatarPortraits::Draw);
            scenes::OnlineGameScreens::Build(*canvas, services);
        }
        m_Scene->CreateRoot("EventSystem")->AddComponent<platform::ui::EventSystem>();
        m_Loop.OnInput = [this] {
            if (platform::ui::EventSystem* events = platform::ui::EventSystem::Current())
                events->SetInput(&m_Input);
        };
        m_Loop.OnRender = [this] { platform::ui::Canvas::UpdateAllLayouts(m_World); };
        game::IScreenManager::s_onStartScreen = Id::MainMenu;
        Frames(2);
        m_Fake.ClearCalls();
    }
    void TearDown() override
    {
        m_World.UnloadScene(*m_Scene);
        shell::LocalizationService::Release();
        game::IScreenManager::s_onStartScreen = Id::NoScene;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Loop.Step(1.0 / 60.0);
    }
    void Deliver(EventType type, int32_t data) { test::Deliver(m_Fake, *m_Network, { { type, data } }); }
    void Open(Id id)
    {
        m_Screens->PushScene(id);
        Frames(40);
    }
    // Frames until the condition holds (at most ten seconds of them); false when it never did.
    bool StepUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 600 && !condition(); ++i)
            Frames(1);
        return condition();
    }
    // The screen is on top and open, past its opening.
    bool AwaitScreen(Id id)
    {
        const bool bCurrent = StepUntil([&] {
            const shell::RegisterMenu* top = m_Screens->GetCurrentScreen();
            return top != nullptr && top->menuName == id && top->IsInteractable();
        });
        Frames(1);
        return bCurrent;
    }
    // The connecting screen is up and past its minimum time, so answers show at once.
    void AwaitConnecting()
    {
        ASSERT_TRUE(AwaitScreen(Id::ConnectingScreen));
        Frames(70);
    }
    bool IsCurrent(Id id) const
    {
        const shell::RegisterMenu* top = m_Screens->GetCurrentScreen();
        return top != nullptr && top->menuName == id;
    }
    SceneObject* Find(const std::string& path) const { return m_World.Find(path); }
    template <typename T>
    T* At(const std::string& path) const
    {
        SceneObject* object = Find(path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    bool Shown(const std::string& path) const
    {
        const SceneObject* object = Find(path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    std::string TextAt(const std::string& path) const
    {
        const SceneObject* object = Find(path);
        return object != nullptr ? object->GetComponentInChildren<platform::ui::Text>(true)->GetText() : "<none>";
    }
    void Type(const std::string& path, const std::string& text) const
    {
        At<platform::ui::InputField>(path)->SetText(text);
    }
    // A press and release of the mouse in the middle of the object, as a player clicks it.
    void Click(const std::string& path)
    {
        support::ClickObject(m_World, m_Input, path, [this] { Frames(1); });
    }

    // The screen as the player sees it at the given size, painted into snapshots/name.png; the
    // number of distinct colours (coarsely) it shows.
    std::size_t Snapshot(const std::string& name, int width, int height)
    {
        platform::ui::Canvas::SetScreenSize({ static_cast<float>(width), static_cast<float>(height) });
        Frames(2);
        platform::ui::Canvas::UpdateAllLayouts(m_World);
        platform::render::TextRunCache text;
        platform::render::SoftwarePainter painter(text, 0);
        painter.BeginFrame(width, height);
        platform::ui::Canvas::PaintAll(m_World, painter, { static_cast<float>(width), static_cast<float>(height) });
        painter.EndFrame();
        const platform::render::Framebuffer& frame = painter.GetFramebuffer();
        const std::filesystem::path file = std::filesystem::path(KELVOR_BINARY_DIR) / "snapshots" / (name + ".png");
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(platform::render::PngFile::Save(frame, file));
        std::set<uint32_t> colours;
        for (int y = 0; y < height; y += 4)
            for (int x = 0; x < width; x += 4)
                colours.insert(frame.GetPixel(x, y) & 0xF0F0F0u);
        platform::ui::Canvas::SetScreenSize({ k_Width, k_Height });
        Frames(2);
        return colours.size();
    }

    // Set before SetUp to build the game screens as the app does instead of empty panels.
    bool m_bGameScreens { false };
    platform::test::TempFolder m_Folder;
    platform::store::PreferenceStore m_Preferences { m_Folder.Path() / "preferences.json" };
    support::FakeKelvorLib m_Fake;
    platform::input::InputQueue m_Input;
    platform::scene::World m_World;
    platform::scene::FrameLoop m_Loop { m_World };
    platform::scene::Scene* m_Scene { nullptr };
    Network* m_Network { nullptr };
    shell::ScreenManager* m_Screens { nullptr };
};

}
