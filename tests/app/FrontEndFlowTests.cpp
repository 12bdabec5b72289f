/*
 * Drives the headless app through its screens with mouse input and checks what they show. A test
 * queues steps on a Player and then calls Run; the app's per-frame hook polls the current step,
 * acts once it is ready and asks the app to stop after the last. Objects are named by scene path
 * and looked up when a step runs, not when it is queued. The frame limit of a run is a ceiling
 * that ends a stuck one, which is why both tests check afterwards that the player is done.
 */
#include "app/App.h"
#include "cards/KelvorCard.h"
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
#include "shell/AutoType.h"
#include "shell/LoadLevelSplashScreen.h"
#include "shell/LocalizationService.h"
#include "shell/RegisterMenu.h"
#include "shell/ScreenManager.h"
#include "shell/UILocalizedText.h"
#include "shell/UIP_CardGalleryButton.h"
#include "shell/UI_CardGallery.h"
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

// Looks at every third pixel of every third row, about a ninth of the picture. The mask keeps the
// upper four bits of the three low bytes, so 0x12 and 0x1F count as the same level and smooth
// edges add few colours.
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
        // Polled once a frame until it returns true, so it must not change anything; act then runs
        // once, and may be empty for a step that just waits.
        std::function<bool()> ready;
        std::function<void()> act;
    };

    // The hook keeps a pointer to this player, so the player must stay in place, neither moved nor
    // destroyed, for as long as the app runs frames.
    explicit Player(App& game) : m_Game(game)
    {
        game.OnFrame = [this] { Frame(); };
    }

    // Queue steps before the run starts: adding one from inside an act could reallocate m_Steps
    // while a function stored in it is still executing.
    void Add(std::string name, std::function<bool()> ready, std::function<void()> act = {})
    {
        m_Steps.push_back({ std::move(name), std::move(ready), std::move(act) });
    }
    // A press still waiting for its release counts as unfinished, so a run whose last step clicks
    // goes on until the button is up again.
    bool IsDone() const { return m_Next >= m_Steps.size() && !m_bReleasePending; }
    std::string Waiting() const { return m_Next < m_Steps.size() ? m_Steps[m_Next].name : "nothing"; }

    // Needs an existing world. The first step of a run should therefore wait with IsCurrent, which
    // does not touch the world and answers false while there is no screen manager.
    SceneObject* Find(const std::string& path) const { return m_Game.GetWorld()->Find(path); }
    bool IsCurrent(Id id) const
    {
        const shell::ScreenManager* screens = shell::ScreenManager::Instance();
        const shell::RegisterMenu* top = screens ? screens->GetCurrentScreen() : nullptr;
        // Being on top is not enough: the screen must also take input, or a click made in the next
        // act could be lost.
        return top && top->menuName == id && top->IsInteractable();
    }
    // Presses the mouse in the middle of what is painted at the path; it is released next frame.
    void Click(const std::string& path)
    {
        // The assertions return from Click alone. The step still counts as done, and the run then
        // usually shows up as stuck in the step that waits for the click's effect.
        SceneObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        const auto corners = object->GetComponent<platform::ui::RectTransform>()->GetWorldCorners().corners;
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre.
        m_Pointer = (corners[0] + corners[2]) * 0.5f;
        const SceneObject* hit = platform::ui::EventSystem::Current()->Raycast(m_Pointer);
        ASSERT_NE(hit, nullptr) << path;
        // rfind from position 0 is a starts-with test: a hit on the object or on a child such as
        // its label passes, while a popup lying over it fails with its own path in the message.
        EXPECT_EQ(hit->GetPath().rfind(path, 0), 0u) << path << " is covered by " << hit->GetPath();
        m_Game.GetInput().MouseMove(m_Pointer);
        m_Game.GetInput().MouseDown(m_Pointer);
        m_bReleasePending = true;
    }
    // Paints the world's canvases into a painter of its own at the current screen size, so a
    // picture can be taken in the middle of a run, as opposed to the app's snapshot option.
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
        // The release takes up a whole frame. A press in frame 10 is released in frame 11, and the
        // next step is polled in frame 12 at the earliest, when the app has had the full click.
        if (m_bReleasePending) {
            m_Game.GetInput().MouseUp(m_Pointer);
            m_bReleasePending = false;
            return;
        }
        // At most one step runs per frame, so what an act sets off has a frame to take effect
        // before the next condition is read.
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

// A headless run of at most the given frames with its data folder in the temporary folder.
AppOptions Headless(const platform::test::TempFolder& folder, int frames)
{
    AppOptions options;
    options.bHeadless = true;
    options.frames = frames;
    options.dataDir = folder.Path() / "data";
    return options;
}

