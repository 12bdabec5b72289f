#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "engine/records/GamePlayerRecords.h"
#include "game/GameOptions.h"
#include "game/IDetailsPopup_GameOver.h"
#include "game/KelvorDrovik.h"
#include "game/PopupManager.h"
#include "game/SaveSlot.h"
#include "motion/AnimateObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "popups/PopupPark.h"
#include "shell/Avatar_UI.h"
#include "shell/LoadLevelSplashScreen.h"
#include "shell/ProfileManager.h"
#include "shell/UI_OfflineGameList.h"
#include "tests/scenes/FrontEndFixture.h"
#include "tools/tablebot/PointerHand.h"
#include "tools/tablebot/TableGame.h"
#include "tools/tablebot/TableView.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>
#include <random>

namespace scenes {
namespace {

using engine::KelvorLib;

constexpr int32_t k_FirstPlayer = 123;
// Frames the table may take to settle after a press, or to come to a decision of the player.
constexpr int k_Patience = 3000;
// Actions a whole game may take at the table.
constexpr int k_GameSteps = 20'000;

// Play on this device from the main menu, by the mouse: profiles, avatars, the local setup, a
// game moved on by the table robot's chooser, its save, the saved games, the resumed game going
// on from where it stood, its end, and the statistics.
class LocalPlayOnRealLibrary : public FrontEndOnRealLibrary
{
protected:
    // The computer thinks briefly, so that a whole game against it stays short.
    void SetUp() override
    {
        setenv("KELVOR_AI_THINK_MS", "20", 1);
        setenv("KELVOR_AI_BUDGET_S", "2", 1);
        FrontEndOnRealLibrary::SetUp();
    }
    void TearDown() override
    {
        FrontEndOnRealLibrary::TearDown();
        unsetenv("KELVOR_AI_THINK_MS");
        unsetenv("KELVOR_AI_BUDGET_S");
    }
    void Type(const std::string& path, const std::string& text)
    {
        Click(path);
        m_Input.Text(text);
        Step();
    }
    // On the profiles screen by the mouse: a new profile, made the current one, with its USSR and
    // its US portrait chosen on the avatar screen; back at the main menu.
    void CreateProfile(const std::string& name, uint32_t ussrAvatar, uint32_t usAvatar)
    {
        Click("/FrontEnd/MainMenu/Buttons/Profiles");
        ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::FriendsScreen); }));
        Click("/FrontEnd/Profiles/Create");
        Type("/FrontEnd/Profiles/AddPopup/Panel/Input", name);
        Click("/FrontEnd/Profiles/AddPopup/Panel/Confirm");
        EXPECT_EQ(LabelOf("/FrontEnd/Profiles/Name"), name);
        Click("/FrontEnd/Profiles/Select");
        ASSERT_EQ(Profiles()->GetCurrentProfile()->name, name);
        Click("/FrontEnd/Profiles/Avatars");
        ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::AvatarSelectScreen); }));
        Click("/FrontEnd/AvatarSelect/Avatars/Avatar" + std::to_string(ussrAvatar));
        Click("/FrontEnd/AvatarSelect/Tabs/USA");
        Click("/FrontEnd/AvatarSelect/Avatars/Avatar" + std::to_string(usAvatar));
        Click("/FrontEnd/AvatarSelect/Back");
        ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::FriendsScreen); }));
        EXPECT_EQ(Profiles()->GetCurrentProfile()->avatarIndex_USSR, ussrAvatar);
        EXPECT_EQ(Profiles()->GetCurrentProfile()->avatarIndex_USA, usAvatar);
        Click("/FrontEnd/Profiles/Back");
        ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::MainMenu); }));
    }
    game::KelvorDrovik* Controller() const
    {
        SceneObject* object = Find(game::KelvorDrovik::k_ScenePath);
        auto* controller = object ? object->GetComponent<game::KelvorDrovik>() : nullptr;
        return controller && controller->IsInitialized() ? controller : nullptr;
    }
    bool InGame() const
    {
        const shell::LoadLevelSplashScreen* splash = shell::LoadLevelSplashScreen::Instance();
        return Controller() && splash && splash->IsLoadSequenceComplete();
    }
    // The library waits for the player at the device, with nothing pending in the move buffer.
    static bool AtRest()
    {
        const auto options = game::GameOptions::Options();
        return !KelvorLib::HasTemporaryMoveBuffer()
            && std::any_of(options.begin(), options.end(), [](const auto& option) { return option.isHidden == 0; });
    }
    bool HasLeft() const
    {
        const game::KelvorDrovik* controller = Controller();
        return !controller || controller->HasLeftGame();
    }
    static bool ComputerThinking()
    {
        for (const int32_t id : { 123, 456 }) {
            engine::RecordBuffer buffer(engine::records::GamePlayerAIState::k_Size);
            KelvorLib::GetGamePlayerAIState(id, buffer.Data(), buffer.Size());
            if (buffer.Read<engine::records::GamePlayerAIState>().isAIThinking != 0)
                return true;
        }
        return false;
    }
    // One action of the table robot: the control its chooser picks among those the table offers,
    // pressed, dragged or stroked by its pointer hand once the table holds still. False when the
    // table offered none in time (frames in which the computer thinks do not count), and at the
    // game-over popup, which the test presses itself.
    bool PlayOneStep()
    {
        tablebot::TableView view(m_World, *Controller());
        tablebot::PointerHand hand(m_Input, view, [this] { Step(); });
        std::string layout;
        for (int frame = 0; frame < k_Patience; ++frame) {
            if (HasLeft() || GameOverShown())
                return false;
            const std::vector<tablebot::Control> controls
                = view.IsSettled() ? view.Controls() : std::vector<tablebot::Control> {};
            if (controls.empty()) {
                if (ComputerThinking())
                    --frame;
                Step();
                continue;
            }
            if (const std::string now = tablebot::TableView::Layout(controls); now != layout) {
                layout = now;
                Step();
                continue;
            }
            const bool bPopupOpen = view.OpenPopup().has_value();
            const tablebot::Control& control = tablebot::TableGame::Choose(controls, m_Random, m_Undos, bPopupOpen);
            hand.Act(control, m_Random, false, bPopupOpen);
            Step(4);
            return true;
        }
        m_Stall = Describe();
        return false;
    }
    // What the table and the library show, for a failure's message.
    std::string Describe()
    {
        tablebot::TableView view(m_World, *Controller());
        std::string text = fmt::format(
            "settled {}, popup {}, hand-over {}, magnified {}, controls {}, events {}, move buffer {}, "
            "commit {}, continue {}, prompt '{}'",
            view.IsSettled(), view.OpenPopup().value_or("none"), view.IsHandOverShown(),
            Controller()->m_MagnifiedCard.Get() != nullptr, view.Controls().size(),
            Controller()->GetEventsRemainingToProcess(), KelvorLib::HasTemporaryMoveBuffer(),
            Controller()->m_ActionConfirmButton_Commit->IsActiveInHierarchy(),
            Controller()->m_ActionConfirmButton_Continue->IsActiveInHierarchy(), game::GameOptions::OptionPrompt());
        for (const auto& option : game::GameOptions::Options())
            text += fmt::format(" [{} {:x} {} '{}']", option.selectionID, static_cast<int>(option.selectionHint),
                                option.isHidden, option.optionText);
        for (const platform::scene::Vector2 point :
             { platform::scene::Vector2 { 960, 540 }, { 960, 1000 }, { 300, 950 } })
            if (SceneObject* hit = platform::ui::EventSystem::Current()->Raycast(point))
                text += " hit " + hit->GetPath();
        return text;
    }
    game::PopupManager* Popups() const { return Controller() ? Controller()->GetPopupManager() : nullptr; }
    bool GameOverShown() const { return Popups() && Popups()->GetActivePopup() == game::EPopups::DETAILS_GAME_OVER; }
    // Plays on by the table robot's pointer to the game's end. True once the game-over popup shows.
    bool PlayToTheEndByPointer()
    {
        for (int step = 0; step < k_GameSteps; ++step)
            if (!PlayOneStep())
                break;
        if (!GameOverShown() && m_Stall.empty())
            m_Stall = HasLeft() ? "the game was left without its game-over popup" : Describe();
        return GameOverShown();
    }
    // The avatar a view shows; -1 when there is no such view.
    int32_t AvatarAt(const std::string& path) const
    {
        SceneObject* object = Find(path);
        const auto* avatar = object ? object->GetComponent<shell::Avatar_UI>() : nullptr;
        return avatar ? avatar->GetIndex() : -1;
    }
    // The profile's statistics as the profiles screen shows them, for the standard scenario: games,
    // forfeits, US wins-losses, USSR wins-losses, US losses, USSR losses.
    std::array<std::string, 6> StandardStatistics() const
    {
        std::array<std::string, 6> cells;
        for (std::size_t row = 0; row < cells.size(); ++row)
            cells[row] = LabelOf("/FrontEnd/Profiles/Cell1180_" + std::to_string(520 + 56 * row));
        return cells;
    }
    bool PlayUntilAtRest(int steps)
    {
        for (int i = 0; i < steps; ++i) {
            if (!PlayOneStep())
                return false;
            if (i > 0 && StepUntil([] { return AtRest(); }))
                return true;
        }
        return false;
    }
    // What the library answers about the game: every instance of every kind, the decks and the log.
    static std::vector<std::byte> StateRecords()
    {
        std::vector<std::byte> state;
        for (int32_t type = 0; type <= 11; ++type) {
            std::vector<int32_t> ids(512);
            const int32_t count = KelvorLib::GetInstanceList(k_FirstPlayer, type, ids.data(), 512);
            for (int32_t i = 0; i < std::clamp(count, 0, 512); ++i) {
                std::vector<std::byte> record(512);
                KelvorLib::GetInstanceData(type, ids[static_cast<std::size_t>(i)], record.data(), 512);
                state.insert(state.end(), record.begin(), record.end());
            }
        }
        std::vector<std::byte> decks(64);
        KelvorLib::GetGameDeckCounts(decks.data(), 64);
        state.insert(state.end(), decks.begin(), decks.end());
        state.push_back(static_cast<std::byte>(KelvorLib::GetGameTurnLogCount()));
        return state;
    }
    shell::ProfileManager* Profiles() const { return shell::ProfileManager::Find(); }

    std::string m_Stall;
    std::mt19937 m_Random { 7 };
    int m_Undos { 0 };
};

