/*
 * Drives the local-play screens without a window: the fixture builds them in a world of its own,
 * steps that world by hand and stands a recording fake in for the library. A test typically stores
 * preferences or save files, opens a screen by its id, fires buttons and toggles directly, and
 * then reads back labels, component state, files and the calls the fake recorded. What a screen is
 * to find in the folder or the preferences has to be there before the screen is opened. The
 * current save slot and the localization are static state shared between tests, so each test gives
 * them back at its end.
 */
#include "game/SaveSlot.h"
#include "game/ShortSaveFile.h"
#include "online/UI_FriendsList.h"
#include "platform/render/PngFile.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/render/TextRunCache.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/FrontEndKit.h"
#include "scenes/LocalPlayScreens.h"
#include "scenes/OnlineGameScreens.h"
#include "shell/AvatarManager.h"
#include "shell/AvatarPortraits.h"
#include "shell/Avatar_UI.h"
#include "shell/LocalizationService.h"
#include "shell/ProfileManager.h"
#include "shell/ScreenManager.h"
#include "shell/TutorialStart.h"
#include "shell/UI_AvatarSelect.h"
#include "shell/UI_OfflineCreateGame.h"
#include "shell/UI_OfflineGameList.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/platform/store/TempFolder.h"
#include "tests/support/FakeKelvorLib.h"
#include "tests/support/LabelsFit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace scenes {
namespace {

using engine::records::AppPlayerData;
using engine::records::EChooseSidesMethod;
using engine::records::EPlayerSide;
using engine::records::EScenario;
using engine::records::ShortSaveStruct;
using platform::scene::SceneObject;
using Id = game::IScreenManager::SceneNameRefs;

// The layout, the painter's frame and the rectangles passed to Snapshot all count in this one
// screen size; a change here moves what those rectangles cover.
constexpr int k_Width = 1920;
constexpr int k_Height = 1080;

// The local-play screens on the front-end canvas, beside the app-wide managers on "/ScreenManager",
// over a data folder of the test's own and the recording stand-in of the library.
class LocalPlayScreensTest : public ::testing::Test
{
protected:
    // The screen size and the localization are set before the first object exists, and the
    // managers stand in the scene before the screens are built beside them. The data folder and
    // the preference store are handed to managers and screens alike, so what one stores the other
    // finds.
    void SetUp() override
    {
        platform::ui::Canvas::SetScreenSize({ k_Width, k_Height });
        shell::LocalizationService::Configure(std::filesystem::path(KELVOR_SOURCE_DIR) / "assets" / "localization",
                                              &m_Preferences);
        // The scene is kept as a reference into the world, because TearDown has to unload this
        // very scene and tests add their own roots to it.
        m_Scene = &m_World.CreateScene("StartScreenAlt");
        SceneObject* managers = m_Scene->CreateRoot("ScreenManager");
        m_Screens = managers->AddComponent<shell::ScreenManager>();
        m_Profiles = managers->AddComponent<shell::ProfileManager>(&m_Preferences, Data());
        // The portraits are drawn by code through this function, so that no picture files are
        // needed to show an avatar.
        m_Avatars = managers->AddComponent<shell::AvatarManager>(shell::AvatarManager::StandardTable(),
                                                                 &shell::AvatarPortraits::Draw);
        SceneObject* canvas = FrontEndKit::AddCanvas(*m_Scene, "FrontEnd", 0);
        LocalPlayScreens::Build(*canvas, { {}, Data(), &m_Preferences, nullptr, nullptr, 1 });
        // The profiles are the friends screen without a server connection.
        OnlineGameScreens::Build(*canvas, { {}, Data(), &m_Preferences, nullptr, nullptr, 1 });
        // Two frames run before the test body starts, so a test meets objects that have already
        // been stepped.
        Frames(2);
    }
    // Undoes the static state while the members it leans on still live: this runs before the
    // fixture's members are destroyed, and the localization was given a pointer to m_Preferences.
    void TearDown() override
    {
        // A slot named by a started or resumed game outlives the world. Left set, it would make a
        // later test's check that no slot is named fail.
        game::SaveSlot::Release();
        m_World.UnloadScene(*m_Scene);
        shell::LocalizationService::Release();
    }

    std::filesystem::path Data() const { return m_Folder.Path(); }
    // Advances the world by a fixed sixtieth of a second a frame, whatever the real time taken: 30
    // frames are half a second of the world's time.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Loop.Step(1.0 / 60.0);
    }
    // Puts a screen on top and gives it half a second before the test looks at it. A test that
    // leaves a screen calls PopScene and runs the same 30 frames itself.
    void Open(Id id)
    {
        m_Screens->PushScene(id);
        Frames(30);
    }
    // The panel is the name of a child directly under the front-end canvas. The lookup is not
    // checked, so the name must exist; a panel without that component gives null.
    template <typename T>
    T* Screen(const std::string& panel) const
    {
        return m_World.Find("/FrontEnd/" + panel)->GetComponent<T>();
    }
    // Fires the button's click event itself, with no pointer involved, so a passing test says
    // nothing about whether the button can be seen or hit on the screen.
    void Press(const std::string& path) const
    {
        SceneObject* object = m_World.Find(path);
        // A fatal assertion leaves only this helper: the failure is recorded with the path, and
        // the calling test goes on with its next line.
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<platform::ui::Button>()->OnClick.Invoke();
    }
    // Tests switch the toggle they get with SetIsOn, which notifies the screen, or with
    // SetIsOnWithoutNotify where several toggles must change before the screen reacts.
    platform::ui::Toggle* ToggleAt(const std::string& path) const
    {
        return m_World.Find(path)->GetComponent<platform::ui::Toggle>();
    }
    // True only when the object and its parents are active. A path that leads nowhere gives false
    // as well, the same as a hidden object.
    bool Shown(const std::string& path) const
    {
        SceneObject* object = m_World.Find(path);
        return object && object->IsActiveInHierarchy();
    }
    // Takes the text of the object or of the first label below it, so the path of a button or a
    // list entry works too. The argument true includes inactive labels: the US influence label is
    // read as "+0" while it is hidden.
    std::string TextAt(const std::string& path) const
    {
        return m_World.Find(path)->GetComponentInChildren<platform::ui::Text>(true)->GetText();
    }

