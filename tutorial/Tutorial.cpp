/*
 * Moves a cursor over a table of rows so that it rests on a row the library does not play, or one
 * past the end, which means completed. Start, Advance and Backup set the cursor and then skip
 * library rows, while Resume refuses such a row. Moving the cursor leaves the option filter alone
 * until UpdateGameOptions is called.
 */
#include "tutorial/Tutorial.h"

#include "game/GameOptions.h"
#include "tutorial/TutorialSteps1.h"

namespace tutorial {

using game::TutorialStep;
using Type = TutorialStep::TutorialStepType;

const std::array<TutorialPanelLayout, 6> Tutorial::m_TutorialPanelLayouts { {
    { 0, 1, 0, 1, 204, -180, 400, 280 },
    { 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 500, 250 },
    { 0, 0.5f, 0, 0.5f, 164, 90, 320, 240 },
    { 0.5f, 0, 0.5f, 0, 0, 140, 940, 180 },
    { 1, 0.5f, 1, 0.5f, -164, 90, 320, 180 },
    { 0, 0.5f, 0, 0.5f, 164, -90, 320, 240 },
} };

bool Tutorial::IsPlayedByLibrary(const TutorialStep& step)
{
    switch (step.m_StepType) {
    case Type::DieRollResult:
    case Type::DrawCardFromDeck:
    case Type::SetupAction:
        return true;
    case Type::OpponentAction:
        return !step.IsWaitForAIAction();
    default:
        return false;
    }
}

void Tutorial::Start()
{
    Start(TutorialSteps1::m_TutorialSteps);
}

void Tutorial::Start(std::span<const TutorialStep> steps)
{
    // The span only refers to the rows, so the table must outlive its use here.
    m_TutorialSteps = steps;
    m_CurrentStep = 0;
    SkipLibraryRows();
}

bool Tutorial::Resume(int32_t row)
{
    const auto size = static_cast<int32_t>(m_TutorialSteps.size());
    // The size test guards the index: with 10 rows, row 10 is accepted as completed without being
    // read, and 11 is refused.
    if (row < 0 || row > size || (row < size && IsPlayedByLibrary(m_TutorialSteps[row])))
        return false;
    m_CurrentStep = row;
    return true;
}

bool Tutorial::IsCompleted() const
{
    return m_CurrentStep >= static_cast<int32_t>(m_TutorialSteps.size());
}

const TutorialStep* Tutorial::GetCurrentStep() const
{
    return IsCompleted() ? nullptr : &m_TutorialSteps[m_CurrentStep];
}

const TutorialPanelLayout* Tutorial::GetTutorialPanelLayout() const
{
    const TutorialStep* step = GetCurrentStep();
    if (step == nullptr || step->m_TutorialPanelLayoutIndex < 0
        || step->m_TutorialPanelLayoutIndex >= static_cast<int32_t>(m_TutorialPanelLayouts.size()))
        return nullptr;
    return &m_TutorialPanelLayouts[step->m_TutorialPanelLayoutIndex];
}

void Tutorial::SkipLibraryRows()
{
    // A table that ends in library rows therefore runs straight to completed.
    while (!IsCompleted() && IsPlayedByLibrary(m_TutorialSteps[m_CurrentStep]))
        ++m_CurrentStep;
}

void Tutorial::Advance()
{
    if (IsCompleted())
        return;
    ++m_CurrentStep;
    SkipLibraryRows();
}

void Tutorial::Backup()
{
    if (IsCompleted())
        return;
    if (m_CurrentStep > 0)
        --m_CurrentStep;
    // The skip goes forward, so if row 4 is the library's, backing up from row 5 lands on 4 and
    // returns to 5.
    SkipLibraryRows();
}

void Tutorial::UpdateGameOptions() const
{
    const TutorialStep* step = GetCurrentStep();
    // After the last row, this lifts the hiding that earlier rows applied.
    if (step == nullptr)
        game::GameOptions::UnhideAllOptions();
    else if (step->m_StepType == Type::UserAction)
        game::GameOptions::HideAllOtherOptions(static_cast<game::GameOptions::SelectionHint>(step->m_SelectionHint),
                                               step->m_SelectionID);
    else
        game::GameOptions::HideAllOptions();
}

}