TEST_F(LocalPlayOnRealLibrary, AGameAgainstTheHardComputerIsSavedResumedGoesOnAndIsCounted)
{
    // The table robot's pace: the fastest animations.
    m_Preferences.SetInt(motion::AnimateObject::k_AnimSpeedsKey, 2);
    ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::MainMenu); }));
    ASSERT_NO_FATAL_FAILURE(CreateProfile("Tester", 5, 10));
    ASSERT_EQ(Profiles()->Count(), 2);

    // The US (the left seat, with sides chosen) against the hard computer, optional cards on.
    Click("/FrontEnd/MainMenu/Buttons/LocalPlay");
    ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::OfflineCreate); }));
    EXPECT_EQ(LabelOf("/FrontEnd/OfflineCreate/Seat1/Name"), "Tester");
    Click("/FrontEnd/OfflineCreate/Seat2/Type");
    EXPECT_TRUE(Find("/FrontEnd/OfflineCreate/Seat2/TypeHard")->IsActiveInHierarchy());
    Click("/FrontEnd/OfflineCreate/Optional");
    Click("/FrontEnd/OfflineCreate/Start");
    ASSERT_TRUE(StepUntil([this] { return InGame(); }));
    EXPECT_EQ(KelvorLib::ReadGameParameters().additionalCardFlags,
              engine::records::EAdditionalCardFlags::E_ADD_CARDS_OPTIONAL);
    // The US banner shows the profile's US portrait once the sides are known.
    ASSERT_TRUE(StepUntil([this] { return AvatarAt("/uGui_HUD/HUD_Upper/Player_L/Avatar") == 10; }));

    // A few moves, then the game is left at rest; its slot holds both files.
    ASSERT_TRUE(PlayUntilAtRest(40));
    const std::vector<std::byte> before = StateRecords();
    const game::SaveSlot::Names slot = game::SaveSlot::Current();
    ASSERT_TRUE(slot.IsSet());
    ClickNamed("ButtonPause");
    ClickNamed("Leave");
    ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::MainMenu); }));
    EXPECT_TRUE(std::filesystem::exists(slot.shortFilename));
    EXPECT_TRUE(std::filesystem::exists(slot.fullFilename));

    Click("/FrontEnd/MainMenu/Buttons/SavedGames");
    ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::OfflineResume); }));
    auto* saved = Find("/FrontEnd/OfflineResume")->GetComponent<shell::UI_OfflineGameList>();
    ASSERT_EQ(saved->m_gameList.GetNumGames(), 1);
    const shell::UIP_GameSlot* entry = saved->m_gameList.GetGameFromIndex(0);
    EXPECT_EQ(entry->m_playerPanels[0].m_playerText->GetText(), "Tester");
    EXPECT_EQ(entry->m_playerPanels[1].m_playerText->GetText(), "AI Player");
    EXPECT_TRUE(entry->m_playerPanels[1].m_playerAIHardIcon->IsActiveSelf());
    EXPECT_TRUE(entry->m_turnText->GetText().starts_with("Turn ") || entry->m_turnText->GetText() == "Setup");
    Click(entry->GetObject()->GetPath());
    ASSERT_TRUE(StepUntil([this] { return InGame(); }));
    ASSERT_TRUE(StepUntil([] { return AtRest(); }));
    EXPECT_EQ(StateRecords(), before);

    // The game goes on by the mouse to its end. The result shows; its Check counts the game for
    // the profile, empties the slot and goes back to the saved games.
    for (int step = 0; step < 20; ++step)
        ASSERT_TRUE(PlayOneStep()) << step << ": " << m_Stall;
    ASSERT_TRUE(PlayToTheEndByPointer()) << m_Stall;
    const auto* result = Popups()->GetPopupAs<game::IDetailsPopup_GameOver>(game::EPopups::DETAILS_GAME_OVER);
    EXPECT_NE(result->m_EndType, engine::records::GameOverType::None);
    EXPECT_FALSE(LabelOf(FindNamed("Winner")->GetPath()).empty());
    const bool bDraw = result->m_bIsDraw;
    const bool bUSWon = !bDraw && result->m_bIsWinnerUSA;
    const shell::ProfileManager::OfflineProfileEntry counted = *Profiles()->GetProfile("Tester");
    // The popup grows in before its button stands still under the pointer.
    Step(static_cast<int>(popups::PopupPark::k_OpenSeconds / k_Frame) + 2);
    ClickNamed("Button_Check");
    ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::OfflineResume); }));
    saved = Find("/FrontEnd/OfflineResume")->GetComponent<shell::UI_OfflineGameList>();
    EXPECT_EQ(saved->m_gameList.GetNumGames(), 0);
    EXPECT_TRUE(Find("/FrontEnd/OfflineResume/NoGames")->IsActiveInHierarchy());
    EXPECT_FALSE(std::filesystem::exists(slot.shortFilename));
    EXPECT_FALSE(std::filesystem::exists(slot.fullFilename));
    const shell::ProfileManager::OfflineProfileEntry& tester = *Profiles()->GetProfile("Tester");
    EXPECT_EQ(tester.completed, counted.completed + 1);
    EXPECT_EQ(tester.forfeits, counted.forfeits);
    // The profile played the US: a US win or loss as the result says (a draw counts as neither).
    EXPECT_EQ(tester.USA_wins, counted.USA_wins + (bUSWon ? 1 : 0));
    EXPECT_EQ(tester.USA_losses, counted.USA_losses + (!bDraw && !bUSWon ? 1 : 0));
    EXPECT_EQ(tester.USSR_wins + tester.USSR_losses, counted.USSR_wins + counted.USSR_losses);
    Click("/FrontEnd/OfflineResume/Back");
    ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::MainMenu); }));
    Click("/FrontEnd/MainMenu/Buttons/Profiles");
    ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::FriendsScreen); }));
    const std::array<std::string, 6> shown = StandardStatistics();
    EXPECT_EQ(shown[0], std::to_string(tester.completed));
    EXPECT_EQ(shown[2], fmt::format("{}-{}", tester.USA_wins, tester.USA_losses));
    EXPECT_EQ(shown[4], std::to_string(tester.USA_losses));
}