    // The screen as the player sees it, painted into build/snapshots/name.png; the number of
    // distinct colours (coarsely) inside the rect.
    std::size_t Snapshot(const std::string& name, int left, int top, int width, int height)
    {
        // The frames let the last change reach the controls, and the layout pass after them places
        // everything before it is painted.
        Frames(2);
        platform::ui::Canvas::UpdateAllLayouts(m_World);
        platform::render::TextRunCache text;
        platform::render::SoftwarePainter painter(text, 0);
        painter.BeginFrame(k_Width, k_Height);
        platform::ui::Canvas::PaintAll(m_World, painter, { k_Width, k_Height });
        painter.EndFrame();
        const platform::render::Framebuffer& frame = painter.GetFramebuffer();
        const std::filesystem::path file = std::filesystem::path(KELVOR_BINARY_DIR) / "snapshots" / (name + ".png");
        // The folder is made first because opening a file for writing does not create its parent
        // folders.
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(platform::render::PngFile::Save(frame, file));
        std::set<uint32_t> colours;
        // Every fourth pixel in both directions is enough: a rectangle of 840 by 600 gives 210 *
        // 150 = 31500 samples. The mask keeps the upper four bits of each of three channels, so
        // 0x13 and 0x1F count as one level and slight shading does not raise the number.
        for (int y = top; y < top + height; y += 4)
            for (int x = left; x < left + width; x += 4)
                colours.insert(frame.GetPixel(x, y) & 0xF0F0F0u);
        return colours.size();
    }

