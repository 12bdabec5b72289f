/*
 * Starts the rules library and then registers its callbacks, logging each step before it runs, so
 * the last line in the log shows how far the start got.
 */
#include "game/FirstStartup.h"

#include "engine/KelvorLib.h"
#include "game/KelvorDrovik.h"
#include "platform/log/Log.h"

namespace game {

void FirstStartup::Awake()
{
    platform::log::Message("Initializing KelvorDrovikLib...");
    // The path is kept in a local because Initialize is given a pointer into it.
    const std::string dataPath = (m_DataFolder / "Lua").string();
    platform::log::Message("        dataPath = {}", dataPath);
    platform::log::Message("        processorCount = {}", m_ProcessorCount);
    platform::log::Message("    KelvorLib.Initialize:");
    engine::KelvorLib::Initialize(dataPath.c_str(), m_ProcessorCount);
    platform::log::Message("    KelvorLib.SetSaveDataFunc:");
    engine::KelvorLib::SetSaveDataHandler(&KelvorDrovik::OnSaveData);
    platform::log::Message("    KelvorLib.SetGameOptionsListener:");
    engine::KelvorLib::SetGameOptionsHandler(nullptr);
    platform::log::Message("Initialized");
}

}
