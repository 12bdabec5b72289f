/*
 * Drives ScreenManager through pushes, pops and Back presses on a small front end, and checks what
 * is visible, what is on the stack and which events the screens receive. Each panel carries a
 * RegisterMenu whose enter and exit callbacks append to one shared list, so the order of events
 * across screens can be compared. Animated panels need frames stepped through the loop before a
 * change completes, while plain ones change within the call itself.
 */
#include "platform/anim/Animator.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "scenes/FrontEndKit.h"
#include "shell/RegisterMenu.h"
#include "shell/ScreenManager.h"
#include "tests/platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace shell {
namespace {

using Id = game::IScreenManager::SceneNameRefs;
using platform::scene::SceneObject;

// A screen manager and a few panels, some animated, recording what their screens were told.
class ScreenStackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Log = std::make_unique<platform::test::LogCapture>();
        m_Scene = &m_World.CreateScene("FrontEnd");
        m_Manager = m_Scene->CreateRoot("ScreenManager")->AddComponent<ScreenManager>();
        // This is a static value shared by the whole process, so TearDown sets it back to keep it
        // from reaching later tests.
        game::IScreenManager::s_onStartScreen = Id::MainMenu;
        AddPanel("MainMenu", Id::MainMenu, true, false);
        AddPanel("Rulebook", Id::Rulebook, true, false);
        AddPanel("Credits", Id::CreditsScreen, false, false);
        AddPanel("Settings", Id::SettingsScreen, false, true);
        // The panels register themselves and are hidden in this frame, so no test may push a
        // screen before it.
        Frames(1);
    }
    void TearDown() override
    {
        m_World.UnloadScene(*m_Scene);
        game::IScreenManager::s_onStartScreen = Id::NoScene;
    }

    // The callbacks keep the name pointer itself, so pass a string literal or something else that
    // outlives the panel.
    void AddPanel(const char* name, Id id, bool bAnimated, bool bPopup)
    {
        SceneObject* panel = m_Scene->CreateRoot(name);
        if (bAnimated)
            scenes::FrontEndKit::AddOpenCloseAnimation(*panel);
        else
            panel->AddComponent<platform::ui::CanvasGroup>();
        auto* menu = panel->AddComponent<RegisterMenu>(id, bPopup);
        menu->m_OnEnterMenu.Add([this, name] { m_Events.push_back(std::string("enter ") + name); });
        // The flag tells being covered by a popup, recorded as "under", from really closing,
        // recorded as "exit".
        menu->m_OnExitMenu.Add(
            [this, name](bool bUnder) { m_Events.push_back(std::string(bUnder ? "under " : "exit ") + name); });
        // A second panel with the same id replaces the first in this map, though not in the
        // manager.
        m_Panels[id] = panel;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Loop.Step(1.0 / 60.0);
    }
    // Frames enough for any opening or closing to finish.
    void Settle() { Frames(30); }
    bool Shown(Id id) const { return m_Panels.at(id)->IsActiveSelf(); }
    std::string Current() const
    {
        RegisterMenu* top = m_Manager->GetCurrentScreen();
        return top ? top->GetName() : "";
    }

    // Declared first and so destroyed last, which keeps the capture alive while the world is taken
    // down.
    std::unique_ptr<platform::test::LogCapture> m_Log;
    platform::scene::World m_World;
    platform::scene::FrameLoop m_Loop { m_World };
    platform::scene::Scene* m_Scene { nullptr };
    ScreenManager* m_Manager { nullptr };
    std::map<Id, SceneObject*> m_Panels;
    std::vector<std::string> m_Events;
};

