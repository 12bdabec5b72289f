/*
 * Builds a complete front end for tests and gives them helpers to drive it. SetUp selects the
 * engine library, fills the card and text registries, registers the scenes and loads the first
 * one; after that nothing moves until a test steps the frame loop. Clicks and keys go into an
 * input queue that the loop passes to the current event system. Tests wait for a state with
 * StepUntil, then look objects up by path or name. TearDown undoes the global state that would
 * outlive the fixture.
 */
#pragma once

#include "cards/CardArtSet.h"
#include "cards/KelvorCardDefinitions.h"
#include "engine/KelvorModule.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/device/Device.h"
#include "platform/input/InputQueue.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/KelvorDrovikScene.h"
#include "scenes/StartScreenAltScene.h"
#include "scenes/StartupScene.h"
#include "shell/LocalizationService.h"
#include "shell/RegisterMenu.h"
#include "shell/ScreenManager.h"
#include "tests/platform/store/TempFolder.h"
#include "tests/support/PointerClick.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace scenes {

using platform::scene::SceneObject;
using Id = game::IScreenManager::SceneNameRefs;

inline constexpr float k_Width = 1920;
inline constexpr float k_Height = 1080;
inline constexpr double k_Frame = 1.0 / 60.0;
// At 60 frames a second, 600 frames are ten seconds of game time, the longest StepUntil waits.
inline constexpr int k_FrameLimit = 600;

// The front end as the app builds it, from the first scene on, on the build's libKelvorLib.so,
// driven by the mouse and the keyboard through the event system.
class FrontEndOnRealLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::KelvorModule::UseModule(KELVOR_BINARY_DIR "/lib/libKelvorLib.so");
        platform::ui::Canvas::SetScreenSize({ k_Width, k_Height });
        cards::KelvorCardDefinitions::CreateDefinitions();
        // The cards' event texts come from the localization, as the app has them.
        cards::CardArtSet::RegisterArtSets(m_Templates, [](int definitionIndex) {
            return shell::LocalizationService::Instance().GetTextByKey(
                cards::CardArtSet::EventTextKey(definitionIndex));
        });
        shell::LocalizationService::Configure(std::filesystem::path(KELVOR_SOURCE_DIR) / "assets" / "localization",
                                              &m_Preferences);
        // The services hold pointers to members of this fixture, so nothing may use them after the
        // test. Saved data goes into the test's temporary folder.
        const FrontEndServices services { std::filesystem::path(KELVOR_BINARY_DIR) / "share" / "kelvor",
                                          m_Folder.Path() / "data",
                                          &m_Preferences,
                                          &m_Device,
                                          &m_Audio,
                                          platform::device::Device::ProcessorCount() };
        platform::scene::SceneManager& scenes = m_World.GetSceneManager();
        StartupScene::Register(scenes, services);
        StartScreenAltScene::Register(scenes, services);
        KelvorDrovikScene::Register(
            scenes, { std::filesystem::path(KELVOR_SOURCE_DIR) / "assets", &m_Preferences, &m_Templates, &m_Device });
        // The event system is looked up on every input pass rather than stored, as there may be
        // none yet or a different one after a scene change.
        m_Loop.OnInput = [this] {
            if (platform::ui::EventSystem* events = platform::ui::EventSystem::Current())
                events->SetInput(&m_Input);
        };
        // Layouts are brought up to date when a frame is rendered, so positions read after a Step
        // match what that frame shows.
        m_Loop.OnRender = [this] { platform::ui::Canvas::UpdateAllLayouts(m_World); };
        ASSERT_NE(scenes.LoadScene(StartupScene::k_FirstScene), nullptr);
    }
    void TearDown() override
    {
        // Runs while the members still exist: the scene manager is told to cancel, then the
        // localization, which was given a pointer to m_Preferences, is released.
        m_World.GetSceneManager().CancelAll();
        shell::LocalizationService::Release();
        // This static value would otherwise carry over into the next test of the same process.
        game::IScreenManager::s_onStartScreen = Id::NoScene;
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            m_Loop.Step(k_Frame);
    }
    // Frames until the condition holds; false when it never did.
    bool StepUntil(const std::function<bool()>& condition)
    {
        // The condition is tested before each step, so one that already holds costs no frame; the
        // check after the loop covers the effect of the last step.
        for (int i = 0; i < k_FrameLimit; ++i) {
            if (condition())
                return true;
            Step();
        }
        return condition();
    }
    // Dereferences the instance without a check, so a screen manager must exist; IsCurrent tests
    // for it first.
    shell::ScreenManager& Screens() const { return *shell::ScreenManager::Instance(); }
    bool IsCurrent(Id id) const
    {
        const shell::RegisterMenu* top = shell::ScreenManager::Instance() ? Screens().GetCurrentScreen() : nullptr;
        // A menu on top that cannot be used yet does not count, so waiting for IsCurrent also
        // waits until its buttons can take a click.
        return top && top->menuName == id && top->IsInteractable();
    }
    SceneObject* Find(const std::string& path) const { return m_World.Find(path); }

    // A press and release of the mouse in the middle of the object, as a player clicks it.
    void Click(const std::string& path)
    {
        // The helper gets Step as a callback, so it can run frames for the queued mouse input to
        // be handled.
        support::ClickObject(m_World, m_Input, path, [this] { Step(); });
    }
    // The first shown object of that name in any scene.
    SceneObject* FindNamed(const std::string& name) const
    {
        // Returning false ends the visit of a root, and the test of found in the loop condition
        // skips the remaining roots and scenes. Objects hidden by an inactive parent are passed
        // over.
        SceneObject* found = nullptr;
        for (const auto& scene : m_World.Scenes())
            for (std::size_t i = 0; i < scene->GetRootCount() && !found; ++i)
                scene->GetRoot(i)->VisitDepthFirst([&](const SceneObject& object) {
                    // The visitor receives const objects while callers need one they can act on,
                    // hence the cast.
                    if (!found && object.GetName() == name && object.IsActiveInHierarchy())
                        found = const_cast<SceneObject*>(&object);
                    return !found;
                });
        return found;
    }
    void ClickNamed(const std::string& name)
    {
        SceneObject* object = FindNamed(name);
        // A failed assertion leaves only this helper; the calling test continues after it.
        ASSERT_NE(object, nullptr) << name;
        Click(object->GetPath());
    }
    std::string LabelOf(const std::string& path) const
    {
        // The path must exist and have a Text on the object or below it, since neither result is
        // checked.
        return Find(path)->GetComponentInChildren<platform::ui::Text>()->GetText();
    }

    // The order of the members matters: the folder must exist before the preferences take a path
    // in it, the backend before the audio system and the world before the loop. Destruction runs
    // backwards, so the world goes before the devices, templates and preferences its scenes were
    // given.
    platform::test::TempFolder m_Folder;
    platform::store::PreferenceStore m_Preferences { m_Folder.Path() / "preferences.json" };
    platform::device::Device m_Device;
    platform::audio::RecordingBackend m_AudioBackend;
    platform::audio::AudioSystem m_Audio { m_AudioBackend };
    cards::KelvorCardManager::TemplateRegistry m_Templates;
    platform::input::InputQueue m_Input;
    platform::scene::World m_World;
    platform::scene::FrameLoop m_Loop { m_World };
};

}
