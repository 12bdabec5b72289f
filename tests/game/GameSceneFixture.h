#pragma once

#include "MapFixture.h"
#include "engine/KelvorLib.h"
#include "engine/records/GameData.h"
#include "engine/records/GamePlayerRecords.h"
#include "game/GameOptions.h"
#include "game/IActionPopup_Bidding.h"
#include "game/IActionPopup_Coup.h"
#include "game/IActionPopup_Crisis.h"
#include "game/IActionPopup_Defcon.h"
#include "game/IActionPopup_Trap.h"
#include "game/IActionPopup_YesNo.h"
#include "game/IDetailsPopup_GameOver.h"
#include "game/IHotseatOverlay.h"
#include "game/ILoadLevelSplashScreen.h"
#include "game/IMusicHandler_Kelvor.h"
#include "game/INetwork.h"
#include "game/IScreenManager.h"
#include "game/KelvorDrovik.h"
#include "game/PopupManager.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"
#include "tests/support/FakeKelvorLib.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

namespace gametest {

using engine::records::GameOption;
using engine::records::SelectionHint;
using game::EPopups;
namespace GameEvent = engine::records::GameEvent;

// These are player ids, not sides. The side is the second number of a pair given to SetPlayers, so
// a test can swap sides without changing ids.
constexpr int32_t k_USSRPlayer = 123;
constexpr int32_t k_USPlayer = 456;

// Test popups: each records what the controller asked of it.
class CoupPopup : public game::IActionPopup_Coup
{
public:
    void UpdateDisplay(int32_t player, int32_t country, int32_t roll) override
    {
        m_Calls.push_back({ player, country, roll });
    }
    std::vector<std::array<int32_t, 3>> m_Calls;
};

// The vectors keep each call in order, while the inherited fields hold just the latest result. A
// winner id that is neither of the two players counts as a draw.
class GameOverPopup : public game::IDetailsPopup_GameOver
{
public:
    void UpdateDisplay(int32_t winnerID, engine::records::GameOverType endType) override
    {
        m_Winners.push_back(winnerID);
        m_EndTypes.push_back(endType);
        m_EndType = endType;
        m_bIsWinnerUSA = winnerID == k_USPlayer;
        m_bIsDraw = winnerID != k_USPlayer && winnerID != k_USSRPlayer;
    }
    std::vector<int32_t> m_Winners;
    std::vector<engine::records::GameOverType> m_EndTypes;
};

// Counts displays and ignores trap results, so it can tell whether the trap popup was opened but
// not what it was given.
class TrapPopup : public game::IActionPopup_Trap
{
public:
    void UpdateDisplay(int32_t, int32_t) override { ++m_Displays; }
    void StoreResult(int32_t, int32_t, const engine::records::GameData::PlayerTrapState&) override { }
    void DisplayStoredResults() override { }
    int m_Displays { 0 };
};

// Made to check order: a result display stores the ids held at that moment. If SetResultPlayerIDs
// has not run by then, the stored pair is { 0, 0 }.
class BiddingPopup : public game::IActionPopup_Bidding
{
public:
    void UpdateDisplay() override { ++m_Displays; }
    void UpdateDisplayResults(const std::string&, const std::string&, int32_t, int32_t, int32_t, int32_t,
                              int32_t) override
    {
        m_IDsBeforeResults.push_back(m_ResultPlayerIDs);
    }
    void SetResultPlayerIDs(int32_t player1ID, int32_t player2ID) override
    {
        m_ResultPlayerIDs = { player1ID, player2ID };
    }
    int m_Displays { 0 };
    std::array<int32_t, 2> m_ResultPlayerIDs {};
    // The ids the popup held at each result display.
    std::vector<std::array<int32_t, 2>> m_IDsBeforeResults;
};

// Park hides the popup through its manager instead of closing it. While m_bParkedBlocks is true,
// the default, BlockGameUpdate keeps the controller from taking game events; a test clears it to
// let events through with the popup parked.
class YesNoPopup : public game::IActionPopup_YesNo
{
public:
    void UpdateDisplayDecision(int32_t cardID) override { m_Decisions.push_back(cardID); }
    void UpdateDisplayResult(int32_t, int32_t, int32_t, int32_t, int32_t) override { }
    void UpdateDisplayUseAbility(cards::KelvorCardInPlay* cardInPlay) override { m_Abilities.push_back(cardInPlay); }
    bool Park() { return GetPopupManager()->HideActivePopup(this); }
    bool BlockGameUpdate() override { return m_bParkedBlocks; }
    std::vector<int32_t> m_Decisions;
    std::vector<cards::KelvorCardInPlay*> m_Abilities;
    bool m_bParkedBlocks { true };
};

class DefconPopup : public game::IActionPopup_Defcon
{
public:
    void SetDefconButtonHint(int32_t index, uint16_t hint) override
    {
        // at throws on a bad index. A negative index turns into a huge unsigned value and throws
        // as well, so a wrong button number cannot go unnoticed.
        m_Hints.at(static_cast<std::size_t>(index)) = hint;
    }
    void UpdateDisplay(int32_t playedCardID, int32_t result, game::KelvorDrovik&) override
    {
        m_Displays.push_back({ playedCardID, result });
    }
    // Starts at 1 so that a button explicitly set to 0 can be told from one that was never
    // touched.
    std::array<uint16_t, 5> m_Hints { 1, 1, 1, 1, 1 };
    std::vector<std::array<int32_t, 2>> m_Displays;
};

// The crisis popup holds the pump only while its Check button shows.
class CrisisPopup : public game::IActionPopup_Crisis
{
public:
    void DisplayModifierUSSR(bool, int32_t) override { }
    void DisplayModifierUS(bool, int32_t) override { }
    void DisplayCrisisCardResult(int32_t, int32_t) override { }
    void SetResolveCrisisCard(cards::KelvorCard* card) override { m_Cards.push_back(card); }
    void SetHiddenStatecraftCards(bool bHide) override { m_Hidden.push_back(bHide); }
    // False by default, so game events keep flowing while this popup is active unless a test sets
    // m_bCheckShown.
    bool BlockGameUpdate() override { return m_bCheckShown; }
    bool m_bCheckShown { false };
    std::vector<cards::KelvorCard*> m_Cards;
    std::vector<bool> m_Hidden;
};

// Increments wait in m_Queue until CommitQueue appends them to m_Committed, while ClearQueue drops
// them. Increments made while the inherited m_bEnabled is false are lost. m_Commits also counts
// commits of an empty queue.
class Achievements : public game::IAchievementManagerWrapper
{
public:
    void IncrementAchievement(game::EAchievements id, int32_t addedValue) override
    {
        if (m_bEnabled)
            m_Queue.push_back({ id, addedValue });
    }
    void CommitQueue() override
    {
        ++m_Commits;
        m_Committed.insert(m_Committed.end(), m_Queue.begin(), m_Queue.end());
        m_Queue.clear();
    }
    void ClearQueue() override { m_Queue.clear(); }
    std::vector<std::pair<game::EAchievements, int32_t>> m_Queue;
    std::vector<std::pair<game::EAchievements, int32_t>> m_Committed;
    int m_Commits { 0 };
};

// Both ways of leaving clear the inherited connection flag, so code that checks it afterwards sees
// an offline state. The separate counters tell which way was taken.
class Connection : public game::INetwork
{
public:
    void PrepareForReconnect() override
    {
        ++m_Reconnects;
        m_bConnectedToServer = false;
    }
    void Disconnect() override
    {
        ++m_Disconnects;
        m_bConnectedToServer = false;
    }
    int m_Reconnects { 0 };
    int m_Disconnects { 0 };
};

class FrontEnd : public game::IScreenManager
{
public:
    void GoToFrontEndScreens(bool bSupress, float minLoadTime, bool bManual) override
    {
        m_Loads.push_back({ bSupress, minLoadTime, bManual });
    }
    std::vector<std::tuple<bool, float, bool>> m_Loads;
};

// Sound effects, DEFCON music and victory music are recorded in separate vectors, so order is kept
// within a kind but not between kinds. Turn track audio is reported as not playing, so nothing has
// to wait for it.
class Music : public game::IMusicHandler_Kelvor
{
public:
    void PlaySoundEffect(game::SoundEffects effect) override { m_Effects.push_back(effect); }
    void SetNewDefconMusic(int32_t level) override { m_DefconMusic.push_back(level); }
    void PlayVictoryMusic(bool bUSAVictory) override { m_Victory.push_back(bUSAVictory); }
    void PlayTurnTrackAudio(int32_t) override { }
    bool GetIsTurnTrackPlaying() const override { return false; }
    void UpdateMusicVolume(float) override { }
    std::vector<game::SoundEffects> m_Effects;
    std::vector<int32_t> m_DefconMusic;
    std::vector<bool> m_Victory;
};

class Hotseat : public game::IHotseatOverlay
{
public:
    struct Data
    {
        std::string name;
        int32_t avatar { 0 };
        bool bIsUSA { false };
        // Lets a test compare a whole hand-over record with one EXPECT_EQ.
        bool operator==(const Data&) const = default;
    };
    void SetIsVisible(bool bVisible) override { m_bVisible = bVisible; }
    void SetData(const std::string& name, int32_t avatarIndex, bool bIsUSA) override
    {
        m_Data.push_back({ name, avatarIndex, bIsUSA });
    }
    bool m_bVisible { false };
    std::vector<Data> m_Data;
};

// MarkLoadComplete sets the inherited load flag, while progress reports leave it alone. A test
// that wants the loading state sets the flag to false itself.
class Splash : public game::ILoadLevelSplashScreen
{
public:
    bool SetProgressDisplay(float amount, int32_t step) override
    {
        m_Progress.push_back({ amount, step });
        return true;
    }
    bool MarkLoadComplete(int32_t step) override
    {
        m_Completed.push_back(step);
        m_bLoadSequenceComplete = true;
        return true;
    }
    std::vector<std::pair<float, int32_t>> m_Progress;
    std::vector<int32_t> m_Completed;
};

// A game scene with the controller at "/KelvorDrovik", its popup registry with the test popups,
// and the recording fake library holding a two-player game: the USSR player 123 sits at the device.
class GameScene : public testing::Test
{
protected:
    GameScene()
    {
        // The library's answers are scripted before the controller exists, so whatever it asks
        // from its creation on already has a result.
        m_Fake.SetResult("GetLocalPlayerIndex", {}, k_USSRPlayer);
        m_Fake.SetResult("GetLocalOpponentPlayerIndex", { 1 }, k_USPlayer);
        SetPlayers({ { k_USSRPlayer, 0 }, { k_USPlayer, 1 } });
        // The second number is the avatar used when the player has the US side. The last one is
        // the forfeit flag: 0 here, and 1 in tests where the player has given up.
        m_Fake.SetPlayerInfo(k_USSRPlayer, "Ivan", 11, 12, 0);
        m_Fake.SetPlayerInfo(k_USPlayer, "Sam", 21, 22, 0);

        m_Achievements = m_World.PersistentScene().CreateRoot("ScreenManager")->AddComponent<Achievements>();
        platform::scene::Scene& scene = m_World.CreateScene("KelvorDrovik");
        BuildCountryWidgets(scene);
        platform::scene::SceneObject* root = scene.CreateRoot("KelvorDrovik");
        m_Popups = root->AddComponent<game::PopupManager>();
        m_Controller = root->AddComponent<game::KelvorDrovik>(&m_Preferences);
        m_Music = root->AddComponent<Music>();
        m_Hotseat = root->AddComponent<Hotseat>();
        // These references are assigned by hand because the scene is built in code. A new
        // controller reference that a test relies on has to be added here or in that test.
        m_Controller->m_musicHandler = m_Music;
        m_Controller->m_HotseatScreen = m_Hotseat;
        m_Controller->m_OptionPromptBar = root->CreateChild("PromptBar");
        m_Controller->m_OptionPromptBar_Text = m_Controller->m_OptionPromptBar->AddComponent<platform::ui::Text>();
        m_Controller->m_ActionConfirmButton_None = root->CreateChild("None");
        m_Controller->m_ActionConfirmButton_None_Text
            = m_Controller->m_ActionConfirmButton_None->AddComponent<platform::ui::Text>();
        // Starts hidden, so finding it active later proves that the controller showed it.
        m_Controller->m_ActionConfirmButton_None->SetActive(false);
        m_Controller->m_ActionConfirmButton_Commit = root->CreateChild("Commit");
        m_Controller->m_ActionConfirmButton_Undo = root->CreateChild("Undo");

        platform::scene::SceneObject* popups = scene.CreateRoot("Popups");
        m_Popups->m_base = popups->CreateChild("Base");
        m_Popups->m_blurObjectMobile = popups->CreateChild("Blur");
        // AddPopup stores into m_Popups, so the popup manager has to be created before this point.
        m_Coup = AddPopup<CoupPopup>(popups, EPopups::COUP);
        m_GameOver = AddPopup<GameOverPopup>(popups, EPopups::DETAILS_GAME_OVER);
        m_Trap = AddPopup<TrapPopup>(popups, EPopups::TRAP);
        m_Bidding = AddPopup<BiddingPopup>(popups, EPopups::BIDDING);
        m_YesNo = AddPopup<YesNoPopup>(popups, EPopups::YES_NO);
        m_Defcon = AddPopup<DefconPopup>(popups, EPopups::DEFCON);
        m_Crisis = AddPopup<CrisisPopup>(popups, EPopups::OSTREL);

        platform::scene::SceneObject* app = m_World.PersistentScene().CreateRoot("LoadingScreen");
        m_Splash = app->AddComponent<Splash>();
        // A static reference to a component of this scene. The destructor clears it before m_World
        // goes away.
        game::ILoadLevelSplashScreen::instance = m_Splash;
        // Starts the popup registry; the controller does nothing before it is initialised.
        Step();
    }

