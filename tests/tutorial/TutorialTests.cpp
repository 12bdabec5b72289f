/*
 * Drives a Tutorial directly, over the shipped step table or over short tables built by Row, and
 * checks where its cursor stands after Start, Advance and Backup. It also checks which panel
 * layout the current row yields and which game options the row hides. The option tests go through
 * the static list in GameOptions: the fixture fills it before a test body, UpdateGameOptions
 * changes its hidden flags, and Hidden reads them back.
 */
#include "tutorial/Tutorial.h"

#include "game/GameOptions.h"
#include "tutorial/TutorialSteps1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using engine::records::GameOption;
using engine::records::SelectionHint;
using game::GameOptions;
using game::TutorialStep;
using tutorial::Tutorial;
using Type = TutorialStep::TutorialStepType;

// What a test leaves out is 0, so Row(Type::TextPopup) is a lesson without flags or selection on
// panel layout 0.
TutorialStep Row(Type type, uint32_t flags = 0, uint16_t hint = 0, uint16_t id = 0, int32_t layout = 0)
{
    TutorialStep step;
    step.m_StepType = type;
    step.m_StepFlags = flags;
    step.m_SelectionHint = hint;
    step.m_SelectionID = id;
    step.m_TutorialPanelLayoutIndex = layout;
    return step;
}

TEST(TutorialSequencer, StartsPastTheRowsTheLibraryPlays)
{
    Tutorial tutorial;
    tutorial.Start();
    // Start itself passes over rows 0 to 28; no Advance is needed to reach the first shown row.
    EXPECT_EQ(tutorial.GetCurrentStepIndex(), 29);
    ASSERT_NE(tutorial.GetCurrentStep(), nullptr);
    // Compares addresses: the current step must be the shipped table's own element, not a copy of
    // it.
    EXPECT_EQ(tutorial.GetCurrentStep(), &tutorial::TutorialSteps1::m_TutorialSteps[29]);
}

TEST(TutorialSequencer, WalksEveryRowThatIsNotTheLibrarys)
{
    Tutorial tutorial;
    tutorial.Start();
    std::vector<int> visited;
    while (!tutorial.IsCompleted()) {
        EXPECT_FALSE(Tutorial::IsPlayedByLibrary(*tutorial.GetCurrentStep()));
        visited.push_back(tutorial.GetCurrentStepIndex());
        tutorial.Advance();
    }
    // 114 text, 63 wait, 36 user and 31 watched opponent rows.
    EXPECT_EQ(visited.size(), 244u);
    EXPECT_EQ(visited.back(), 279);
    // Rows 29 to 279 are 251 rows; without these seven the 244 counted above remain.
    for (int library : { 39, 104, 173, 208, 213, 237, 244 }) {
        EXPECT_EQ(std::count(visited.begin(), visited.end(), library), 0) << library;
    }
}

TEST(TutorialSequencer, BackupReturnsToTheRowBeforeUnlessTheLibraryPlaysIt)
{
    struct Case
    {
        int from;
        int expected;
    };
    // 40 follows the opponent's unwatched headline; 105 follows a die row; 50 follows a wait row.
    for (const Case& c : { Case { 40, 40 }, Case { 105, 105 }, Case { 50, 49 }, Case { 29, 29 }, Case { 98, 97 } }) {
        Tutorial tutorial;
        tutorial.Start();
        while (tutorial.GetCurrentStepIndex() < c.from)
            tutorial.Advance();
        // Advance can jump over rows, so the loop above may stop beyond the wanted row. This
        // catches a case that starts from a row the tutorial never stands on.
        ASSERT_EQ(tutorial.GetCurrentStepIndex(), c.from);
        // From 40 the row before is 39, one of the library's, so the cursor ends on 40 again. From
        // 50 the row before is a wait row, which Backup may stand on.
        tutorial.Backup();
        EXPECT_EQ(tutorial.GetCurrentStepIndex(), c.expected) << "from " << c.from;
    }
}

TEST(TutorialSequencer, BackupAtTheFirstRowSkipsForwardLikeAdvance)
{
    // The die row at index 0 is the library's, so both Start and Backup end on row 1.
    const std::vector<TutorialStep> steps { Row(Type::DieRollResult, 0, 3), Row(Type::TextPopup) };
    Tutorial tutorial;
    tutorial.Start(steps);
    EXPECT_EQ(tutorial.GetCurrentStepIndex(), 1);
    tutorial.Backup();
    EXPECT_EQ(tutorial.GetCurrentStepIndex(), 1);

    // With a shown row at index 0, Backup has nowhere to go and must stay at 0.
    const std::vector<TutorialStep> textFirst { Row(Type::TextPopup), Row(Type::TextPopup) };
    tutorial.Start(textFirst);
    tutorial.Backup();
    EXPECT_EQ(tutorial.GetCurrentStepIndex(), 0);
}

TEST(TutorialSequencer, AdvanceOnTheLastRowCompletesForGood)
{
    // The opponent row carries no flags, so it is the library's: one Advance from row 0 passes it
    // and completes the table.
    const std::vector<TutorialStep> steps { Row(Type::TextPopup, 0, 0, 0, 1), Row(Type::OpponentAction, 0, 1, 1) };
    Tutorial tutorial;
    tutorial.Start(steps);
    tutorial.Advance();
    EXPECT_TRUE(tutorial.IsCompleted());
    EXPECT_EQ(tutorial.GetCurrentStep(), nullptr);
    EXPECT_EQ(tutorial.GetTutorialPanelLayout(), nullptr);
    tutorial.Backup();
    tutorial.Advance();
    EXPECT_TRUE(tutorial.IsCompleted());
    // The index rests at the table's size, 2, and neither Backup nor another Advance moves it.
    EXPECT_EQ(tutorial.GetCurrentStepIndex(), 2);
}