TEST_F(LocalPlayOnRealLibrary, AHotSeatGameIsSetUpAndStartedTheSameWay)
{
    ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::MainMenu); }));
    ASSERT_NO_FATAL_FAILURE(CreateProfile("Tester", 5, 10));
    Click("/FrontEnd/MainMenu/Buttons/LocalPlay");
    ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::OfflineCreate); }));
    // The right seat steps from the easy computer through the hard one to a person.
    Click("/FrontEnd/OfflineCreate/Seat2/Type");
    Click("/FrontEnd/OfflineCreate/Seat2/Type");
    EXPECT_TRUE(Find("/FrontEnd/OfflineCreate/Seat2/TypePerson")->IsActiveInHierarchy());
    // The current profile keeps the left seat; the second person plays as the guest "Player", with
    // the guest's own portraits, and is counted for a profile of that name when there is one.
    EXPECT_EQ(LabelOf("/FrontEnd/OfflineCreate/Seat1/Name"), "Tester");
    EXPECT_EQ(LabelOf("/FrontEnd/OfflineCreate/Seat2/Name"), "Player");
    Click("/FrontEnd/OfflineCreate/Start");
    ASSERT_TRUE(StepUntil([this] { return InGame(); }));
    EXPECT_TRUE(KelvorLib::GetIsHotseatGame());
    EXPECT_TRUE(game::SaveSlot::Current().IsSet());
    const shell::ProfileManager::OfflineProfileEntry guest {};
    const shell::ProfileManager::OfflineProfileEntry& tester = *Profiles()->GetProfile("Tester");
    struct Seat
    {
        int32_t id;
        const shell::ProfileManager::OfflineProfileEntry& profile;
    };
    for (const Seat& seat : { Seat { k_FirstPlayer, tester }, Seat { 456, guest } }) {
        const engine::records::GamePlayerInfo info = Controller()->ReadPlayerInfo(seat.id);
        EXPECT_EQ(info.displayName, seat.id == k_FirstPlayer ? "Tester" : "Player");
        EXPECT_EQ(info.avatarIndex0, seat.profile.avatarIndex_USSR);
        EXPECT_EQ(info.avatarIndex1, seat.profile.avatarIndex_USA);
    }
    ASSERT_TRUE(StepUntil([this] { return tablebot::TableView(m_World, *Controller()).IsHandOverShown(); }));
    // The hand-over names the player who takes the device and shows that player's portrait of the
    // side the table turns to on the tap.
    const std::string named = LabelOf("/uGui_HUD/HotseatScreen/Content/NameBar/Name");
    ASSERT_TRUE(named == "Tester" || named == "Player") << named;
    const shell::ProfileManager::OfflineProfileEntry& next = named == "Tester" ? tester : guest;
    const int32_t shown = AvatarAt("/uGui_HUD/HotseatScreen/Content/Avatar");
    ClickNamed("Button_HotseatContinue");
    ASSERT_TRUE(StepUntil([this] { return !tablebot::TableView(m_World, *Controller()).IsHandOverShown(); }));
    EXPECT_EQ(KelvorLib::GetLocalPlayerIndex(), named == "Tester" ? k_FirstPlayer : 456);
    const bool bUS = game::GameWorld::m_LocalPlayerSuperpower == game::GameWorld::EPlayer::US;
    EXPECT_EQ(shown, static_cast<int32_t>(bUS ? next.avatarIndex_USA : next.avatarIndex_USSR));
}