// Walks every root of every scene, so an object left behind anywhere in the world changes the
// total.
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

// Reads the first text found at or below the path; both the object and a text must exist.
std::string LabelOf(const Player& player, const std::string& path)
{
    return player.Find(path)->GetComponentInChildren<platform::ui::Text>()->GetText();
}

// Boot, the logo, the main menu, every chapter of the rulebook, the credits, back to the main
// menu, into a game through the loading screen, out of it, and the same once more.
void AddRoundTrip(Player& player, bool bSnapshots)
{
    // The lambdas run long after this function has returned, so they capture the pointer, the flag
    // and the chapter name by value; just the player itself has to outlive them.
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
    // Two steps for each chapter, one to press its tab and one to wait for the result. The shown
    // chapter is compared with the position in k_Chapters, so the screen must number its chapters
    // in that same order. The first chapter is already open, so its wait ends at once.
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
                // A length above 300 tells a real chapter from a short placeholder or a bare text
                // key.
                EXPECT_GT(LabelOf(*p, path).size(), 300u) << chapter << " is not a chapter";
                if (bSnapshots && chapter == "Operations")
                    p->Snapshot("rulebook_operations.png");
            });
    }
    // Always ready, as the step before has already waited for the last chapter.
    player.Add(
        "back from the rulebook", [] { return true; }, [p] { p->Click("/FrontEnd/Rulebook/Back"); });
    player.Add("the main menu again", menu, [p] { p->Click("/FrontEnd/MainMenu/Buttons/Credits"); });
    player.Add(
        "the credits", [p] { return p->IsCurrent(Id::CreditsScreen); },
        [p] {
            EXPECT_NE(LabelOf(*p, "/FrontEnd/Credits/Scroll").find("Thanks for playing"), std::string::npos);
            p->Click("/FrontEnd/Credits/Back");
        });
    player.Add("the main menu after the credits", menu, [p] { p->Click("/FrontEnd/MainMenu/Buttons/OnlinePlay"); });
    player.Add(
        "the online login", [p] { return p->IsCurrent(Id::Login); }, [p] { p->Click("/FrontEnd/Login/Back"); });
    player.Add("the main menu after the login", menu, [p] { p->Click("/FrontEnd/MainMenu/Buttons/LocalPlay"); });
    player.Add(
        "the local game setup", [p] { return p->IsCurrent(Id::OfflineCreate); },
        [p] { p->Click("/FrontEnd/OfflineCreate/Start"); });
    // Waiting for the panel first makes sure that the next step sees the end of this load and not
    // a load that finished earlier.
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
    // Back in the menu, the table's object must be gone from the world, or each game would leave
    // one behind.
    player.Add("the main menu after the game", menu,
               [p] { EXPECT_EQ(p->Find(game::KelvorDrovik::k_ScenePath), nullptr); });
}

TEST(FrontEndFlow, APlayerGoesThroughEveryScreenIntoAGameAndBackTwiceWithNothingLeft)
{
    platform::test::TempFolder folder;
    App game(Headless(folder, 6000));
    Player player(game);
    AddRoundTrip(player, true);
    // Filled in by a step during the run and read by a later one; the lambdas hold references, so
    // both must live until Run returns.
    size_t objects = 0;
    size_t routines = 0;
    // The baseline is taken after a full round, so that what the first visit creates once and
    // keeps is not mistaken for a leak; growth in the second round is.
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
    // Run also returns 0 when the frame limit is used up, so its result alone does not show that
    // the steps were all reached.
    EXPECT_TRUE(player.IsDone()) << "stuck waiting for " << player.Waiting();
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "Lua" / "kelvor_load.lua"));
}

