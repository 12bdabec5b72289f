#pragma once

#include "game/TutorialStep.h"
#include "tutorial/TutorialPanelLayout.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace tutorial {

// The cursor over the tutorial's step table. It skips the rows the library plays by itself (dice,
// draws, set-up, the computer's unwatched choices), hands out the current row and its panel
// layout, and filters the option list so the player can make only the current row's choice. It
// draws nothing; the controller's tutorial driver creates it and tells it when to move.
class Tutorial
{
public:
    static const std::array<TutorialPanelLayout, 6> m_TutorialPanelLayouts;
    static constexpr std::array<std::string_view, 8> m_TutorialCalloutCountryArrowNames {
        "Arrow_N", "Arrow_NE", "Arrow_E", "Arrow_SE", "Arrow_S", "Arrow_SW", "Arrow_W", "Arrow_NW",
    };

    // Binds the shipped table; the other overload binds any table (tests).
    void Start();
    void Start(std::span<const game::TutorialStep> steps);
    // Puts the cursor on a row the tutorial was left at (the table length: it was completed); false,
    // and the cursor where it was, for a row outside the table or one the library plays.
    bool Resume(int32_t row);
    bool IsCompleted() const;
    // None once completed.
    const game::TutorialStep* GetCurrentStep() const;
    // None once completed or when the row's layout index is outside the six layouts.
    const TutorialPanelLayout* GetTutorialPanelLayout() const;
    void Advance();
    // One row back, then forward past the rows the library plays: a cancel re-sets the row before it
    // unless that row is the library's.
    void Backup();
    // Only the current user row's option stays visible; every option once completed; none otherwise.
    void UpdateGameOptions() const;
    int32_t GetCurrentStepIndex() const { return m_CurrentStep; }
    std::span<const game::TutorialStep> GetSteps() const { return m_TutorialSteps; }

    static bool IsPlayedByLibrary(const game::TutorialStep& step);

private:
    void SkipLibraryRows();

    std::span<const game::TutorialStep> m_TutorialSteps;
    int32_t m_CurrentStep { 0 };
};

}
