#pragma once

namespace game {

class GameOverFlow;
class KelvorDrovik;

// The pause button and the pause panel: resume, leaving for the main menu, the online lobby or the
// game list, and a forfeit with its confirmation; and leaving for the online lobby when the app
// goes to the background while connected. The panel's buttons act only while paused; once the
// game has been left no later press leaves it again.
class PauseMenu
{
public:
    PauseMenu(KelvorDrovik& controller, GameOverFlow& gameOver) : m_Controller(controller), m_GameOver(gameOver) { }

    void Pause();
    void Resume();
    void LeaveForMainMenu();
    void LeaveForOnlineLobby();
    // Leaves the start screen as it stands and the achievement queue untouched.
    void LeaveForGameList();
    void AskForfeit();
    void OnForfeitConfirmation(bool bConfirm);
    // The platform's background hook: paused true when the app goes to the background.
    void OnApplicationPause(bool paused);

private:
    void Hide();
    // The game is left for the lobby and the connection dropped, the login kept for the reconnect.
    void LeaveForReconnect();

    KelvorDrovik& m_Controller;
    GameOverFlow& m_GameOver;
};

}
