#pragma once

#include "cards/CardArtSet.h"
#include "platform/device/Device.h"
#include "platform/input/InputQueue.h"
#include "platform/scene/Time.h"
#include "platform/scene/Vector.h"
#include "platform/store/PreferenceStore.h"
#include "tools/tablebot/PointerHand.h"
#include "tools/tablebot/TableBotOptions.h"
#include "tools/tablebot/TableView.h"

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace platform::scene {
class FrameLoop;
class World;
}
namespace game {
class KelvorDrovik;
}

namespace tablebot {

// One game played at the real table, headless: the game is started in the rules library, the
// game scene and its map are built as the app builds them, and then the robot only looks at the
// table and acts through the input queue as a player's mouse would: it presses the buttons of
// whatever popup or screen covers the table, drags glowing cards onto the drop zones their drag
// shows or taps them to magnify and presses a button of the magnified card, taps glowing
// countries and presses Commit, Continue or None. Before each action it compares the table with
// the library's records. A decision the library waits for that the table offers no reachable
// control for ends the game as a stall.
class TableGame
{
public:
    struct Result
    {
        bool m_bFinished { false };
        bool m_bStalled { false };
        // The stalled decision as the library offered it.
        std::string m_Stall;
        // Why a game that did not finish ended: its stall, its error or the step limit.
        std::string m_Unfinished;
        int m_Steps { 0 };
        std::vector<std::string> m_Errors;
        // The slots of the popups that opened, and "HandOver" for the hand-over screen.
        std::set<std::string> m_PopupKinds;
    };

    static constexpr int k_Width = 1920;
    static constexpr int k_Height = 1080;
    static constexpr double k_Frame = 1.0 / 60.0;
    // Player ids of the two seats; the first seat is the robot's. They differ from the seats'
    // instance ids (1 and 2), as a profile's id does, so the two numberings cannot be confused.
    static constexpr int32_t k_FirstPlayerID = 1001;
    static constexpr int32_t k_SecondPlayerID = 1002;
    // Frames with nothing to do and nothing thinking before the game counts as stalled.
    static constexpr int k_IdleFrames = 1200;
    // Actions in a row that leave the library's option list as it was: the controls lead nowhere.
    static constexpr int k_FutileSteps = 60;
    // Frames an action may take to settle before the robot looks again anyway.
    static constexpr int k_SettleFrames = 600;
    // While an announcement closes by itself the robot steps the game clock by the longest frame
    // the clock takes, as a wait costs a player time but need not cost the robot frames.
    static constexpr double k_WaitFrame = platform::scene::Time::k_maxDeltaTime;
    // Long frames an announcement without a Continue may stay before the game counts as stalled:
    // some forty seconds of game time, far beyond its intro, pause and outro.
    static constexpr int k_AnnouncementFrames = 120;
    static constexpr int k_MaxUndos = 3;
    static constexpr const char* k_GameOverSlot = "DetailsGameOver";
    static constexpr const char* k_HandOverKind = "HandOver";

    // snapshotted holds the popup kinds pictured so far in this process.
    TableGame(const TableBotOptions& options, int index, std::set<std::string>& snapshotted);
    ~TableGame();
    TableGame(const TableGame&) = delete;
    TableGame& operator=(const TableGame&) = delete;

    Result Play();
    // The control the robot picks among those the table offers, with its random draw and the
    // game's count of Undos so far, which it raises when it picks Undo.
    static const Control& Choose(const std::vector<Control>& controls, std::mt19937& random, int& undos,
                                 bool bPopupOpen);
    // The seed of game index of a run: the run's seed spread over its games.
    static uint32_t GameSeed(uint32_t seed, int index);

private:
    // The loop of a started game at a built table, until it is left, stalls or passes the limit.
    void PlayTurns();
    // An announcement without a Continue closes by itself: the robot lets the frames run, as a
    // player would wait, and counts one that stays as a stall. True while one is shown.
    bool WaitOutAnnouncement(const std::vector<Control>& controls);
    void StartGame();
    bool BuildTable();
    void Step(int frames = 1, double frame = k_Frame);
    // Frames until the table settles or the limit passes; false when the game was left meanwhile.
    bool Settle(int limit = k_SettleFrames);
    bool HasLeft() const;
    void WatchPopups();
    // The library waits for a choice of the player at the device (a list with a visible option).
    bool WaitsForPlayer() const;
    bool ComputerThinking() const;
    // What the library offers now, to tell an action that chose from one that did not.
    std::string OfferSignature() const;
    void Audit();
    // What it did, when that must choose: a drop on a zone, a press of a choosing control.
    std::optional<std::string> Act(const std::vector<Control>& controls);
    void Snapshot(const std::string& name);
    // Where the view of an offered card lies and whether it shows and glows, for a stall's report.
    std::string CardViewState(int32_t selectionID) const;
    void Stall(const std::string& what);
    void Error(const std::string& what);

    const TableBotOptions& m_Options;
    int m_Index { 0 };
    uint32_t m_Seed { 0 };
    std::mt19937 m_Random;
    std::set<std::string>& m_Snapshotted;
    Result m_Result;

    std::unique_ptr<platform::store::PreferenceStore> m_Preferences;
    cards::CardArtSet::TemplateRegistry m_Templates;
    platform::input::InputQueue m_Input;
    platform::device::Device m_Device;
    std::unique_ptr<platform::scene::World> m_World;
    std::unique_ptr<platform::scene::FrameLoop> m_Loop;
    game::KelvorDrovik* m_Controller { nullptr };
    std::optional<TableView> m_View;
    std::optional<PointerHand> m_Hand;

    bool m_bStarted { false };
    bool m_bGameOverShown { false };
    std::optional<std::string> m_OpenPopup;
    int m_Undos { 0 };
    // The controls of the last frame looked at, to act only on a table that holds still.
    std::string m_ShownControls;
    std::string m_Offer;
    int m_FutileSteps { 0 };
    int m_AnnouncementFrames { 0 };
    std::set<std::string> m_ErrorsSeen;
};

}
