#include "app/LocalGame.h"

#include "engine/KelvorLib.h"
#include "game/KelvorDrovik.h"
#include "platform/log/Log.h"
#include "shell/LocalGameStart.h"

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
    m_bInitialised = true;

    m_bRunning = shell::LocalGameStart::StartInLibrary(seed);
    return m_bRunning;
}

void LocalGame::End()
{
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
