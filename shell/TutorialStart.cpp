/*
 * Turns the tutorial's step table into four lists and starts a two-player game with them, a local
 * player against the computer at its tutorial level. BuildScript sorts the rows by type and keeps
 * the table's order within each list. Start first drops a stored resume step, then names the save
 * slot, and only then hands players and script to the library.
 */
#include "shell/TutorialStart.h"

#include "engine/KelvorLib.h"
#include "engine/records/AppPlayerData.h"
#include "engine/records/GameParameters.h"
#include "game/ITutorialDriver.h"
#include "game/SaveSlot.h"
#include "platform/log/Log.h"
#include "platform/store/PreferenceStore.h"

#include <array>

namespace shell {

namespace {

using engine::records::AppPlayerData;
using EType = TutorialStart::Row::EType;

engine::records::TutorialAIStep StepOf(const TutorialStart::Row& row)
{
    return { static_cast<engine::records::SelectionHint>(row.m_SelectionHint), row.m_SelectionID,
             row.m_SkipOptionCount };
}

// Refuses entries once the list holds 256, so the 257th and later ones are each logged and dropped
// while the earlier ones keep their places.
template <typename T>
void Append(std::vector<T>& list, T value)
{
    if (list.size() < TutorialStart::k_Capacity)
        list.push_back(value);
    else
        platform::log::Warning("The tutorial script holds more than {} entries of a kind; the rest is dropped",
                               TutorialStart::k_Capacity);
}

}

TutorialStart::Script TutorialStart::BuildScript(std::span<const Row> rows)
{
    Script script;
    for (const Row& row : rows) {
        if (row.m_StepType == static_cast<int32_t>(EType::DieRollResult)) {
            // One row can give one or two dice. The hint field holds the first result; the ID
            // field adds a second only when it is from 1 to 6. Hint 4 with ID 2 appends 4 and 2,
            // while hint 5 with ID 0 appends just 5.
            Append(script.dieResults, static_cast<uint8_t>(row.m_SelectionHint));
            if (row.m_SelectionID >= 1 && row.m_SelectionID <= 6)
                Append(script.dieResults, static_cast<uint8_t>(row.m_SelectionID));
        } else if (row.m_StepType == static_cast<int32_t>(EType::DrawCardFromDeck)) {
            Append(script.drawDeckOrder, row.m_SelectionID);
        }
    }
    // These two lists bypass Append, so the capacity does not limit them. Rows of other types are
    // ignored.
    for (const Row& row : rows) {
        if (row.m_StepType == static_cast<int32_t>(EType::SetupAction))
            script.setupSteps.push_back(StepOf(row));
        else if (row.m_StepType == static_cast<int32_t>(EType::OpponentAction))
            script.aiSteps.push_back(StepOf(row));
    }
    return script;
}

void TutorialStart::Start(const std::filesystem::path& dataFolder, std::span<const Row> rows,
                          platform::store::PreferenceStore* preferences)
{
    // The preferences are written only when there was a key to remove; a null store skips the
    // step.
    if (preferences != nullptr && preferences->HasKey(game::ITutorialDriver::k_ResumeStepKey)) {
        preferences->DeleteKey(game::ITutorialDriver::k_ResumeStepKey);
        preferences->Save();
    }
    game::SaveSlot::Name(dataFolder, game::SaveSlot::k_TutorialSlot);
    std::array<AppPlayerData, 2> players;
    players[0] = { .id = 123,
                   .userAvatars = { 1, 2 },
                   .playerType = AppPlayerData::PlayerType::PlayerType_Local,
                   .aiDifficultyLevel = AppPlayerData::AIDifficultyLevel::AIDifficultyLevel_Easy,
                   .name = "USA" };
    players[1] = { .id = 456,
                   .userAvatars = { 1, 2 },
                   .playerType = AppPlayerData::PlayerType::PlayerType_AI,
                   .aiDifficultyLevel = AppPlayerData::AIDifficultyLevel::AIDifficultyLevel_Tutorial,
                   .name = "USSR" };
    engine::records::GameParameters parameters;
    parameters.chooseSidesMethod = engine::records::EChooseSidesMethod::CREATORUS;
    const Script script = BuildScript(rows);
    engine::KelvorLib::StartTutorial(parameters, players, 1, script.setupSteps, script.aiSteps, script.drawDeckOrder,
                                     script.dieResults);
}

}
