#include "app/App.h"
#include "game/KelvorDrovik.h"
#include "platform/render/PngFile.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/render/TextRunCache.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/StartScreenAltScene.h"
#include "shell/LoadLevelSplashScreen.h"
#include "shell/RegisterMenu.h"
#include "shell/ScreenManager.h"
#include "shell/UI_Rulebook.h"
#include "tests/platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace app {
namespace {

using platform::scene::SceneObject;
using Id = game::IScreenManager::SceneNameRefs;

size_t DistinctColours(const platform::render::Framebuffer& picture)
{
    std::set<uint32_t> colours;
    for (int y = 0; y < picture.GetHeight(); y += 3)
        for (int x = 0; x < picture.GetWidth(); x += 3)
            colours.insert(picture.GetPixel(x, y) & 0x00F0F0F0u);
    return colours.size();
}

// Plays the app as a player does, with the mouse: each step waits until its condition holds,
// then acts, and the next step starts in the next frame.
class Player
{
public:
    struct Step
    {
        std::string name;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    explicit Player(App& game) : m_Game(game)
    {
        game.OnFrame = [this] { Frame(); };
    }

    void Add(std::string name, std::function<bool()> ready, std::function<void()> act = {})
    {
        m_Steps.push_back({ std::move(name), std::move(ready), std::move(act) });
    }
    bool IsDone() const { return m_Next >= m_Steps.size() && !m_bReleasePending; }
    std::string Waiting() const { return m_Next < m_Steps.size() ? m_Steps[m_Next].name : "nothing"; }

    SceneObject* Find(const std::string& path) const { return m_Game.GetWorld()->Find(path); }
    bool IsCurrent(Id id) const
    {
        const shell::ScreenManager* screens = shell::ScreenManager::Instance();
        const shell::RegisterMenu* top = screens ? screens->GetCurrentScreen() : nullptr;
        return top && top->menuName == id && top->IsInteractable();
    }
    // Presses the mouse in the middle of what is painted at the path; it is released next frame.
    void Click(const std::string& path)
    {
        SceneObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        const auto corners = object->GetComponent<platform::ui::RectTransform>()->GetWorldCorners().corners;
        m_Pointer = (corners[0] + corners[2]) * 0.5f;
        const SceneObject* hit = platform::ui::EventSystem::Current()->Raycast(m_Pointer);
        ASSERT_NE(hit, nullptr) << path;
        EXPECT_EQ(hit->GetPath().rfind(path, 0), 0u) << path << " is covered by " << hit->GetPath();
        m_Game.GetInput().MouseMove(m_Pointer);
        m_Game.GetInput().MouseDown(m_Pointer);
        m_bReleasePending = true;
    }
    void Snapshot(const std::string& name) const
    {
        const platform::scene::Vector2 size = platform::ui::Canvas::GetScreenSize();
        platform::render::TextRunCache text;
        platform::render::SoftwarePainter painter(text);
        painter.BeginFrame(static_cast<int>(size.x), static_cast<int>(size.y));
        platform::ui::Canvas::PaintAll(*m_Game.GetWorld(), painter, size);
        painter.EndFrame();
        const std::filesystem::path folder = std::filesystem::path(KELVOR_BINARY_DIR) / "snapshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(platform::render::PngFile::Save(painter.GetFramebuffer(), folder / name));
        EXPECT_GT(DistinctColours(painter.GetFramebuffer()), 4u) << name << " is blank";
    }

private:
    void Frame()
    {
        if (m_bReleasePending) {
            m_Game.GetInput().MouseUp(m_Pointer);
            m_bReleasePending = false;
            return;
        }
        if (m_Next < m_Steps.size() && m_Steps[m_Next].ready()) {
            if (m_Steps[m_Next].act)
                m_Steps[m_Next].act();
            ++m_Next;
        }
        if (IsDone())
            App::RequestStop();
    }

