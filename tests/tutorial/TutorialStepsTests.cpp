/*
 * Pins the contents of the static tutorial step table, so that an edit to a row shows up as a
 * failing test. Rows are identified by index alone, so inserting or removing one shifts those
 * after it and the index lists in several tests must move together. Some tests walk the whole
 * table for rules tied to step kind, flag or callout type, while others compare chosen rows with
 * literal values. The meaning of m_SelectionHint and m_SelectionID depends on the step kind and
 * flags. The tests read the table through Steps() without changing it, so they can run in any
 * order.
 */
#include "tutorial/TutorialSteps1.h"

#include "board/ECountry.h"
#include "engine/records/SelectionHint.h"
#include "game/EAnimationLocatorIndex.h"
#include "game/EPopups.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using board::ECountry;
using engine::records::SelectionHint;
using game::EAnimationLocatorIndex;
using game::EPopups;
using game::TutorialStep;
using tutorial::TutorialSteps1;
using Type = TutorialStep::TutorialStepType;

// Hands out a reference to the static table, so calling it inside loops copies nothing and
// references to single rows stay valid for the whole test.
const std::vector<TutorialStep>& Steps()
{
    return TutorialSteps1::m_TutorialSteps;
}

// Collects the matching indices in ascending order, which lets callers compare the result with an
// ordered list. A kind without rows gives an empty vector, so a caller that uses front() needs at
// least one match.
std::vector<int> RowsOf(Type type)
{
    std::vector<int> rows;
    for (std::size_t i = 0; i < Steps().size(); ++i)
        if (Steps()[i].m_StepType == type)
            rows.push_back(static_cast<int>(i));
    return rows;
}

// The table stores hints as plain uint16_t, and a scoped enum does not convert by itself, so
// comparisons go through this cast.
uint16_t H(SelectionHint hint)
{
    return static_cast<uint16_t>(hint);
}
uint16_t C(ECountry country)
{
    return static_cast<uint16_t>(country);
}

// Decides whether m_SelectionID is to be read as a country. A further hint that selects a country
// has to be added to this set, otherwise ChoiceRowsNameARealCountryOrCard expects its id to lie in
// the card range 101 to 127.
bool IsCountryHint(uint16_t hint)
{
    static const std::set<uint16_t> k_Country { H(SelectionHint::PLACE_INFLUENCE_COUNTRY),
                                                H(SelectionHint::OPERATIONS_INFLUENCE_COUNTRY),
                                                H(SelectionHint::MATCH_INFLUENCE_COUNTRY),
                                                H(SelectionHint::SELECT_COUP_COUNTRY),
                                                H(SelectionHint::SELECT_REALIGNMENT_COUNTRY) };
    return k_Country.contains(hint);
}

TEST(TutorialStepTable, HoldsTheRowsOfEachKind)
{
    // Stops this test on a wrong total, since the counts per kind would then fail as well.
    ASSERT_EQ(Steps().size(), 280u);
    // The seven counts add up to 280, the full table size, so a row of any other kind cannot slip
    // in without breaking a count or the total.
    const std::map<Type, std::size_t> expected { { Type::TextPopup, 114 },       { Type::Wait, 63 },
                                                 { Type::OpponentAction, 38 },   { Type::UserAction, 36 },
                                                 { Type::DrawCardFromDeck, 16 }, { Type::SetupAction, 7 },
                                                 { Type::DieRollResult, 6 } };
    for (const auto& [type, count] : expected) {
        EXPECT_EQ(RowsOf(type).size(), count) << "kind " << static_cast<int>(type);
    }
}

// Of the 38 opponent rows, seven must answer false to IsWaitForAIAction(): the run from 16 to 21,
// and 39. The other 31 must answer true, because the list is compared as a whole.
TEST(TutorialStepTable, OnlyTheSetUpAndTheOpponentHeadlineAreUnwatched)
{
    std::vector<int> unwatched;
    for (int row : RowsOf(Type::OpponentAction))
        if (!Steps()[row].IsWaitForAIAction())
            unwatched.push_back(row);
    EXPECT_EQ(unwatched, (std::vector<int> { 16, 17, 18, 19, 20, 21, 39 }));
}