    // A saved game in the slot as the save callback writes it.
    void WriteSlot(int slot, ShortSaveStruct header, std::size_t worldSize)
    {
        // The header records the world's length, and the full file written below has exactly that
        // many bytes. A listing compares the two, so this agreement is what makes the entry a
        // sound one.
        const std::vector<uint8_t> bytes = game::ShortSaveFile::Write(header, worldSize);
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // on the disk before anything reads it. The same holds for the full file.
        std::ofstream(Data() / game::SaveSlot::ShortFileName(slot), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(Data() / game::SaveSlot::FullFileName(slot), std::ios::binary) << std::string(worldSize, 'w');
    }
    // A game of a named US player against the second seat. The opponent's state decides how that
    // seat is listed: 1 is a person, 2 the hard computer, 3 the easy one.
    static ShortSaveStruct Header(std::string name, int turn, uint16_t opponentState)
    {
        ShortSaveStruct header;
        header.player1Name = std::move(name);
        header.player2Name = "AI Player";
        header.player1Side = EPlayerSide::E_PLAYERSIDE_US;
        header.player2Side = EPlayerSide::E_PLAYERSIDE_USSR;
        header.chooseSidesMethod = EChooseSidesMethod::CREATORUS;
        header.roundNumber = turn;
        header.player1State = 1;
        header.player2State = opponentState;
        // Marks the first player as the one to decide, which the list shows by the active-player
        // object of panel 0.
        header.decisionPlayerFlags = 1;
        // Handed on to the library when the game is resumed, where a test expects the same 3 back.
        header.worldDataVersion = 3;
        return header;
    }

    // Declared first, so it is built before and destroyed after every other member and spans their
    // whole lifetime.
    std::unique_ptr<platform::test::LogCapture> m_Log { std::make_unique<platform::test::LogCapture>() };
    // Has to stay above m_Preferences, whose file path is taken from it; members are built in the
    // order of their declaration.
    platform::test::TempFolder m_Folder;
    platform::store::PreferenceStore m_Preferences { m_Folder.Path() / "preferences.json" };
    support::FakeKelvorLib m_Fake;
    platform::scene::World m_World;
    // Holds on to m_World and is therefore declared after it, so that it is also destroyed before
    // it.
    platform::scene::FrameLoop m_Loop { m_World };
    // This and the managers below are plain pointers to things the world holds, set in SetUp and
    // not to be used once the scene is unloaded.
    platform::scene::Scene* m_Scene { nullptr };
    shell::ScreenManager* m_Screens { nullptr };
    shell::ProfileManager* m_Profiles { nullptr };
    shell::AvatarManager* m_Avatars { nullptr };
};

// Follows the reference count of one portrait through two views. The count goes with the views
// that are shown, not with the calls that set an avatar.
TEST_F(LocalPlayScreensTest, AnAvatarIsDrawnWhileShownAndLetGoWhenNoViewShowsIt)
{
    SceneObject* root = m_Scene->CreateRoot("Views");
    std::vector<shell::Avatar_UI*> views;
    for (const char* name : { "A", "B" }) {
        SceneObject* view = root->CreateChild(name);
        // The view shows its portrait through the Image on the same object, whose sprite is
        // checked at the end.
        view->AddComponent<platform::ui::Image>();
        views.push_back(view->AddComponent<shell::Avatar_UI>());
    }
    Frames(1);
    views[0]->SetAvatar(5);
    views[1]->SetAvatar(5);
    EXPECT_EQ(m_Avatars->GetReferenceCount(5), 2u);
    // Hiding a view gives its reference back, so the count falls from 2 to 1 here and to 0 with
    // the second view.
    root->Find("A")->SetActive(false);
    EXPECT_EQ(m_Avatars->GetReferenceCount(5), 1u);
    root->Find("B")->SetActive(false);
    EXPECT_EQ(m_Avatars->GetReferenceCount(5), 0u);
    // The view remembered its index while hidden and takes the reference again by itself, without
    // a new SetAvatar.
    root->Find("A")->SetActive(true);
    EXPECT_EQ(m_Avatars->GetReferenceCount(5), 1u);
    EXPECT_EQ(views[0]->GetIndex(), 5);
    // A negative index is ignored and the view keeps what it shows, while an index beyond the
    // table, as 999 below, falls back to avatar 1.
    views[0]->SetAvatar(-1);
    EXPECT_EQ(views[0]->GetIndex(), 5);
    views[0]->SetAvatar(999);
    EXPECT_EQ(views[0]->GetIndex(), 1);
    // The fallback to 1 let go of 5, and view B is still hidden, so nothing holds 5 any more.
    EXPECT_EQ(m_Avatars->GetReferenceCount(5), 0u);
    EXPECT_FALSE(root->Find("A")->GetComponent<platform::ui::Image>()->GetSprite().IsEmpty());
}

TEST_F(LocalPlayScreensTest, ThirteenPortraitsEachOfItsOwnInItsSidesColour)
{
    // A set of whole pixel buffers: two equal portraits would collapse into one element and leave
    // the size below thirteen.
    std::set<std::vector<uint8_t>> pictures;
    for (int index = 0; index < shell::AvatarPortraits::k_Count; ++index) {
        const auto picture = shell::AvatarPortraits::Draw(shell::AvatarPortraits::PathOf(index));
        ASSERT_NE(picture, nullptr) << index;
        EXPECT_EQ(picture->GetWidth(), shell::AvatarPortraits::k_Size);
        pictures.insert(picture->Pixels());
    }
    EXPECT_EQ(pictures.size(), 13u);
    // Just inside the round backdrop at the top: red for the first, blue for the second.
    const auto ussr = shell::AvatarPortraits::Draw(shell::AvatarPortraits::PathOf(1))->GetPixel(80, 10);
    const auto usa = shell::AvatarPortraits::Draw(shell::AvatarPortraits::PathOf(2))->GetPixel(80, 10);
    // A clear lead of one channel over the other is asked for rather than an exact colour, so that
    // a shade may change without touching the test.
    EXPECT_GT(ussr.r, ussr.b + 0.3f);
    EXPECT_GT(usa.b, usa.r + 0.3f);
    // The thirteen portraits are numbered 0 to 12, so 13 is the first number without one. A good
    // file name under another folder is refused too.
    EXPECT_EQ(shell::AvatarPortraits::Draw("Avatars/Portrait_13"), nullptr);
    EXPECT_EQ(shell::AvatarPortraits::Draw("Elsewhere/Portrait_01"), nullptr);
}

// Walks one visit to the avatar screen with choices for both sides and a rename, and then checks
// what a newly read profile store contains.
TEST_F(LocalPlayScreensTest, TheAvatarScreenLocksOneSidesAvatarsAndStoresItsChoicesOnLeaving)
{
    ASSERT_TRUE(m_Profiles->Create("Anna"));
    // Index 0 is the profile "Player" that exists from the start, so Anna is number 1. The screen
    // edits the current profile, hence the switch before opening it.
    m_Profiles->SetCurrentProfile(*m_Profiles->Get(1));
    Open(Id::AvatarSelectScreen);
    auto* screen = Screen<shell::UI_AvatarSelect>("AvatarSelect");
    ASSERT_EQ(screen->GetButtons().size(), 12u);
    const std::string grid = "/FrontEnd/AvatarSelect/Avatars/";
    // The USSR is edited first: avatar 2 (the US's only) is locked, avatar 1 chosen.
    EXPECT_FALSE(ToggleAt(grid + "Avatar2")->IsInteractable());
    EXPECT_TRUE(Shown(grid + "Avatar2/LockUSA"));
    EXPECT_TRUE(ToggleAt(grid + "Avatar1")->IsOn());
    // Choosing one avatar releases the one chosen before: 5 goes on and 1 goes off.
    ToggleAt(grid + "Avatar5")->SetIsOn(true);
    EXPECT_EQ(screen->GetSelectedAvatar(), 5);
    EXPECT_FALSE(ToggleAt(grid + "Avatar1")->IsOn());
    // Pressing the chosen one again leaves it chosen.
    ToggleAt(grid + "Avatar5")->SetIsOn(false);
    EXPECT_TRUE(ToggleAt(grid + "Avatar5")->IsOn());
    EXPECT_EQ(screen->GetSelectedAvatar(), 5);

    // The tab swaps which side is edited and which avatars are locked. The choice made for the
    // USSR is kept aside, as the stored 5 shows at the end.
    ToggleAt("/FrontEnd/AvatarSelect/Tabs/USA")->SetIsOn(true);
    EXPECT_TRUE(screen->IsSelectingUSA());
    EXPECT_EQ(screen->GetSelectedAvatar(), 2);
    EXPECT_FALSE(ToggleAt(grid + "Avatar1")->IsInteractable());
    EXPECT_TRUE(Shown(grid + "Avatar1/LockUSSR"));
    EXPECT_TRUE(ToggleAt(grid + "Avatar2")->IsInteractable());
    ToggleAt(grid + "Avatar9")->SetIsOn(true);

    // An empty name keeps the old one; a new one is taken.
    Press("/FrontEnd/AvatarSelect/Rename");
    m_World.Find("/FrontEnd/AvatarSelect/RenamePopup/Panel/Input")
        ->GetComponent<platform::ui::InputField>()
        ->SetText("");
    Press("/FrontEnd/AvatarSelect/RenamePopup/Panel/Confirm");
    EXPECT_EQ(TextAt("/FrontEnd/AvatarSelect/Name"), "Anna");
    Press("/FrontEnd/AvatarSelect/Rename");
    m_World.Find("/FrontEnd/AvatarSelect/RenamePopup/Panel/Input")
        ->GetComponent<platform::ui::InputField>()
        ->SetText("Annika");
    Press("/FrontEnd/AvatarSelect/RenamePopup/Panel/Confirm");
    // Confirming the popup changes only what the screen holds; the profile keeps its old name
    // until the screen is left by Back.
    EXPECT_EQ(m_Profiles->Get(1)->name, "Anna");
    Press("/FrontEnd/AvatarSelect/Back");
    Frames(30);

    // A second manager over the same store and folder sees only what was really stored, not what
    // the first one has in memory. It is attached to no object, so the test initializes it itself.
    shell::ProfileManager reread(&m_Preferences, Data());
    reread.Initialize();
    ASSERT_EQ(reread.Count(), 2);
    EXPECT_EQ(reread.Get(1)->name, "Annika");
    EXPECT_EQ(reread.Get(1)->avatarIndex_USSR, 5u);
    EXPECT_EQ(reread.Get(1)->avatarIndex_USA, 9u);
    // The choice of the current profile is stored along with the profiles.
    EXPECT_EQ(reread.GetCurrentProfile(), reread.Get(1));
}

// The current profile is still "Player" here, and its rename to "ANNA" must fail against the
// existing "Anna": names that differ only in case count as the same.
TEST_F(LocalPlayScreensTest, ARenameToAnotherProfilesNameIsRefused)
{
    ASSERT_TRUE(m_Profiles->Create("Anna"));
    Open(Id::AvatarSelectScreen);
    Press("/FrontEnd/AvatarSelect/Rename");
    m_World.Find("/FrontEnd/AvatarSelect/RenamePopup/Panel/Input")
        ->GetComponent<platform::ui::InputField>()
        ->SetText("ANNA");
    Press("/FrontEnd/AvatarSelect/RenamePopup/Panel/Confirm");
    Press("/FrontEnd/AvatarSelect/Back");
    // Both names are checked after leaving, since leaving is when a rename would be stored.
    EXPECT_EQ(m_Profiles->Get(0)->name, "Player");
    EXPECT_EQ(m_Profiles->Get(1)->name, "Anna");
}

// Seat types are stored as numbers: 0 a person, 1 the easy computer, 2 the hard one. Only the
// stored pair of two persons is changed, to a person against the easy computer; a computer on
// either side comes back as it was.
TEST_F(LocalPlayScreensTest, StoredSeatTypesComeBackAsAPersonAgainstTheComputer)
{
    struct Case
    {
        int left;
        int right;
        int expectedLeft;
        int expectedRight;
        const char* leftName;
        const char* rightName;
    };
    const Case cases[] = {
        { 0, 0, 0, 1, "Player", "AI Player" },
        { 1, 0, 1, 0, "AI Player", "Player" },
        { 0, 2, 0, 2, "Player", "AI Player" },
    };
    for (const Case& c : cases) {
        // Stored before the screen is opened, because the screen takes over the stored types on
        // opening; it was already built in SetUp.
        m_Preferences.SetInt("OfflineCreateGame_PlayerLType", c.left);
        m_Preferences.SetInt("OfflineCreateGame_PlayerRType", c.right);
        Open(Id::OfflineCreate);
        auto* setup = Screen<shell::UI_OfflineCreateGame>("OfflineCreate");
        EXPECT_EQ(setup->GetPlayerLType(), c.expectedLeft);
        EXPECT_EQ(setup->GetPlayerRType(), c.expectedRight);
        EXPECT_EQ(TextAt("/FrontEnd/OfflineCreate/Seat1/Name"), c.leftName);
        EXPECT_EQ(TextAt("/FrontEnd/OfflineCreate/Seat2/Name"), c.rightName);
        const auto players = setup->BuildPlayers();
        // The ids belong to the seats, 123 to the left and 456 to the right, whoever sits there.
        EXPECT_EQ(players[0].id, 123);
        EXPECT_EQ(players[1].id, 456);
        // With the computer on the left the only person sits on the right, and is passed as a
        // local player.
        if (c.left == 1) {
            EXPECT_EQ(players[0].playerType, AppPlayerData::PlayerType::PlayerType_AI);
            EXPECT_EQ(players[0].aiDifficultyLevel, AppPlayerData::AIDifficultyLevel::AIDifficultyLevel_Easy);
            EXPECT_EQ(players[1].playerType, AppPlayerData::PlayerType::PlayerType_Local);
        }
        // Each case needs a new opening to read its own stored types, so the screen is left before
        // the next one.
        m_Screens->PopScene();
        Frames(30);
    }
}

// A press moves a seat from 0 through 1 and 2 back to 0, and a computer in one seat pushes the
// computer out of the other.
TEST_F(LocalPlayScreensTest, TheTypeButtonsStepThroughPersonEasyAndHardAndNeverSeatTwoComputers)
{
    Open(Id::OfflineCreate);
    auto* setup = Screen<shell::UI_OfflineCreateGame>("OfflineCreate");
    // With nothing stored the screen starts as a person on the left against the easy computer on
    // the right.
    ASSERT_EQ(setup->GetPlayerLType(), 0);
    ASSERT_EQ(setup->GetPlayerRType(), 1);
    Press("/FrontEnd/OfflineCreate/Seat2/Type");
    EXPECT_EQ(setup->GetPlayerRType(), 2);
    EXPECT_TRUE(Shown("/FrontEnd/OfflineCreate/Seat2/TypeHard"));
    EXPECT_FALSE(Shown("/FrontEnd/OfflineCreate/Seat2/TypeEasy"));
    EXPECT_EQ(setup->BuildPlayers()[1].aiDifficultyLevel, AppPlayerData::AIDifficultyLevel::AIDifficultyLevel_Hard);
    // The left seat turns computer while the right one is: the person moves to the right.
    Press("/FrontEnd/OfflineCreate/Seat1/Type");
    EXPECT_EQ(setup->GetPlayerLType(), 1);
    EXPECT_EQ(setup->GetPlayerRType(), 0);
    EXPECT_EQ(TextAt("/FrontEnd/OfflineCreate/Seat2/Name"), "Player");
    EXPECT_EQ(TextAt("/FrontEnd/OfflineCreate/Seat1/Name"), "AI Player");
    // Two persons: a hot-seat game.
    Press("/FrontEnd/OfflineCreate/Seat1/Type");
    // The left seat goes from 1 to 2 and then to 0, while the right one stays a person throughout.
    Press("/FrontEnd/OfflineCreate/Seat1/Type");
    EXPECT_EQ(setup->GetPlayerLType(), 0);
    const auto players = setup->BuildPlayers();
    // Two persons are passed differently: the left one as a human player, the right one as a local
    // player.
    EXPECT_EQ(players[0].playerType, AppPlayerData::PlayerType::PlayerType_Human);
    EXPECT_EQ(players[1].playerType, AppPlayerData::PlayerType::PlayerType_Local);
}

TEST_F(LocalPlayScreensTest, TheScenarioLabelNamesTheScenarioThatStarts)
{
    Open(Id::OfflineCreate);
    auto* setup = Screen<shell::UI_OfflineCreateGame>("OfflineCreate");
    struct Case
    {
        std::vector<std::string> on;
        EScenario scenario;
        const char* label;
    };
    // The rows with two toggles fix the precedence: the Chinese Civil War wins over Late War, and
    // Late War over the standard game, whatever order the toggles are listed in.
    const Case cases[] = {
        { { "Scenario0" }, EScenario::STANDARD, "Standard Game" },
        { { "Scenario1", "Scenario2" }, EScenario::CCW, "Chinese Civil War" },
        { { "Scenario2", "Scenario0" }, EScenario::LATEWAR, "Late War" },
        { { "Scenario3" }, EScenario::OSTREL, "Ostrel" },
    };
    // The screen's group keeps one scenario on; the precedence still settles two.
    for (int i = 0; i < 4; ++i)
        ToggleAt("/FrontEnd/OfflineCreate/Scenario" + std::to_string(i))->SetGroup(nullptr);
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i)
            ToggleAt("/FrontEnd/OfflineCreate/Scenario" + std::to_string(i))->SetIsOnWithoutNotify(false);
        for (const std::string& name : c.on)
            ToggleAt("/FrontEnd/OfflineCreate/" + name)->SetIsOnWithoutNotify(true);
        // The toggles were set silently so that the screen does not react to half-set states; the
        // change is reported once, when the whole case is in place.
        setup->OnGameTypeChanged();
        EXPECT_EQ(setup->BuildParameters().scenario, c.scenario) << c.label;
        EXPECT_EQ(TextAt("/FrontEnd/OfflineCreate/ScenarioLabel"), c.label);
    }
}

