#pragma once

#include "shell/TutorialStart.h"

#include <span>

namespace scenes {

// The tutorial's step table as the tutorial start reads it, built once from the shipped table.
std::span<const shell::TutorialStart::Row> TutorialScriptRows();

// Starts the tutorial game in slot 0 and loads the game scene.
void StartTutorialGame(const std::filesystem::path& dataFolder, platform::store::PreferenceStore* preferences);

}
