#pragma once

#include "engine/records/GameData.h"
#include "engine/records/GameOverType.h"

#include <optional>

namespace game {

class IDetailsPopup_GameOver;
class IProfileManager;
class KelvorDrovik;

// What the end of a game counts and clears: the game-over button's statistics, achievements and
// save files, the rating display of an online game, and a forfeit's count in the local profile.
class GameOverFlow
{
public:
    explicit GameOverFlow(KelvorDrovik& controller) : m_Controller(controller) { }

    // Acts only while the game-over popup is up and the game has not been left.
    void OnGameOverButtonPressed();
    void CountForfeit();
    // The files of the game's slot go: the slot of a game that has ended, else the current one.
    void DeleteSaveFiles();

private:
    IProfileManager* FindProfileManager() const;
    // The local game's statistics and files, then back to the saved games.
    void EndLocalGame(const IDetailsPopup_GameOver& gameOver, bool bLocalWon);
    void CountOnlineGameOver(bool bLocalWon, engine::records::GameOverType endType);
    void CountGeneralWin(engine::records::GameOverType endType,
                         const std::optional<engine::records::GameData::GameFinalScoreState>& finalScore);

    KelvorDrovik& m_Controller;
};

}