// One slider serves both sides: a negative value is influence for the USSR, a positive one for the
// US. The labels show the amount without the sign, so -3 reads "+3" at the USSR, and the other
// side's label is hidden.
TEST_F(LocalPlayScreensTest, ExtraInfluenceGoesToTheSideItsSignNames)
{
    Open(Id::OfflineCreate);
    auto* setup = Screen<shell::UI_OfflineCreateGame>("OfflineCreate");
    auto* slider = m_World.Find("/FrontEnd/OfflineCreate/Influence")->GetComponent<platform::ui::Slider>();
    slider->SetValue(-3);
    EXPECT_EQ(TextAt("/FrontEnd/OfflineCreate/InfluenceUSSR"), "+3");
    EXPECT_EQ(TextAt("/FrontEnd/OfflineCreate/InfluenceUSA"), "+0");
    EXPECT_TRUE(Shown("/FrontEnd/OfflineCreate/InfluenceUSSR"));
    EXPECT_FALSE(Shown("/FrontEnd/OfflineCreate/InfluenceUSA"));
    EXPECT_EQ(setup->BuildParameters().additionalInfluence, -3);
    EXPECT_EQ(setup->BuildParameters().chooseSidesMethod, EChooseSidesMethod::CREATORUS);
    ToggleAt("/FrontEnd/OfflineCreate/SideChoice/RandomSides")->SetIsOn(true);
    EXPECT_EQ(setup->BuildParameters().chooseSidesMethod, EChooseSidesMethod::RANDOM);
    EXPECT_TRUE(Shown("/FrontEnd/OfflineCreate/Seat1/SideRandom"));
    EXPECT_FALSE(Shown("/FrontEnd/OfflineCreate/Seat1/SideUS"));
    // The choices come back on the next visit.
    m_Screens->PopScene();
    Frames(30);
    Open(Id::OfflineCreate);
    // The same component answers after the screen was left and opened again, so the pointer taken
    // on the first visit still holds.
    EXPECT_EQ(setup->BuildParameters().additionalInfluence, -3);
    EXPECT_EQ(setup->BuildParameters().chooseSidesMethod, EChooseSidesMethod::RANDOM);
}

