/*
 * Runs one game directly on the rules library, whose calls are all static, so the object holds
 * just two flags saying what End has to undo. Start passes through End first, which makes
 * restarting on the same object possible.
 */
#include "app/LocalGame.h"

#include "engine/KelvorLib.h"
#include "engine/records/AppPlayerData.h"
#include "engine/records/GameParameters.h"
#include "game/KelvorDrovik.h"
#include "platform/log/Log.h"

#include <array>

namespace app {

using engine::KelvorLib;

LocalGame::~LocalGame()
{
    End();
}

bool LocalGame::Start(const std::filesystem::path& rulesScripts, int processorCount, uint32_t seed)
{
    End();
    platform::log::Message("LocalGame: rules scripts in '{}'", rulesScripts.string());
    KelvorLib::Initialize(rulesScripts.string().c_str(), processorCount);
    KelvorLib::SetSaveDataHandler(&game::KelvorDrovik::OnSaveData);
    KelvorLib::SetGameOptionsHandler(nullptr);
    // Set before the game starts, so that End shuts the library down even if no game came up.
    m_bInitialised = true;

    using engine::records::AppPlayerData;
    std::array<AppPlayerData, 2> players;
    players[0] = { .id = k_LocalPlayerID, .playerType = AppPlayerData::PlayerType::PlayerType_Local, .name = "Player" };
    players[1] = { .id = k_ComputerPlayerID,
                   .playerType = AppPlayerData::PlayerType::PlayerType_AI,
                   .aiDifficultyLevel = AppPlayerData::AIDifficultyLevel::AIDifficultyLevel_Easy,
                   .name = "Computer" };
    KelvorLib::StartGame(engine::records::GameParameters {}, players, seed);
    // StartGame's outcome is read from the library: a running game reports the local player's ID,
    // 1.
    m_bRunning = KelvorLib::GetLocalPlayerIndex() == k_LocalPlayerID;
    if (!m_bRunning)
        platform::log::Error("LocalGame: the rules library did not start a game");
    return m_bRunning;
}

void LocalGame::End()
{
    // The game exits while the save handler is still registered; the handlers are cleared
    // afterwards.
    if (m_bRunning)
        KelvorLib::ExitCurrentGame();
    if (m_bInitialised) {
        KelvorLib::SetGameOptionsHandler(nullptr);
        KelvorLib::SetSaveDataHandler(nullptr);
        KelvorLib::Shutdown();
    }
    m_bRunning = false;
    m_bInitialised = false;
}

}