// A forfeit from the pause panel ends the game and empties its slot; it counts for the profile
// against the computer, not in a hot-seat game, where both seats are people at one device.
TEST_F(LocalPlayOnRealLibrary, AForfeitEmptiesTheSlotAndCountsOnlyAgainstTheComputer)
{
    struct Case
    {
        int seatClicks; // on the right seat's type: 0 the easy computer, 2 a person
        uint32_t counted;
    };
    ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::MainMenu); }));
    for (const Case& c : { Case { 0, 1 }, Case { 2, 0 } }) {
        SCOPED_TRACE(c.seatClicks);
        const uint32_t forfeitsBefore = Profiles()->GetCurrentProfile()->forfeits;
        Click("/FrontEnd/MainMenu/Buttons/LocalPlay");
        ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::OfflineCreate); }));
        for (int click = 0; click < c.seatClicks; ++click)
            Click("/FrontEnd/OfflineCreate/Seat2/Type");
        Click("/FrontEnd/OfflineCreate/Start");
        ASSERT_TRUE(StepUntil([this] { return InGame(); }));
        const game::SaveSlot::Names slot = game::SaveSlot::Current();
        ASSERT_TRUE(slot.IsSet());
        if (KelvorLib::GetIsHotseatGame()) {
            ASSERT_TRUE(StepUntil([this] { return tablebot::TableView(m_World, *Controller()).IsHandOverShown(); }));
            ClickNamed("Button_HotseatContinue");
        }
        ClickNamed("ButtonPause");
        ClickNamed("Forfeit");
        ClickNamed("Yes");
        ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::OfflineResume); }));
        EXPECT_FALSE(std::filesystem::exists(slot.shortFilename));
        EXPECT_FALSE(std::filesystem::exists(slot.fullFilename));
        EXPECT_EQ(Profiles()->GetCurrentProfile()->forfeits, forfeitsBefore + c.counted);
        Click("/FrontEnd/OfflineResume/Back");
        ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::MainMenu); }));
    }
    Click("/FrontEnd/MainMenu/Buttons/Profiles");
    ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::FriendsScreen); }));
    EXPECT_EQ(StandardStatistics()[1], std::to_string(Profiles()->GetCurrentProfile()->forfeits));
}

}
}