// A slot counts as used only when both of its files are there. Slots 1 to 3 are complete and slot
// 4 has just a header, so the new game takes slot 4.
TEST_F(LocalPlayScreensTest, TheStartTakesTheFirstSlotWithoutBothFilesAndNoneWhenAllAreUsed)
{
    for (int slot = 1; slot <= 3; ++slot)
        WriteSlot(slot, Header("Anna", 2, 2), 10);
    std::ofstream(Data() / game::SaveSlot::ShortFileName(4)) << "header only";
    Open(Id::OfflineCreate);
    auto* setup = Screen<shell::UI_OfflineCreateGame>("OfflineCreate");
    ToggleAt("/FrontEnd/OfflineCreate/Optional")->SetIsOn(true);
    EXPECT_TRUE(setup->CreateGame());
    EXPECT_EQ(game::SaveSlot::Current().shortFilename, (Data() / "Save4Short.dat").string());
    // Left seat first: the person is no easy computer, the default opponent on the right is one.
    EXPECT_EQ(game::SaveSlot::Current().easyComputer, (std::array<bool, 2> { false, true }));
    ASSERT_EQ(m_Fake.Calls("StartGame").size(), 1u);
    EXPECT_EQ(m_Fake.Calls("StartGame")[0].Int(1), 2);
    EXPECT_EQ(static_cast<uint32_t>(setup->BuildParameters().additionalCardFlags), 1u);

    // The slot named by the first start is given up, so that the check below speaks about the
    // refused start alone.
    game::SaveSlot::Release();
    // Slots 1 to 31 are the ones a new game may take; slot 0 is left to the tutorial.
    for (int slot = 1; slot <= 31; ++slot)
        WriteSlot(slot, Header("Anna", 2, 2), 10);
    EXPECT_FALSE(setup->CreateGame());
    EXPECT_FALSE(game::SaveSlot::Current().IsSet());
    // Still the one call from the first start: with no slot free, the library is not asked at all.
    EXPECT_EQ(m_Fake.Calls("StartGame").size(), 1u);
}

