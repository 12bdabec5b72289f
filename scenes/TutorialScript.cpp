/*
 * Turns the shipped step table into the rows the tutorial start reads, and starts a tutorial game
 * from them before asking for the game screen.
 */
#include "scenes/TutorialScript.h"

#include "shell/ScreenManager.h"
#include "tutorial/TutorialSteps1.h"

#include <vector>

namespace scenes {

std::span<const shell::TutorialStart::Row> TutorialScriptRows()
{
    // Filled on the first call and kept until the program ends, so the returned span stays valid
    // for its callers.
    static const std::vector<shell::TutorialStart::Row> rows = [] {
        std::vector<shell::TutorialStart::Row> built;
        for (const game::TutorialStep& step : tutorial::TutorialSteps1::m_TutorialSteps)
            built.push_back({ static_cast<int32_t>(step.m_StepType), step.m_SelectionHint, step.m_SelectionID,
                              step.m_SkipOptionCount });
        return built;
    }();
    return rows;
}

void StartTutorialGame(const std::filesystem::path& dataFolder, platform::store::PreferenceStore* preferences)
{
    shell::TutorialStart::Start(dataFolder, TutorialScriptRows(), preferences);
    if (shell::ScreenManager* screens = shell::ScreenManager::Instance())
        screens->LoadIntoGameScreen();
}

}