TEST(TutorialSequencer, AnEmptyTableIsCompletedAtOnce)
{
    Tutorial tutorial;
    tutorial.Start(std::span<const TutorialStep> {});
    EXPECT_TRUE(tutorial.IsCompleted());
    EXPECT_EQ(tutorial.GetCurrentStep(), nullptr);
}

TEST(TutorialSequencer, LayoutFollowsTheRowsIndexAndRefusesOutOfRange)
{
    struct Case
    {
        int32_t index;
        bool bExpected;
    };
    // The cases stand on both edges: 0 and 5 are the outermost valid indexes, -1 and 6 the nearest
    // refused ones.
    for (const Case& c : { Case { -1, false }, Case { 0, true }, Case { 3, true }, Case { 5, true }, Case { 6, false },
                           Case { 40, false } }) {
        const std::vector<TutorialStep> steps { Row(Type::TextPopup, 0, 0, 0, c.index) };
        Tutorial tutorial;
        tutorial.Start(steps);
        const tutorial::TutorialPanelLayout* layout = tutorial.GetTutorialPanelLayout();
        EXPECT_EQ(layout != nullptr, c.bExpected) << c.index;
        if (layout != nullptr) {
            EXPECT_EQ(layout, &Tutorial::m_TutorialPanelLayouts[c.index]);
        }
    }
    const auto& wide = Tutorial::m_TutorialPanelLayouts[3];
    EXPECT_FLOAT_EQ(wide.m_AnchorMin.x, 0.5f);
    EXPECT_FLOAT_EQ(wide.m_AnchorMin.y, 0.0f);
    EXPECT_FLOAT_EQ(wide.m_AnchoredPosition.y, 140.0f);
    EXPECT_FLOAT_EQ(wide.m_SizeDelta.x, 940.0f);
    const auto& topLeft = Tutorial::m_TutorialPanelLayouts[0];
    EXPECT_FLOAT_EQ(topLeft.m_AnchorMax.y, 1.0f);
    EXPECT_FLOAT_EQ(topLeft.m_AnchoredPosition.x, 204.0f);
    EXPECT_FLOAT_EQ(topLeft.m_AnchoredPosition.y, -180.0f);
}

// Option 0 is the one the tests select. Option 1 differs from it only by ID, option 2 only by
// hint, and option 3 arrives already hidden.
class TutorialOptionFilter : public testing::Test
{
protected:
    TutorialOptionFilter()
    {
        GameOptions::Initialize();
        const std::vector<GameOption> options {
            { .optionIndex = 0, .selectionID = 23, .selectionHint = SelectionHint::PLACE_INFLUENCE_COUNTRY },
            { .optionIndex = 1, .selectionID = 13, .selectionHint = SelectionHint::PLACE_INFLUENCE_COUNTRY },
            { .optionIndex = 2, .selectionID = 23, .selectionHint = SelectionHint::OPERATIONS_INFLUENCE_COUNTRY },
            { .optionIndex = 3, .selectionID = 0, .selectionHint = SelectionHint::CANCEL, .isHidden = 1 },
        };
        GameOptions::OnGameOptionsEndList(0, "prompt", options);
    }
    // The option list is static and would otherwise carry over into the next test.
    ~TutorialOptionFilter() override { GameOptions::Reset(); }

    static std::vector<int> Hidden()
    {
        std::vector<int> hidden;
        for (const GameOption& option : GameOptions::Options())
            hidden.push_back(option.isHidden);
        return hidden;
    }
};

TEST_F(TutorialOptionFilter, AUserRowLeavesOnlyItsOptionVisible)
{
    const std::vector<TutorialStep> steps { Row(Type::UserAction, 0,
                                                static_cast<uint16_t>(SelectionHint::PLACE_INFLUENCE_COUNTRY), 23) };
    Tutorial tutorial;
    tutorial.Start(steps);
    tutorial.UpdateGameOptions();
    // Both hint and ID must match: option 1 fails on ID 13, option 2 on its hint.
    EXPECT_EQ(Hidden(), (std::vector<int> { 0, 1, 1, 1 }));
}

TEST_F(TutorialOptionFilter, EveryOtherRowHidesAllAndCompletionUnhidesAll)
{
    // The opponent row names the hint and ID of option 0, yet that option must be hidden too: only
    // a user row lets its option through.
    const std::vector<TutorialStep> steps {
        Row(Type::OpponentAction, TutorialStep::WaitForAIAction,
            static_cast<uint16_t>(SelectionHint::PLACE_INFLUENCE_COUNTRY), 23),
        Row(Type::TextPopup),
        Row(Type::Wait, TutorialStep::WaitForAvailableOptions),
    };
    Tutorial tutorial;
    tutorial.Start(steps);
    for (int row = 0; row < 3; ++row) {
        // Clears the flags the row before left, so that each row has to hide the options itself.
        GameOptions::UnhideAllOptions();
        tutorial.UpdateGameOptions();
        EXPECT_EQ(Hidden(), (std::vector<int> { 1, 1, 1, 1 })) << "row " << row;
        tutorial.Advance();
    }
    ASSERT_TRUE(tutorial.IsCompleted());
    tutorial.UpdateGameOptions();
    // Option 3 is shown as well, although the list arrived with it hidden.
    EXPECT_EQ(Hidden(), (std::vector<int> { 0, 0, 0, 0 }));
}

}
