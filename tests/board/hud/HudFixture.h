/*
 * Sets up a small game world for widget tests and drives it frame by frame. The constructor builds
 * the scene with its controller, StartGame has the controller create its world state, and Step
 * then lets the widgets react. Derived fixtures hang their own widgets into the scene with At,
 * Child and Cells. Tests feed in data through the world state or the fake library and read the
 * outcome off the widgets. The controller must be initialized before Mirror is used, since that
 * dereferences its world pointer.
 */
#pragma once

#include "engine/records/EPlayer.h"
#include "engine/records/GameData.h"
#include "engine/records/GamePlayerRecords.h"
#include "game/GameWorld.h"
#include "game/IAchievementManagerWrapper.h"
#include "game/KelvorDrovik.h"
#include "game/PopupManager.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/MapFixture.h"
#include "tests/support/FakeKelvorLib.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace hudtest {

using engine::records::EPlayer;
using platform::scene::SceneObject;
using platform::ui::Color;

// Neither id equals a side number (0 or 1), so a mix-up of player and side shows in a test.
constexpr int32_t k_USSRPlayer = 123;
constexpr int32_t k_USPlayer = 456;

class Achievements : public game::IAchievementManagerWrapper
{
public:
    void IncrementAchievement(game::EAchievements id, int32_t addedValue) override
    {
        if (m_bEnabled)
            m_Queue.push_back({ id, addedValue });
    }
    // Both calls drop the entries, so a test has to read m_Queue before a commit.
    void CommitQueue() override { m_Queue.clear(); }
    void ClearQueue() override { m_Queue.clear(); }
    std::vector<std::pair<game::EAchievements, int32_t>> m_Queue;
};

// A game scene with the controller at "/KelvorDrovik", the achievements layer on "/ScreenManager"
// and the recording fake library. StartGame builds the controller's state mirror; the controller
// then stands still, so a test fills the mirror and only the widgets under test run.
class HudScene : public testing::Test
{
protected:
    HudScene()
    {
        m_Achievements = m_World.PersistentScene().CreateRoot("ScreenManager")->AddComponent<Achievements>();
        m_Scene = &m_World.CreateScene("KelvorDrovik");
        gametest::BuildCountryWidgets(*m_Scene);
        SceneObject* root = m_Scene->CreateRoot("KelvorDrovik");
        m_Popups = root->AddComponent<game::PopupManager>();
        m_Popups->m_base = root->CreateChild("PopupBase");
        m_Controller = root->AddComponent<game::KelvorDrovik>();
    }

    game::GameWorld& StartGame(EPlayer localSide = EPlayer::USSR)
    {
        m_Controller->Initialize();
        m_Controller->SetEnabled(false);
        // Written after Initialize so that localSide has the last word; the member is static and
        // outlives this fixture.
        game::GameWorld::m_LocalPlayerSuperpower = localSide;
        // Forgets the calls made while starting, so later counts begin at zero; answers prepared
        // in the fake stay.
        m_Fake.ClearCalls();
        return *m_Controller->GetGameWorld();
    }

    game::GameWorld& Mirror() { return *m_Controller->GetGameWorld(); }

    // An object at a path of the game scene, made with its folders when missing.
    SceneObject* At(const std::string& path)
    {
        SceneObject* object = nullptr;
        // Starts behind the leading slash. For "/uGui_HUD/HUD_Lower" the first round cuts
        // "uGui_HUD" (1 to 9), the second "HUD_Lower" (10 to 19), and from = 20 ends the loop. An
        // empty path returns null.
        std::size_t from = 1;
        while (from <= path.size()) {
            const std::size_t to = std::min(path.find('/', from), path.size());
            const std::string name = path.substr(from, to - from);
            // The first name is looked up in the world, later ones below the object just found; a
            // missing root goes into the game scene.
            SceneObject* next = object != nullptr ? object->Find(name) : m_World.Find("/" + name);
            if (next == nullptr)
                next = object != nullptr ? object->CreateChild(name) : m_Scene->CreateRoot(name);
            object = next;
            from = to + 1;
        }
        return object;
    }

    template <typename Widget>
    Widget* Child(SceneObject* parent, const std::string& name)
    {
        return parent->CreateChild(name)->AddComponent<Widget>();
    }

    std::vector<platform::scene::Handle<SceneObject>> Cells(SceneObject* parent, const std::string& name, int count,
                                                            bool bWithImages = true)
    {
        std::vector<platform::scene::Handle<SceneObject>> cells;
        for (int i = 0; i < count; ++i) {
            SceneObject* cell = parent->CreateChild(name + std::to_string(i));
            if (bWithImages)
                cell->AddComponent<platform::ui::Image>();
            cells.emplace_back(cell);
        }
        return cells;
    }

    // Needs a cell with an Image: Cells adds none when bWithImages is false, and the pointer is
    // not checked.
    static Color CellColor(const platform::scene::Handle<SceneObject>& cell)
    {
        return cell->GetComponent<platform::ui::Image>()->GetColor();
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            m_Loop.Step(k_Frame);
    }

    static constexpr double k_Frame = 1.0 / 60.0;

    // Order matters: the loop takes the world at construction, and members die in reverse, so the
    // fake outlives the world and its components.
    support::FakeKelvorLib m_Fake;
    platform::scene::World m_World;
    platform::scene::FrameLoop m_Loop { m_World };
    platform::scene::Scene* m_Scene { nullptr };
    game::PopupManager* m_Popups { nullptr };
    game::KelvorDrovik* m_Controller { nullptr };
    Achievements* m_Achievements { nullptr };
};

// Distinct colours, so a test can tell which one a widget took.
inline constexpr Color k_Lit { 1, 0, 0, 1 };
inline constexpr Color k_Unlit { 0.2f, 0.2f, 0.2f, 1 };
inline constexpr Color k_LitUS { 0, 0, 1, 1 };
inline constexpr Color k_UnlitUS { 0.3f, 0.3f, 0.3f, 1 };

}