TEST_F(ScreenStackTest, AnAnimatedScreenClosesBeforeTheNextOpensAndBackReturns)
{
    EXPECT_FALSE(Shown(Id::MainMenu)) << "registration hides every panel";
    m_Manager->PushScene(Id::MainMenu);
    EXPECT_TRUE(Shown(Id::MainMenu));
    EXPECT_TRUE(m_Events.empty()) << "the menu becomes current only once it is open";
    Settle();
    EXPECT_EQ(m_Events, std::vector<std::string>({ "enter MainMenu" }));

    m_Events.clear();
    m_Manager->PushScene(Id::Rulebook);
    EXPECT_FALSE(Shown(Id::Rulebook)) << "the rulebook waits for the menu to close";
    // The rulebook has not been pushed yet. It joins the stack only after the menu has finished
    // closing.
    EXPECT_EQ(m_Manager->GetStackDepth(), 1u);
    Settle();
    EXPECT_FALSE(Shown(Id::MainMenu));
    EXPECT_TRUE(Shown(Id::Rulebook));
    EXPECT_EQ(Current(), "Rulebook");
    EXPECT_EQ(m_Events, std::vector<std::string>({ "exit MainMenu", "enter Rulebook" }));

    m_Events.clear();
    m_Manager->OnBackPressed();
    Settle();
    EXPECT_EQ(Current(), "MainMenu");
    EXPECT_EQ(m_Events, std::vector<std::string>({ "exit Rulebook", "enter MainMenu" }));
    // On the last screen Back does nothing.
    m_Manager->OnBackPressed();
    Settle();
    EXPECT_EQ(m_Manager->GetStackDepth(), 1u);
    EXPECT_EQ(Current(), "MainMenu");
}

TEST_F(ScreenStackTest, APopupLeavesTheScreenBelowVisibleAndReentersIt)
{
    m_Manager->PushScene(Id::CreditsScreen);
    // Neither panel is animated, so the results can be checked without stepping a frame.
    m_Manager->PushScene(Id::SettingsScreen);
    EXPECT_TRUE(Shown(Id::CreditsScreen));
    EXPECT_TRUE(Shown(Id::SettingsScreen));
    // The covered screen stays visible but must not take input meant for the popup.
    EXPECT_FALSE(m_Panels[Id::CreditsScreen]->GetComponent<RegisterMenu>()->IsInteractable());
    m_Manager->PopScene();
    EXPECT_FALSE(Shown(Id::SettingsScreen));
    EXPECT_EQ(m_Events,
              std::vector<std::string>(
                  { "enter Credits", "under Credits", "enter Settings", "exit Settings", "enter Credits" }));
}

TEST_F(ScreenStackTest, PushingTheCurrentScreenAgainLeavesItOnceOnTheStack)
{
    m_Manager->PushScene(Id::CreditsScreen);
    m_Manager->PushScene(Id::CreditsScreen);
    Settle();
    EXPECT_EQ(m_Manager->GetStackDepth(), 1u);
    EXPECT_EQ(m_Events, std::vector<std::string>({ "enter Credits" }));
}

TEST_F(ScreenStackTest, PopOnAnEmptyStackIsRefusedAndPoppingTheLastOpensTheStartScreen)
{
    m_Manager->PopScene();
    EXPECT_TRUE(m_Log->Contains("no screen is open"));
    EXPECT_EQ(m_Manager->GetStackDepth(), 0u);

    m_Manager->PushScene(Id::CreditsScreen);
    m_Manager->PopScene();
    // The start screen is the animated main menu, so it needs frames before it becomes current.
    Settle();
    EXPECT_EQ(Current(), "MainMenu");
    // Going to no screen closes them all and pushes nothing.
    m_Manager->GoToScene(Id::NoScene);
    EXPECT_EQ(m_Manager->GetStackDepth(), 0u);
    // Checked without stepping a frame: going to no screen does not wait for the closing
    // animation.
    EXPECT_FALSE(Shown(Id::MainMenu));
    // Unknown ids change nothing.
    m_Manager->PushScene(Id::Achievements);
    // No panel was added for this id, so the stack stays empty.
    EXPECT_EQ(m_Manager->GetStackDepth(), 0u);
}

TEST_F(ScreenStackTest, ADuplicatePanelIsDestroyedAndTheFirstKeepsItsId)
{
    // Taken before AddPanel, which overwrites the map entry for this id.
    SceneObject* first = m_Panels[Id::CreditsScreen];
    AddPanel("CreditsAgain", Id::CreditsScreen, false, false);
    Frames(1);
    EXPECT_TRUE(m_Log->Contains("Attempted to register a duplicate menu CreditsScreen"));
    // Destroying the duplicate makes it unregister itself. That call has to be turned down, or it
    // would remove the first panel, which owns the id.
    EXPECT_TRUE(m_Log->Contains("Attempted to unregister menu not in menu manager CreditsScreen"));
    EXPECT_EQ(m_Manager->GetRegistered(Id::CreditsScreen)->GetObject(), first);
}

}
}
