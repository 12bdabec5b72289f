/*
 * Sets up a game of one local and one computer player in the rules library, then has the screen
 * manager load the game screen. The screen manager and the loading screen are checked first, so
 * the library's state is touched only when a load can follow.
 */
#include "shell/LocalGameStart.h"

#include "engine/KelvorLib.h"
#include "engine/records/AppPlayerData.h"
#include "engine/records/GameParameters.h"
#include "platform/log/Log.h"
#include "shell/LoadLevelSplashScreen.h"
#include "shell/ScreenManager.h"

#include <array>

namespace shell {

using engine::KelvorLib;
using engine::records::AppPlayerData;

bool LocalGameStart::StartInLibrary(uint32_t seed)
{
    std::array<AppPlayerData, 2> players;
    players[0] = { .id = k_LocalPlayerID, .playerType = AppPlayerData::PlayerType::PlayerType_Local, .name = "Player" };
    players[1] = { .id = k_ComputerPlayerID,
                   .playerType = AppPlayerData::PlayerType::PlayerType_AI,
                   .aiDifficultyLevel = AppPlayerData::AIDifficultyLevel::AIDifficultyLevel_Easy,
                   .name = "Computer" };
    KelvorLib::StartGame(engine::records::GameParameters {}, players, seed);
    // The outcome is read back from the library: its local player index has to equal the id given
    // to players[0], which is 1.
    if (KelvorLib::GetLocalPlayerIndex() != k_LocalPlayerID) {
        platform::log::Error("LocalGameStart: the rules library did not start a game");
        return false;
    }
    return true;
}

bool LocalGameStart::StartAgainstComputer(uint32_t seed)
{
    ScreenManager* screens = ScreenManager::Instance();
    if (!screens) {
        platform::log::Error("LocalGameStart: no screen manager to load the game");
        return false;
    }
    // A second press while the game loads starts nothing more.
    if (const LoadLevelSplashScreen* splash = LoadLevelSplashScreen::Instance();
        splash && !splash->IsLoadSequenceComplete())
        return false;
    // The rules must hold the game before its screen loads. On failure the message is left in the
    // screen manager's static field and no load begins.
    if (!StartInLibrary(seed)) {
        ScreenManager::s_lastLoadFailure = "The game could not be started: the rules did not load.";
        return false;
    }
    screens->LoadIntoGameScreen();
    return true;
}

}