// The card gallery by pointer: a selection, every card of it pressed, the other art set, the
// history text, and back to the main menu.
TEST(FrontEndFlow, APlayerBrowsesTheCardGallery)
{
    platform::test::TempFolder folder;
    App game(Headless(folder, 4000));
    Player player(game);
    Player* p = &player;
    const std::string root = "/FrontEnd/CardGallery";
    // Looks the component up by path at each call, so it must not be called before the front end
    // is in the world.
    const auto gallery = [p, root] { return p->Find(root)->GetComponent<shell::UI_CardGallery>(); };
    // Being the current screen is not enough, since after a change of period, side or art the
    // buttons may still be in the middle of a rebuild.
    const auto settled = [p, gallery] { return p->IsCurrent(Id::CardGalleryScreen) && !gallery()->IsRebuilding(); };
    const auto shownEvent = [gallery] {
        return gallery()->m_infoEvent.Get()->GetObject()->GetComponent<platform::ui::Text>()->GetText();
    };
    const auto keyOf = [gallery](const char* kind) {
        const auto& entry = gallery()->m_cards[static_cast<size_t>(gallery()->m_DisplayingCardIndex)];
        // Comparing with a std::string compares the characters; two char pointers would compare
        // addresses. Any kind other than Event gives the history.
        std::string key = kind == std::string("Event") ? entry.m_event : entry.m_history;
        // Drops the first two characters and the last one: from 12 characters, 9 are taken
        // starting at index 2. The entry must be at least three characters long for the length not
        // to wrap around.
        return key.substr(2, key.size() - 3);
    };

    player.Add(
        "the main menu", [p] { return p->IsCurrent(Id::MainMenu); },
        [p] { p->Click("/FrontEnd/MainMenu/Buttons/CardGallery"); });
    player.Add("the gallery", settled, [p, gallery, shownEvent, root] {
        EXPECT_EQ(gallery()->m_lowerText.Get()->GetMessage(), "EARLY WAR CARDS");
        EXPECT_GT(gallery()->GetFilledButtonCount(), 0);
        EXPECT_FALSE(shownEvent().empty());
        p->Click(root + "/Periods/MidWar");
    });
    player.Add("the mid war", settled, [p, root] { p->Click(root + "/Sides/USA"); });
    player.Add("the mid war US cards", settled, [gallery] {
        EXPECT_EQ(gallery()->m_lowerText.Get()->GetMessage(), "MID WAR CARDS");
        // The loop below presses exactly this many buttons, so a change to the card list has to
        // change both numbers.
        EXPECT_EQ(gallery()->GetFilledButtonCount(), 18);
    });
    for (int i = 0; i < 18; ++i) {
        const std::string button = root + "/Cards/Card" + std::to_string(i);
        player.Add(
            "press " + button, [] { return true; }, [p, button] { p->Click(button); });
        // The button holds an index into the whole card list, not its own place in the grid, so
        // the two are matched through GetIndex. Waiting for the match keeps the checks from
        // reading the previous card's text.
        player.Add(
            "card " + std::to_string(i),
            [gallery, i] {
                return gallery()->m_DisplayingCardIndex
                    == gallery()->m_buttons[static_cast<size_t>(i)].Get()->GetIndex();
            },
            [gallery, shownEvent, keyOf] {
                const auto& entry = gallery()->m_cards[static_cast<size_t>(gallery()->m_DisplayingCardIndex)];
                EXPECT_EQ(entry.faction, shell::UI_CardGallery::USA);
                EXPECT_EQ(shownEvent(), shell::LocalizationService::Instance().GetTextByKey(keyOf("Event")));
                EXPECT_FALSE(shownEvent().empty());
            });
    }
    player.Add(
        "the other art", [] { return true; }, [p, root] { p->Click(root + "/ArtSet/Deluxe"); });
    // Settled alone does not say which art is loaded, so the set's number is checked as well
    // before a card is pressed.
    player.Add(
        "the deluxe cards", [settled, gallery] { return settled() && gallery()->m_loadedSet == 1; },
        [p, root] { p->Click(root + "/Cards/Card3"); });
    player.Add(
        "one deluxe card",
        [gallery] { return gallery()->m_DisplayingCardIndex == gallery()->m_buttons[3].Get()->GetIndex(); },
        [p, gallery, root] {
            // The first letter of the card object's name is what tells the deluxe art from the
            // other set here.
            EXPECT_EQ(gallery()->m_fullCard.Get()->GetObject()->GetName().front(), 'D');
            p->Snapshot("card_gallery.png");
            p->Click(root + "/HistoryToggle/Toggle");
        });
    player.Add(
        "its history", [gallery] { return gallery()->m_bDisplayingHistory; },
        [p, gallery, keyOf, root] {
            // The history takes the card's place: the popup must be on and the full card off, not
            // both shown together.
            EXPECT_TRUE(gallery()->m_historyPopup.Get()->IsActiveSelf());
            EXPECT_FALSE(gallery()->m_fullCard.Get()->GetObject()->IsActiveSelf());
            EXPECT_EQ(gallery()->m_historyPopupText.Get()->GetText(),
                      shell::LocalizationService::Instance().GetTextByKey(keyOf("History")));
            p->Snapshot("card_gallery_history.png");
            p->Click(root + "/Back");
        });
    player.Add(
        "the main menu after the gallery", [p] { return p->IsCurrent(Id::MainMenu); },
        [gallery] { EXPECT_EQ(gallery()->m_loadedSet, -1) << "leaving drops the templates"; });
    ASSERT_EQ(game.Run(), 0);
    // On failure the message names the step whose condition never came true, which is the place to
    // start looking.
    EXPECT_TRUE(player.IsDone()) << "stuck waiting for " << player.Waiting();
}

}
}