TEST_F(LocalPlayScreensTest, ThirtyOneSavedGamesAreListedAndTheDamagedOneIsMarked)
{
    // The slot number spreads the cases: slots 11 and 22 get turn 0 and read "Setup", the others
    // turns 1 to 10; even slots have the hard computer, odd ones the easy one. Each world is 40
    // bytes long.
    for (int slot = 1; slot <= 31; ++slot)
        WriteSlot(slot, Header("Player " + std::to_string(slot), slot % 11, slot % 2 == 0 ? 2 : 3), 40);
    // Slot 17's world file is not the length its header records; slot 20's header is not one.
    std::ofstream(Data() / game::SaveSlot::FullFileName(17), std::ios::trunc) << "short";
    std::ofstream(Data() / game::SaveSlot::ShortFileName(20), std::ios::trunc) << "garbage";
    Open(Id::OfflineResume);
    auto* screen = Screen<shell::UI_OfflineGameList>("OfflineResume");
    ASSERT_EQ(screen->m_gameList.GetNumGames(), 31);
    // Positions count from 0 and slots from 1, and the list is in slot order, so position 16 is
    // slot 17.
    for (int position = 0; position < 31; ++position) {
        const shell::UIP_GameSlot* entry = screen->m_gameList.GetGameFromIndex(position);
        const int slot = position + 1;
        ASSERT_EQ(entry->GetSlotIndex(), slot);
        EXPECT_EQ(entry->IsDamaged(), slot == 17 || slot == 20) << slot;
        const std::string status = entry->m_gameIDText->GetText();
        // A damaged entry carries its notice in place of a status; its other fields are not looked
        // at.
        if (entry->IsDamaged()) {
            EXPECT_EQ(status, shell::UIP_GameSlot::k_DamagedText);
            continue;
        }
        EXPECT_EQ(entry->m_playerPanels[0].m_playerText->GetText(), "Player " + std::to_string(slot));
        EXPECT_EQ(entry->m_playerPanels[1].m_playerText->GetText(), "AI Player");
        const int turn = slot % 11;
        EXPECT_EQ(entry->m_turnText->GetText(), turn == 0 ? "Setup" : "Turn " + std::to_string(turn));
        // Each computer level shows its own icon.
        const auto& opponent = entry->m_playerPanels[1];
        EXPECT_EQ(opponent.m_playerAIHardIcon->IsActiveSelf(), slot % 2 == 0) << slot;
        EXPECT_EQ(opponent.m_playerAIEasyIcon->IsActiveSelf(), slot % 2 == 1) << slot;
        EXPECT_TRUE(entry->m_playerPanels[0].m_activePlayerObject->IsActiveSelf());
        EXPECT_TRUE(entry->m_timer->GetText().starts_with("Saved "));
    }
    EXPECT_FALSE(Shown("/FrontEnd/OfflineResume/NoGames"));

    // Resuming the damaged one reports it, resumes nothing, names no slot and leaves its files.
    const std::string before = platform::test::ReadFile(Data() / game::SaveSlot::ShortFileName(17));
    // The click is handed to the screen as an entry would report it. The file contents are
    // compared around it because a refused resume must not write to or delete the damaged save.
    screen->HandleClickOnSlot(*screen->m_gameList.GetGameFromID(17),
                              shell::UIP_GameSlot::ClickEventType::Evt_Click_LoadOfflineGame);
    EXPECT_TRUE(Shown("/FrontEnd/OfflineResume/Message"));
    EXPECT_TRUE(m_Fake.Calls("ResumeGame").empty());
    EXPECT_FALSE(game::SaveSlot::Current().IsSet());
    EXPECT_EQ(platform::test::ReadFile(Data() / game::SaveSlot::ShortFileName(17)), before);
    EXPECT_EQ(platform::test::ReadFile(Data() / game::SaveSlot::FullFileName(17)), "short");
    EXPECT_EQ(screen->m_gameList.GetNumGames(), 31);

    // A good one resumes its world with the header's version and names its slot.
    screen->HandleClickOnSlot(*screen->m_gameList.GetGameFromID(4),
                              shell::UIP_GameSlot::ClickEventType::Evt_Click_LoadOfflineGame);
    ASSERT_EQ(m_Fake.Calls("ResumeGame").size(), 1u);
    // The first number is the length of the world that was read, the 40 bytes written above; the
    // second is the data version from the header.
    EXPECT_EQ(m_Fake.Calls("ResumeGame")[0].Int(1), 40);
    EXPECT_EQ(m_Fake.Calls("ResumeGame")[0].Int(2), 3);
    EXPECT_EQ(game::SaveSlot::Current().fullFilename, (Data() / "Save4Full.dat").string());
}

// Slot 3 has a header but no world file, so it is not listed at all, unlike a complete pair with
// bad contents, which is listed as damaged.
TEST_F(LocalPlayScreensTest, ADeleteNeedsItsConfirmationAndTheEmptyListSaysSo)
{
    WriteSlot(2, Header("Anna", 3, 2), 10);
    std::ofstream(Data() / game::SaveSlot::ShortFileName(3)) << "header only";
    Open(Id::OfflineResume);
    auto* screen = Screen<shell::UI_OfflineGameList>("OfflineResume");
    ASSERT_EQ(screen->m_gameList.GetNumGames(), 1);
    shell::UIP_GameSlot* entry = screen->m_gameList.GetGameFromID(2);
    entry->OnPressDelete();
    EXPECT_TRUE(Shown("/FrontEnd/OfflineResume/ConfirmDelete"));
    // The overlay marks the entry the question is about and goes away again with the answer No,
    // which also leaves the files and the forfeit count alone.
    EXPECT_TRUE(entry->m_deleteOverlay->IsActiveSelf());
    Press("/FrontEnd/OfflineResume/ConfirmDelete/Panel/No");
    EXPECT_FALSE(entry->m_deleteOverlay->IsActiveSelf());
    EXPECT_TRUE(std::filesystem::exists(Data() / "Save2Full.dat"));
    EXPECT_EQ(m_Preferences.GetInt("OfflineStats_Forfeits"), 0);

    entry->OnPressDelete();
    Press("/FrontEnd/OfflineResume/ConfirmDelete/Panel/Yes");
    Frames(1);
    EXPECT_FALSE(std::filesystem::exists(Data() / "Save2Short.dat"));
    EXPECT_FALSE(std::filesystem::exists(Data() / "Save2Full.dat"));
    // Only the confirmed slot loses its files; the lone header of slot 3 stays.
    EXPECT_TRUE(std::filesystem::exists(Data() / "Save3Short.dat"));
    EXPECT_EQ(screen->m_gameList.GetNumGames(), 0);
    // Deleting an unfinished game against the computer counts as a forfeit, stored in the
    // preferences.
    EXPECT_EQ(m_Preferences.GetInt("OfflineStats_Forfeits"), 1);
    EXPECT_TRUE(Shown("/FrontEnd/OfflineResume/NoGames"));
}

