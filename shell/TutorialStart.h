#pragma once

#include "engine/records/TutorialAIStep.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace platform::store {
class PreferenceStore;
}

namespace shell {

// The scripted input of the tutorial game, taken from the rows of its step table: the set-up
// choices, the computer's choices, the order of card draws and the die results.
class TutorialStart
{
public:
    static constexpr std::size_t k_Capacity = 256;

    // The fields of a step-table row that the start reads.
    struct Row
    {
        enum class EType : int32_t
        {
            OpponentAction = 3,
            DieRollResult = 4,
            DrawCardFromDeck = 5,
            SetupAction = 6,
        };
        int32_t m_StepType { 0 };
        uint16_t m_SelectionHint { 0 };
        uint16_t m_SelectionID { 0 };
        uint16_t m_SkipOptionCount { 0 };
    };

    struct Script
    {
        std::vector<engine::records::TutorialAIStep> setupSteps;
        std::vector<engine::records::TutorialAIStep> aiSteps;
        std::vector<uint16_t> drawDeckOrder;
        std::vector<uint8_t> dieResults;
    };

    // Die and deck entries past the capacity are dropped with a log line.
    static Script BuildScript(std::span<const Row> rows);
    // Names the tutorial's slot 0 in the data folder and starts the tutorial game in the library; the
    // row a resumption of the slot's former game would have gone on at is dropped from the preferences.
    static void Start(const std::filesystem::path& dataFolder, std::span<const Row> rows,
                      platform::store::PreferenceStore* preferences = nullptr);
};

}