// The scripted game depends on fixed cards, placements and rolls, so this test compares their
// order as well as their values.
TEST(TutorialStepTable, FixesTheDrawOrderSetUpAndDice)
{
    std::vector<uint16_t> deck;
    for (int row : RowsOf(Type::DrawCardFromDeck))
        deck.push_back(Steps()[row].m_SelectionID);
    // Pins just the start of the draws at row 0; the list below fixes their order, not the index
    // of each later draw.
    EXPECT_EQ(RowsOf(Type::DrawCardFromDeck).front(), 0);
    EXPECT_EQ(
        deck,
        (std::vector<uint16_t> { 114, 123, 124, 102, 122, 108, 109, 113, 116, 118, 105, 127, 104, 120, 125, 112 }));

    std::vector<uint16_t> setup;
    for (int row : RowsOf(Type::SetupAction)) {
        EXPECT_EQ(Steps()[row].m_SelectionHint, H(SelectionHint::PLACE_INFLUENCE_COUNTRY));
        // An id is repeated once for each row that names it: 15 fills rows 22 to 24, 12 fills rows
        // 25 and 26, then 13 and 23 take one row each.
        setup.push_back(Steps()[row].m_SelectionID);
    }
    EXPECT_EQ(RowsOf(Type::SetupAction), (std::vector<int> { 22, 23, 24, 25, 26, 27, 28 }));
    EXPECT_EQ(setup, (std::vector<uint16_t> { 15, 15, 15, 12, 12, 13, 23 }));

    // Flattens the rolls into one list. Six rows give eight values because two rows carry a second
    // die: 104 gives 4, 173 gives 1, 208 gives 3 and 4, 213 gives 2 and 5, 237 gives 2, and 244
    // gives 5.
    std::vector<int> dice;
    for (int row : RowsOf(Type::DieRollResult)) {
        const TutorialStep& step = Steps()[row];
        // On a die row the hint field holds the first die value, not a SelectionHint.
        dice.push_back(step.m_SelectionHint);
        // The id field holds the second die when there is one. Row 104 has id 0, which falls
        // outside 1 to 6 and adds nothing to the list.
        if (step.m_SelectionID >= 1 && step.m_SelectionID <= 6)
            dice.push_back(step.m_SelectionID);
    }
    EXPECT_EQ(RowsOf(Type::DieRollResult), (std::vector<int> { 104, 173, 208, 213, 237, 244 }));
    EXPECT_EQ(dice, (std::vector<int> { 4, 1, 3, 4, 2, 5, 2, 5 }));
}

// Row 193 is the single row with a non-zero skip count. Its index is fixed here, so it must be
// updated when rows are added or removed before it.
TEST(TutorialStepTable, SkipCountIsSetOnlyOnTheChoiceOfEffect)
{
    for (std::size_t i = 0; i < Steps().size(); ++i) {
        const TutorialStep& step = Steps()[i];
        if (i == 193) {
            EXPECT_EQ(step.m_StepType, Type::OpponentAction);
            EXPECT_EQ(step.m_SelectionHint, H(SelectionHint::CHOOSE_EFFECT));
            EXPECT_EQ(step.m_SkipOptionCount, 1);
        } else {
            EXPECT_EQ(step.m_SkipOptionCount, 0) << "row " << i;
        }
    }
}

