#pragma once

#include "engine/records/GameData.h"
#include "engine/records/GameOverType.h"
#include "game/SaveSlot.h"

#include <cstdint>
#include <optional>

namespace game {

class IDetailsPopup_GameOver;
class IProfileManager;
class KelvorDrovik;

// The end of a game: the game-over popup with the winner's music, and what its buttons count and
// clear: the statistics, achievements and save files of a local game, the rating display of an
// online game and its finish or rematch; and a forfeit's count in the local profile.
class GameOverFlow
{
public:
    explicit GameOverFlow(KelvorDrovik& controller) : m_Controller(controller) { }

    // Nothing without the game-over popup. The current slot is released, so no later save writes it.
    void Open(int32_t winnerID, engine::records::GameOverType endType);
    // The slot of a game that has ended; its files are this flow's to delete.
    const SaveSlot::Names& FinishedSlot() const { return m_FinishedSlot; }
    // Acts only while the game-over popup is up and the game has not been left.
    void OnGameOverButtonPressed();
    // The online game-over and rematch buttons, each only while its popup is up.
    void OnNetworkGameOverButtonPressed();
    void OnNetworkRematchButtonPressed();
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
    SaveSlot::Names m_FinishedSlot;
};

}