    App& m_Game;
    std::vector<Step> m_Steps;
    size_t m_Next { 0 };
    platform::scene::Vector2 m_Pointer {};
    bool m_bReleasePending { false };
};

size_t ObjectCount(const platform::scene::World& world)
{
    size_t count = 0;
    for (const auto& scene : world.Scenes())
        for (size_t i = 0; i < scene->GetRootCount(); ++i)
            scene->GetRoot(i)->VisitDepthFirst([&](const SceneObject&) {
                ++count;
                return true;
            });
    return count;
}

std::string LabelOf(const Player& player, const std::string& path)
{
    return player.Find(path)->GetComponentInChildren<platform::ui::Text>()->GetText();
}

// Boot, the logo, the main menu, every chapter of the rulebook, the credits, back to the main
// menu, into a game through the loading screen, out of it, and the same once more.
void AddRoundTrip(Player& player, bool bSnapshots)
{
    Player* p = &player;
    const auto menu = [p] { return p->IsCurrent(Id::MainMenu); };
    player.Add("the main menu", menu, [p, bSnapshots] {
        if (bSnapshots)
            p->Snapshot("main_menu.png");
        p->Click("/FrontEnd/MainMenu/Buttons/Rulebook");
    });
    player.Add(
        "the rulebook", [p] { return p->IsCurrent(Id::Rulebook); },
        [p] { EXPECT_EQ(p->Find("/FrontEnd/Rulebook")->GetComponent<shell::UI_Rulebook>()->GetShownChapter(), 0); });
    for (size_t i = 0; i < scenes::StartScreenAltScene::k_Chapters.size(); ++i) {
        const std::string chapter = scenes::StartScreenAltScene::k_Chapters[i];
        player.Add(
            "tab " + chapter, [] { return true; },
            [p, chapter] { p->Click("/FrontEnd/Rulebook/Chapters/Tab" + chapter); });
        player.Add(
            "chapter " + chapter,
            [p, i] {
                return p->Find("/FrontEnd/Rulebook")->GetComponent<shell::UI_Rulebook>()->GetShownChapter()
                    == static_cast<int>(i);
            },
            [p, chapter, bSnapshots] {
                const std::string path = "/FrontEnd/Rulebook/Chapter" + chapter;
                EXPECT_TRUE(p->Find(path)->IsActiveSelf()) << chapter;
                EXPECT_GT(LabelOf(*p, path).size(), 300u) << chapter << " is not a chapter";
                if (bSnapshots && chapter == "Operations")
                    p->Snapshot("rulebook_operations.png");
            });
    }
    player.Add(
        "back from the rulebook", [] { return true; }, [p] { p->Click("/FrontEnd/Rulebook/Back"); });
    player.Add("the main menu again", menu, [p] { p->Click("/FrontEnd/MainMenu/Buttons/Credits"); });
    player.Add(
        "the credits", [p] { return p->IsCurrent(Id::CreditsScreen); },
        [p] {
            EXPECT_NE(LabelOf(*p, "/FrontEnd/Credits/Scroll").find("Thanks for playing"), std::string::npos);
            p->Click("/FrontEnd/Credits/Back");
        });
    player.Add("the main menu after the credits", menu, [p] {
        EXPECT_FALSE(
            p->Find("/FrontEnd/MainMenu/Buttons/OnlinePlay")->GetComponent<platform::ui::Button>()->IsInteractable());
        p->Click("/FrontEnd/MainMenu/Buttons/LocalPlay");
    });
    player.Add(
        "the local game setup", [p] { return p->IsCurrent(Id::OfflineCreate); },
        [p] { p->Click("/FrontEnd/OfflineCreate/Start"); });
    player.Add(
        "the loading screen", [p] { return p->Find("/LoadingScreen/Panel")->IsActiveSelf(); },
        [p, bSnapshots] {
            EXPECT_EQ(shell::ScreenManager::Instance()->GetStackDepth(), 0u) << "entering a game closes every screen";
            if (bSnapshots)
                p->Snapshot("loading_screen.png");
        });
    player.Add(
        "the game",
        [] {
            const shell::LoadLevelSplashScreen* splash = shell::LoadLevelSplashScreen::Instance();
            return splash && splash->IsLoadSequenceComplete();
        },
        [p] {
            EXPECT_FALSE(p->Find("/LoadingScreen/Panel")->IsActiveSelf());
            SceneObject* table = p->Find(game::KelvorDrovik::k_ScenePath);
            ASSERT_NE(table, nullptr);
            EXPECT_TRUE(table->GetComponent<game::KelvorDrovik>()->IsInitialized());
            p->Click("/uGui_HUD/ButtonPause");
        });
    player.Add(
        "the pause panel", [p] { return p->Find("/uGui_HUD/PausePanel")->IsActiveInHierarchy(); },
        [p] { p->Click("/uGui_HUD/PausePanel/Leave"); });
    player.Add("the main menu after the game", menu,
               [p] { EXPECT_EQ(p->Find(game::KelvorDrovik::k_ScenePath), nullptr); });
}

TEST(FrontEndFlow, APlayerGoesThroughEveryScreenIntoAGameAndBackTwiceWithNothingLeft)
{
    platform::test::TempFolder folder;
    AppOptions options;
    options.bHeadless = true;
    options.frames = 6000;
    options.dataDir = folder.Path() / "data";
    App game(options);
    Player player(game);
    AddRoundTrip(player, true);
    size_t objects = 0;
    size_t routines = 0;
    player.Add(
        "the first round's count", [] { return true; },
        [&] {
            objects = ObjectCount(*game.GetWorld());
            routines = game.GetWorld()->GetRoutines().GetRunningCount();
        });
    AddRoundTrip(player, false);
    player.Add(
        "the second round's count", [] { return true; },
        [&] {
            EXPECT_EQ(ObjectCount(*game.GetWorld()), objects);
            EXPECT_EQ(game.GetWorld()->GetRoutines().GetRunningCount(), routines);
            // Start-up, then an entry and a return per game.
            EXPECT_EQ(shell::LoadLevelSplashScreen::Instance()->GetNumLoadSequencesCompleted(), 5u);
        });
    ASSERT_EQ(game.Run(), 0);
    EXPECT_TRUE(player.IsDone()) << "stuck waiting for " << player.Waiting();
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "Lua" / "kelvor_load.lua"));
}

}
}