TEST(TutorialStepTable, PanelRowsCarryTextAndALayoutOthersNone)
{
    for (std::size_t i = 0; i < Steps().size(); ++i) {
        const TutorialStep& step = Steps()[i];
        // These two kinds show text to the player. Layout 0 is valid for them too, as on row 52,
        // so a zero layout does not by itself mark a row without a panel.
        const bool bPanel = step.m_StepType == Type::TextPopup || step.m_StepType == Type::UserAction;
        if (bPanel) {
            EXPECT_FALSE(step.m_TutorialText.empty()) << "row " << i;
            EXPECT_GE(step.m_TutorialPanelLayoutIndex, 0) << "row " << i;
            EXPECT_LT(step.m_TutorialPanelLayoutIndex, 6) << "row " << i;
        } else {
            EXPECT_TRUE(step.m_TutorialText.empty()) << "row " << i;
            EXPECT_EQ(step.m_TutorialPanelLayoutIndex, 0) << "row " << i;
        }
        // Callouts are ruled out for these three kinds alone; this test sets no rule about
        // callouts on Wait and OpponentAction rows.
        if (step.m_StepType == Type::DieRollResult || step.m_StepType == Type::DrawCardFromDeck
            || step.m_StepType == Type::SetupAction) {
            EXPECT_TRUE(step.m_Callouts.empty()) << "row " << i;
        }
    }
}

TEST(TutorialStepTable, TextsUseOnlyTheirMarkupAndCloseEveryTag)
{
    const std::vector<std::pair<std::string, std::string>> tags {
        { TutorialSteps1::TEXTBEGIN_KEYWORD, TutorialSteps1::TEXTEND_KEYWORD },
        { TutorialSteps1::TEXTBEGIN_CARDNAME, TutorialSteps1::TEXTEND_CARDNAME },
        { TutorialSteps1::TEXTBEGIN_COUNTRYNAME, TutorialSteps1::TEXTEND_COUNTRYNAME },
    };
    for (std::size_t i = 0; i < Steps().size(); ++i) {
        // Works on a copy, because the loop below erases parts of the text.
        std::string text = Steps()[i].m_TutorialText;
        // Runs before any cutting, so the note marker is looked for in the complete text.
        EXPECT_EQ(text.find(TutorialSteps1::TEXTBEGIN_INTERNALNOTE), std::string::npos) << "row " << i;
        // Cut each begin..end span out; what remains holds no markup.
        for (const auto& [begin, end] : tags) {
            // Searches from the start again after each erase, since the cut shifts the positions
            // behind it. Each pass removes one opening tag together with its closing tag, so the
            // loop comes to an end.
            for (std::size_t at = text.find(begin); at != std::string::npos; at = text.find(begin)) {
                const std::size_t close = text.find(end, at + begin.size());
                // Has to be an ASSERT: with close at npos, the lengths computed below would be
                // meaningless. It ends the test at the first unclosed tag.
                ASSERT_NE(close, std::string::npos) << "row " << i;
                // A '<' inside a span means nested markup or a second opening before the first is
                // closed, and both are rejected.
                EXPECT_EQ(text.substr(at + begin.size(), close - at - begin.size()).find('<'), std::string::npos)
                    << "row " << i;
                text.erase(at, close + end.size() - at);
            }
        }
        // Catches what the cuts leave behind, such as a stray closing tag or a tag that is not in
        // the list.
        EXPECT_EQ(text.find('<'), std::string::npos) << "row " << i << ": " << text;
        EXPECT_EQ(text.find("click"), std::string::npos) << "row " << i;
    }
}

// Compares whole strings, markup included, so a change of wording, colour code or spacing in these
// rows fails. Rows 207 and 212 must carry the same sentence.
TEST(TutorialStepTable, QuotesTheFixedTexts)
{
    const std::map<int, std::string> quoted {
        { 33, "Some cards have an event for the US only." },
        { 48,
          "Place 1 <color=#f0f0f0ff><b>Influence</b></color> in <color=#ffa500ff><b>Turkey</b></color> by "
          "tapping on the highlighted country." },
        { 188, "Tap the Commit Button to the right of the Scoring Summary to finalize your decision." },
        { 207, "Tap the Roll Die Button to initiate the Realignment Attempt." },
        { 212, "Tap the Roll Die Button to initiate the Realignment Attempt." },
    };
    for (const auto& [row, text] : quoted) {
        EXPECT_EQ(Steps()[row].m_TutorialText, text) << "row " << row;
    }
}