    ~GameScene() override
    {
        // The destructor body runs before the members are destroyed, so the static references and
        // handlers are dropped while the scene and the fake library still exist.
        game::ILoadLevelSplashScreen::instance.Reset();
        game::GameOptions::Reset();
        engine::KelvorLib::SetGameOptionsHandler(nullptr);
        engine::KelvorLib::SetSaveDataHandler(nullptr);
    }

    // Creates the popup on its own child object and registers it under its id. An id without a
    // registration has no popup in the manager's slot for it.
    template <typename Popup>
    Popup* AddPopup(platform::scene::SceneObject* parent, EPopups id)
    {
        auto* popup = parent->CreateChild("Popup" + std::to_string(static_cast<int>(id)))->AddComponent<Popup>();
        m_Popups->SetPopupSlot(id, popup);
        return popup;
    }

    // Each pair is a player id and its side; -1 means that sides are not assigned yet. The second
    // list stays the same, so changing sides does not reorder the ids passed there.
    void SetPlayers(std::vector<std::pair<int32_t, int32_t>> players)
    {
        m_Fake.SetPlayers(players, { k_USSRPlayer, k_USPlayer });
    }

    // Frames advance by a fixed 1/60 second whatever the real time, so tests do not depend on the
    // speed of the machine.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            m_Loop.Step(1.0 / 60.0);
    }