TEST_F(LocalPlayScreensTest, AGameListEntryShowsTheGamesOptionsAndUndecidedSides)
{
    // An opponent state of 1 makes the second player a person, hence two human players below.
    // Round 15 reads "Setup" here, with the sides still undecided.
    ShortSaveStruct header = Header("Anna", 15, 1);
    header.player1Side = EPlayerSide::E_PLAYERSIDE_UNKNOWN;
    header.player2Side = EPlayerSide::E_PLAYERSIDE_UNKNOWN;
    header.chooseSidesMethod = EChooseSidesMethod::BID;
    header.additionalInfluence = 2;
    header.scenario = EScenario::LATEWAR;
    // Two flags together light two icons, promo pack two and the alternate space race; the bit for
    // the optional cards is not among them, so that icon stays off.
    header.useOptionalCards = static_cast<engine::records::EAdditionalCardFlags>(4 | 8);
    WriteSlot(5, header, 12);
    Open(Id::OfflineResume);
    const shell::UIP_GameSlot* entry = Screen<shell::UI_OfflineGameList>("OfflineResume")->m_gameList.GetGameFromID(5);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_turnText->GetText(), "Setup");
    EXPECT_EQ(entry->GetNumHumanPlayers(), 2);
    EXPECT_TRUE(entry->m_USA_Influence->IsActiveSelf());
    EXPECT_EQ(entry->m_InfluenceText_USA->GetText(), "+2");
    EXPECT_FALSE(entry->m_USSR_Influence->IsActiveSelf());
    // With the sides still to be settled by bidding, the panel shows the bid avatar and not the
    // one for unknown sides.
    EXPECT_TRUE(entry->m_playerPanels[0].m_playerBidAvatar->IsActiveSelf());
    EXPECT_FALSE(entry->m_playerPanels[0].m_playerUnknownAvatar->IsActiveSelf());
    // The icons that must stay off are checked beside those that must be on, so an icon that is
    // simply left on is noticed too.
    for (const auto& [icon, bShown] :
         { std::pair { entry->m_lateWarIcon.Get(), true }, std::pair { entry->m_promoPackTwoIcon.Get(), true },
           std::pair { entry->m_alternateSpaceRaceIcon.Get(), true },
           std::pair { entry->m_optionalCardsIcon.Get(), false },
           std::pair { entry->m_chineseCivilWarIcon.Get(), false } })
        EXPECT_EQ(icon->IsActiveSelf(), bShown) << icon->GetName();
}

TEST_F(LocalPlayScreensTest, TheTutorialScriptTakesItsRowsInTableOrder)
{
    using Row = shell::TutorialStart::Row;
    using EType = Row::EType;
    // Die rows give one or two results: the first has only a 4, as its zero adds nothing, and the
    // third row adds 3 and 4, which makes 4, 3, 4. A drawn card stands in the third column, 105.
    // Setup and opponent rows carry a hint, a selection and a number of options to skip. The row
    // of type 7 adds nothing to the lists checked here.
    const Row rows[] = {
        { static_cast<int32_t>(EType::DieRollResult), 4, 0, 0 },
        { static_cast<int32_t>(EType::SetupAction), 0xA030, 20, 1 },
        { static_cast<int32_t>(EType::DieRollResult), 3, 4, 0 },
        { static_cast<int32_t>(EType::DrawCardFromDeck), 0, 105, 0 },
        { static_cast<int32_t>(EType::OpponentAction), 0xA010, 130, 2 },
        { 7, 0xA001, 1, 0 },
    };
    const shell::TutorialStart::Script script = shell::TutorialStart::BuildScript(rows);
    EXPECT_EQ(script.dieResults, (std::vector<uint8_t> { 4, 3, 4 }));
    EXPECT_EQ(script.drawDeckOrder, (std::vector<uint16_t> { 105 }));
    ASSERT_EQ(script.setupSteps.size(), 1u);
    EXPECT_EQ(script.setupSteps[0].selectionID, 20);
    EXPECT_EQ(script.setupSteps[0].skipOptionCount, 1);
    ASSERT_EQ(script.aiSteps.size(), 1u);
    EXPECT_EQ(static_cast<uint16_t>(script.aiSteps[0].selectionHint), 0xA010);

    // The same rows now go through the real start, which reaches the library once and names slot
    // 0.
    shell::TutorialStart::Start(Data(), rows);
    ASSERT_EQ(m_Fake.Calls("StartTutorial").size(), 1u);
    EXPECT_EQ(m_Fake.Calls("StartTutorial")[0].Int(3), 1);
    EXPECT_EQ(game::SaveSlot::Current().shortFilename, (Data() / "Save0Short.dat").string());
}