// The hint decides how the id is read. Row 40 picks a headline card, so its id 123 must lie in 101
// to 127, while row 48 places influence, so its id 23 must lie from CANADA up to but not including
// COUNT.
TEST(TutorialStepTable, ChoiceRowsNameARealCountryOrCard)
{
    for (std::size_t i = 0; i < Steps().size(); ++i) {
        const TutorialStep& step = Steps()[i];
        if (step.m_StepType != Type::UserAction && step.m_StepType != Type::OpponentAction
            && step.m_StepType != Type::SetupAction)
            continue;
        if (IsCountryHint(step.m_SelectionHint)) {
            EXPECT_GE(step.m_SelectionID, C(ECountry::CANADA)) << "row " << i;
            EXPECT_LT(step.m_SelectionID, C(ECountry::COUNT)) << "row " << i;
        } else if (step.m_SelectionHint != H(SelectionHint::CHOOSE_EFFECT)) {
            EXPECT_GT(step.m_SelectionID, 100) << "row " << i;
            EXPECT_LE(step.m_SelectionID, 127) << "row " << i;
        }
    }
}

TEST(TutorialStepTable, EveryWaitRowWaitsForExactlyOneThing)
{
    // Lists the wait conditions that count. Flags such as PauseSimulation, MagnifyCard and
    // UnmagnifyCard are left out because they may accompany a wait: row 127 has three flags set,
    // yet just WaitForMagnifyingCard counts. WaitForAIAction is absent too, as opponent rows use
    // it.
    const uint32_t k_Waits = TutorialStep::WaitForAnimation | TutorialStep::WaitForPopup
        | TutorialStep::WaitForAvailableOptions | TutorialStep::WaitForAnimationSync
        | TutorialStep::WaitForMagnifyingCard;
    for (int row : RowsOf(Type::Wait)) {
        const TutorialStep& step = Steps()[row];
        EXPECT_EQ(std::popcount(step.m_StepFlags & k_Waits), 1) << "row " << row;
        // A sync wait stores an animation locator in the hint and the country in the id.
        if (step.Has(TutorialStep::WaitForAnimationSync)) {
            EXPECT_EQ(step.m_SelectionHint, static_cast<uint16_t>(EAnimationLocatorIndex::COUNTRY)) << "row " << row;
            EXPECT_GE(step.m_SelectionID, C(ECountry::CANADA)) << "row " << row;
        }
        // Comparing the two bools with NE acts as an exclusive or: exactly one field names the
        // popup. Row 36 has it in the hint with id 0, row 37 has hint 0 and the popup in the id;
        // both set or both zero fails.
        if (step.Has(TutorialStep::WaitForPopup)) {
            EXPECT_NE(step.m_SelectionHint == 0, step.m_SelectionID == 0) << "row " << row;
        }
    }
    // The reverse rule: a row of another kind must not carry any of these wait bits.
    for (std::size_t i = 0; i < Steps().size(); ++i)
        if (Steps()[i].m_StepType != Type::Wait) {
            EXPECT_EQ(Steps()[i].m_StepFlags & k_Waits, 0u) << "row " << i;
        }
}