    // Counts requests since the last ClearCalls. One request fetches a whole batch, so a count
    // that stays put across frames means that the controller is held or still working through its
    // batch.
    std::size_t UpdateGameCalls() const { return m_Fake.Calls("UpdateGame").size(); }

    // Declaration order matters here. The fake library is built before the world and destroyed
    // after it, so components can still call the library while they go away. m_Loop takes a
    // reference to m_World and must follow it.
    support::FakeKelvorLib m_Fake;
    // Never saved: a file that does not exist reads as empty settings.
    platform::store::PreferenceStore m_Preferences { std::filesystem::temp_directory_path()
                                                     / "kelvor_game_tests_unsaved.json" };
    platform::scene::World m_World;
    platform::scene::FrameLoop m_Loop { m_World };
    // The scene objects hold these components; the pointers are shortcuts that the fixture never
    // deletes, and they are valid only as long as m_World lives.
    game::PopupManager* m_Popups { nullptr };
    game::KelvorDrovik* m_Controller { nullptr };
    Achievements* m_Achievements { nullptr };
    Music* m_Music { nullptr };
    Hotseat* m_Hotseat { nullptr };
    Splash* m_Splash { nullptr };
    CoupPopup* m_Coup { nullptr };
    GameOverPopup* m_GameOver { nullptr };
    TrapPopup* m_Trap { nullptr };
    BiddingPopup* m_Bidding { nullptr };
    YesNoPopup* m_YesNo { nullptr };
    DefconPopup* m_Defcon { nullptr };
    CrisisPopup* m_Crisis { nullptr };
};

// Makes a visible option. It is inline because a header function may be included by several
// sources of one test program.
inline GameOption Offer(uint16_t id, SelectionHint hint, std::string text = "option")
{
    return GameOption {
        .optionIndex = 0, .selectionID = id, .selectionHint = hint, .isHidden = 0, .optionText = std::move(text)
    };
}

}