TEST_F(LocalPlayScreensTest, TheProfilesScreenCreatesSelectsAndDeletesProfiles)
{
    Open(Id::FriendsScreen);
    auto* screen = Screen<online::UI_FriendsList>("Profiles");
    // Adds a profile the way a player does, through the popup; the frame afterwards runs before
    // the list and labels are read.
    const auto create = [&](const std::string& name) {
        Press("/FrontEnd/Profiles/Create");
        m_World.Find("/FrontEnd/Profiles/AddPopup/Panel/Input")
            ->GetComponent<platform::ui::InputField>()
            ->SetText(name);
        Press("/FrontEnd/Profiles/AddPopup/Panel/Confirm");
        Frames(1);
    };
    // With one profile the delete button asks nothing.
    Press("/FrontEnd/Profiles/Delete");
    EXPECT_FALSE(Shown("/FrontEnd/Profiles/ConfirmPopup"));
    create("Anna");
    ASSERT_EQ(m_Profiles->Count(), 2);
    EXPECT_EQ(screen->GetListedCount(), 2);
    // A new profile is shown at once but does not become the current one until Select is pressed.
    EXPECT_EQ(TextAt("/FrontEnd/Profiles/Name"), "Anna");
    // Entries are named from 1, so the second profile is Profile2.
    EXPECT_EQ(TextAt("/FrontEnd/Profiles/List/Viewport/Content/Profile2"), "Anna");
    // Differs from "Anna" in case only, and is refused with a message, leaving the count at 2.
    create("anna");
    EXPECT_TRUE(Shown("/FrontEnd/Profiles/MessagePopup"));
    EXPECT_EQ(TextAt("/FrontEnd/Profiles/MessagePopup/Panel/Text"), "A profile with that name already exists.");
    EXPECT_EQ(m_Profiles->Count(), 2);
    Press("/FrontEnd/Profiles/MessagePopup/Panel/Close");

    Press("/FrontEnd/Profiles/Select");
    EXPECT_EQ(m_Profiles->GetCurrentProfile()->name, "Anna");
    // The numbers are written straight into the profile, so its entry is pressed again to have the
    // cells filled anew.
    m_Profiles->GetCurrentProfile()->USSR_wins = 4;
    m_Profiles->GetCurrentProfile()->USSR_losses = 1;
    m_Profiles->GetCurrentProfile()->completed_var = 6;
    Press("/FrontEnd/Profiles/List/Viewport/Content/Profile2");
    // A cell is named by its column and its height. Rows start at 520 and lie 56 apart, so 688 =
    // 520 + 3 * 56 is the fourth row, the USSR's wins and losses.
    EXPECT_EQ(TextAt("/FrontEnd/Profiles/Cell1180_688"), "4-1");
    EXPECT_EQ(TextAt("/FrontEnd/Profiles/Cell1480_520"), "6");

    // Deleting the current profile makes the first one left current.
    Press("/FrontEnd/Profiles/Delete");
    ASSERT_TRUE(Shown("/FrontEnd/Profiles/ConfirmPopup"));
    EXPECT_EQ(TextAt("/FrontEnd/Profiles/ConfirmPopup/Panel/Text"),
              "Are you sure you want to delete the profile \"Anna\"?");
    Press("/FrontEnd/Profiles/ConfirmPopup/Panel/Yes");
    Frames(1);
    ASSERT_EQ(m_Profiles->Count(), 1);
    EXPECT_EQ(m_Profiles->GetCurrentProfile()->name, "Player");
    EXPECT_EQ(screen->GetListedCount(), 1);
    EXPECT_EQ(TextAt("/FrontEnd/Profiles/Name"), "Player");
}

// Snapshots of the three screens: each paints its controls (the seats with their portraits, three
// entries, the avatar grid) over the backdrop.
TEST_F(LocalPlayScreensTest, SnapshotsOfTheSetupTheSavedGamesAndTheAvatarScreen)
{
    Open(Id::OfflineCreate);
    // The colour count is a lower bound and not an exact number: it asks that something varied was
    // painted in the rectangle and leaves the look itself to the saved picture.
    EXPECT_GT(Snapshot("local-setup", 960, 300, 840, 600), 20u);
    m_Screens->PopScene();
    Frames(30);

    // The three entries differ on purpose: the easy computer, a second person with extra influence
    // for the USSR, and the hard computer in a late-war game with optional cards. They are written
    // before the list is opened.
    ShortSaveStruct hotseat = Header("Anna", 4, 1);
    hotseat.player2Name = "Boris";
    hotseat.additionalInfluence = -2;
    WriteSlot(1, Header("Anna", 3, 3), 10);
    WriteSlot(2, hotseat, 10);
    ShortSaveStruct lateWar = Header("Carla", 8, 2);
    lateWar.scenario = EScenario::LATEWAR;
    lateWar.useOptionalCards = engine::records::EAdditionalCardFlags::E_ADD_CARDS_OPTIONAL;
    WriteSlot(3, lateWar, 10);
    Open(Id::OfflineResume);
    ASSERT_EQ(Screen<shell::UI_OfflineGameList>("OfflineResume")->m_gameList.GetNumGames(), 3);
    EXPECT_GT(Snapshot("saved-games", 160, 150, 1600, 500), 20u);
    m_Screens->PopScene();
    Frames(30);

    Open(Id::AvatarSelectScreen);
    EXPECT_GT(Snapshot("avatars", 760, 150, 1000, 600), 40u);
}

TEST_F(LocalPlayScreensTest, TheTutorialStartsSlotZeroWithTheShippedScript)
{
    // The screen need not be opened for this: its component exists since SetUp and starts the
    // tutorial directly.
    Screen<shell::UI_OfflineGameList>("OfflineResume")->StartTutorial();
    const auto calls = m_Fake.Calls("StartTutorial");
    ASSERT_EQ(calls.size(), 1u);
    const auto& call = calls[0];
    // These numbers pin the shipped script as it reaches the library, so a change to its rows that
    // alters one of them has to be followed here.
    EXPECT_EQ(call.Int(4), 7);
    EXPECT_EQ(call.Int(6), 38);
    EXPECT_EQ(call.Int(8), 16);
    EXPECT_EQ(call.Int(10), 8);
    EXPECT_EQ(game::SaveSlot::Current().shortFilename, (Data() / "Save0Short.dat").string());
}

}
}

namespace scenes {
namespace {

// Every label of the local screens fits its box, a saved game's entry among them.
TEST_F(LocalPlayScreensTest, EveryLabelOfTheLocalScreensFitsItsBox)
{
    // With a saved game in the list its entry is built too, and the entry's labels are measured
    // along with the fixed ones.
    WriteSlot(2, Header("Anna", 3, 2), 10);
    Open(Id::OfflineResume);
    ASSERT_EQ(Screen<shell::UI_OfflineGameList>("OfflineResume")->m_gameList.GetNumGames(), 1);
    // The boxes have their final sizes only after the layout pass, so it comes before the
    // measuring.
    platform::ui::Canvas::UpdateAllLayouts(m_World);
    const int labels = support::ExpectLabelsFitTheirBoxes(*m_World.Find("/FrontEnd"));
    // Guards the check itself: a walk that found few labels or none would otherwise pass without
    // having measured anything.
    EXPECT_GT(labels, 100);
}

}
}