TEST(TutorialStepTable, CalloutsPointAtCountriesOrTheSceneList)
{
    std::set<int32_t> interfaceTypes;
    for (std::size_t i = 0; i < Steps().size(); ++i) {
        for (const game::TutorialCallout& callout : Steps()[i].m_Callouts) {
            // The type selects how the index is read. From 10 up it stands for an interface
            // element and the index stays 0; from 1 to 8 it is an arrow and the index is a
            // country. A type of 0 or 9 fails the range checks.
            if (callout.m_CalloutType >= 10) {
                interfaceTypes.insert(callout.m_CalloutType);
                EXPECT_EQ(callout.m_CalloutIndex, 0) << "row " << i;
            } else {
                EXPECT_GE(callout.m_CalloutType, 1) << "row " << i;
                EXPECT_LE(callout.m_CalloutType, 8) << "row " << i;
                EXPECT_GE(callout.m_CalloutIndex, static_cast<int32_t>(ECountry::CANADA)) << "row " << i;
                EXPECT_LT(callout.m_CalloutIndex, static_cast<int32_t>(ECountry::COUNT)) << "row " << i;
            }
        }
    }
    // Comparing complete sets works both ways: a type outside the list fails, and so does a listed
    // type that no row uses any more. 29 and 33 are not in the list.
    EXPECT_EQ(interfaceTypes, (std::set<int32_t> { 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                                   22, 23, 24, 25, 26, 27, 28, 30, 31, 32, 34, 35 }));
}

TEST(TutorialStepTable, ZoomsOnlyToTheFourPresets)
{
    std::set<int32_t> presets;
    // Zero is both a real preset and the value required on rows without MapZoomIn, so the flag,
    // not the number, tells whether a row zooms in.
    for (const TutorialStep& step : Steps())
        if (step.Has(TutorialStep::MapZoomIn))
            presets.insert(step.m_AutoAnimateRegionMap);
        else
            EXPECT_EQ(step.m_AutoAnimateRegionMap, 0);
    EXPECT_EQ(presets, (std::set<int32_t> { 0, 1, 3, 5 }));
}

// Expected values for one row. Text, skip count and zoom preset are not part of it; other tests
// cover those.
struct RowCase
{
    int row;
    Type type;
    // Compared for equality, so an extra flag on the row fails just like a missing one.
    uint32_t flags;
    uint16_t hint;
    uint16_t id;
    int32_t layout;
    std::vector<game::TutorialCallout> callouts;
};

TEST(TutorialStepTable, RowsAsTheScriptGivesThem)
{
    using S = TutorialStep;
    // The index goes through C() because a scoped enum cannot initialise the integer field
    // directly, while uint16_t widens to int32_t without narrowing.
    const auto country = [](int32_t arrow, ECountry c) { return game::TutorialCallout { arrow, C(c) }; };
    const auto ui = [](int32_t type) { return game::TutorialCallout { type, 0 }; };
    const auto popup = [](EPopups p) { return static_cast<uint16_t>(p); };
    const auto locator = [](EAnimationLocatorIndex l) { return static_cast<uint16_t>(l); };
    // A sample of rows across the script, some of which work as a sequence. Row 99 hides the
    // cancel and roll buttons, 103 enables roll for the player's action, 104 supplies the die
    // value 4 and 107 dismisses the popup. Rows 186 and 188 do the same with the commit button.
    const std::vector<RowCase> cases {
        { 32, Type::TextPopup, S::MagnifyCard, 0, 123, 2, { ui(13) } },
        { 36, Type::Wait, S::WaitForPopup | S::UnmagnifyCard, popup(EPopups::ANNOUNCE_TURN), 0, 0, {} },
        { 37, Type::Wait, S::WaitForPopup, 0, popup(EPopups::ANNOUNCE_HEADLINE), 0, {} },
        { 39, Type::OpponentAction, 0, H(SelectionHint::SELECT_HEADLINE_EVENT), 114, 0, {} },
        { 40, Type::UserAction, 0, H(SelectionHint::SELECT_HEADLINE_EVENT), 123, 2, {} },
        { 41, Type::Wait, S::WaitForAnimation, locator(EAnimationLocatorIndex::HEADLINE), 0, 0, {} },
        { 47, Type::TextPopup, 0, 0, 0, 2, { country(7, ECountry::AUSTRIA), country(3, ECountry::FINLAND) } },
        { 48, Type::UserAction, 0, H(SelectionHint::PLACE_INFLUENCE_COUNTRY), 23, 2, { country(1, ECountry::TURKEY) } },
        { 49,
          Type::Wait,
          S::WaitForAnimationSync,
          locator(EAnimationLocatorIndex::COUNTRY),
          C(ECountry::TURKEY),
          0,
          {} },
        { 52, Type::TextPopup, S::PanelControl, 0, 0, 0, {} },
        { 63,
          Type::UserAction,
          0,
          H(SelectionHint::PLACE_INFLUENCE_COUNTRY),
          C(ECountry::SPAINPORTUGAL),
          2,
          { country(7, ECountry::SPAINPORTUGAL) } },
        { 65,
          Type::Wait,
          S::WaitForAnimationSync | S::PauseSimulation,
          locator(EAnimationLocatorIndex::COUNTRY),
          C(ECountry::SPAINPORTUGAL),
          0,
          {} },
        { 75,
          Type::OpponentAction,
          S::WaitForAIAction,
          H(SelectionHint::PLACE_INFLUENCE_COUNTRY),
          C(ECountry::ROMANIA),
          0,
          {} },
        { 87, Type::OpponentAction, S::WaitForAIAction, H(SelectionHint::OPERATIONS_INFLUENCE_COUNTRY), 12, 0, {} },
        { 98,
          Type::UserAction,
          S::MapZoomIn,
          H(SelectionHint::SELECT_COUP_COUNTRY),
          28,
          2,
          { country(3, ECountry::SYRIA) } },
        { 99, Type::TextPopup, S::HidePopupButtonCancel | S::HidePopupButtonRoll, 0, 0, 3, {} },
        { 103, Type::UserAction, S::EnablePopupButtonRoll, H(SelectionHint::SELECT_COUP_COUNTRY), 28, 3, {} },
        { 104, Type::DieRollResult, 0, 4, 0, 0, {} },
        { 107, Type::TextPopup, S::DismissCurrentPopup, 0, 0, 3, {} },
        { 109, Type::TextPopup, S::MapZoomOut, 0, 0, 1, { ui(10) } },
        { 120, Type::TextPopup, 0, 0, 0, 5, { country(1, ECountry::IRAN), country(8, ECountry::FRANCE) } },
        { 122,
          Type::UserAction,
          S::UnmagnifyCard | S::MapZoomIn,
          H(SelectionHint::MATCH_INFLUENCE_COUNTRY),
          20,
          2,
          { country(2, ECountry::YUGOSLAVIA) } },
        { 127, Type::Wait, S::WaitForMagnifyingCard | S::PauseSimulation | S::MagnifyCard, 0, 102, 0, {} },
        { 132, Type::TextPopup, S::PanelBattleground, 0, 0, 1, {} },
        { 147, Type::TextPopup, 0, 0, 0, 2, { ui(19), ui(26) } },
        { 150, Type::TextPopup, S::MapZoomIn, 0, 0, 4, { country(4, ECountry::CANADA) } },
        { 163,
          Type::UserAction,
          S::MapZoomIn,
          H(SelectionHint::OPERATIONS_INFLUENCE_COUNTRY),
          10,
          4,
          { country(8, ECountry::FRANCE) } },
        { 164, Type::Wait, S::WaitForAnimationSync, locator(EAnimationLocatorIndex::COUNTRY), 10, 0, {} },
        { 169, Type::Wait, S::WaitForPopup, 0, popup(EPopups::ANNOUNCE_ROUND_USSR), 0, {} },
        { 170,
          Type::OpponentAction,
          S::WaitForAIAction | S::MapZoomOut,
          H(SelectionHint::PLAY_EVENT_CARD),
          109,
          0,
          {} },
        { 186, Type::TextPopup, S::HidePopupButtonCancel | S::HidePopupButtonCommit, 0, 0, 3, {} },
        { 188, Type::UserAction, S::EnablePopupButtonCommit, H(SelectionHint::PLAY_SCORING_CARD), 102, 3, {} },
        { 193, Type::OpponentAction, S::WaitForAIAction, H(SelectionHint::CHOOSE_EFFECT), 0, 0, {} },
        { 200, Type::Wait, S::WaitForAvailableOptions | S::MapZoomOut, 0, 0, 0, {} },
        { 204,
          Type::UserAction,
          S::MapZoomIn,
          H(SelectionHint::SELECT_REALIGNMENT_COUNTRY),
          74,
          4,
          { country(8, ECountry::CUBA) } },
        { 208, Type::DieRollResult, 0, 3, 4, 0, {} },
        { 210, Type::TextPopup, S::DismissCurrentPopup | S::HidePopupButtonCheck, 0, 0, 3, {} },
        { 213, Type::DieRollResult, 0, 2, 5, 0, {} },
        { 218, Type::OpponentAction, S::WaitForAIAction, H(SelectionHint::PLAY_EVENT_CARD), 106, 0, {} },
        { 225, Type::TextPopup, S::MagnifyCard, 0, 106, 2, { ui(31) } },
        { 238, Type::Wait, S::WaitForPopup, popup(EPopups::SPACE_RACE), 0, 0, {} },
        { 258, Type::UserAction, 0, H(SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT), 112, 2, {} },
        { 261, Type::UserAction, 0, H(SelectionHint::PLAY_EVENT_CARD_REVEALED), 112, 2, {} },
        { 263, Type::TextPopup, S::MapZoomIn, 0, 0, 2, { country(7, ECountry::THAILAND) } },
        { 267,
          Type::UserAction,
          0,
          H(SelectionHint::OPERATIONS_INFLUENCE_COUNTRY),
          43,
          2,
          { country(2, ECountry::INDONESIA) } },
        { 271, Type::Wait, S::WaitForPopup, popup(EPopups::ANNOUNCE_ENDTURN), 0, 0, {} },
        { 272, Type::TextPopup, 0, 0, 0, 3, { ui(10) } },
        { 279, Type::TextPopup, 0, 0, 0, 1, {} },
    };
    for (const RowCase& c : cases) {
        // The index is not bounds checked, so each case must name an existing row; the highest
        // used is 279, the last of 280.
        const TutorialStep& step = Steps()[c.row];
        EXPECT_EQ(step.m_StepType, c.type) << "row " << c.row;
        EXPECT_EQ(step.m_StepFlags, c.flags) << "row " << c.row;
        EXPECT_EQ(step.m_SelectionHint, c.hint) << "row " << c.row;
        EXPECT_EQ(step.m_SelectionID, c.id) << "row " << c.row;
        EXPECT_EQ(step.m_TutorialPanelLayoutIndex, c.layout) << "row " << c.row;
        // Must stop the test on a mismatch, because the loop below indexes the row's callouts by
        // the expected count and could read past the end.
        ASSERT_EQ(step.m_Callouts.size(), c.callouts.size()) << "row " << c.row;
        for (std::size_t k = 0; k < c.callouts.size(); ++k) {
            EXPECT_EQ(step.m_Callouts[k].m_CalloutType, c.callouts[k].m_CalloutType) << "row " << c.row;
            EXPECT_EQ(step.m_Callouts[k].m_CalloutIndex, c.callouts[k].m_CalloutIndex) << "row " << c.row;
        }
    }
}

// Ties presets to particular rows, which the set comparison in ZoomsOnlyToTheFourPresets cannot
// do. Row 46 matters most: its preset 0 equals the value on rows that do not zoom, so the flag is
// checked along with it.
TEST(TutorialStepTable, MapZoomInRowsNameTheirPreset)
{
    const std::map<int, int32_t> presets { { 46, 0 }, { 98, 3 }, { 166, 3 }, { 204, 1 }, { 263, 5 } };
    for (const auto& [row, preset] : presets) {
        EXPECT_TRUE(Steps()[row].Has(TutorialStep::MapZoomIn)) << "row " << row;
        EXPECT_EQ(Steps()[row].m_AutoAnimateRegionMap, preset) << "row " << row;
    }
}

}
