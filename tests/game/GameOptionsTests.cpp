/*
 * Exercises the static GameOptions store through a fake library. Option lists enter either through
 * Deliver, which makes the fake hand over a queued list during UpdateGame, or as raw native
 * records passed to the registered listener. The tests then query, hide and select options, and
 * Sent reads back from the fake's call log what a selection passed to the library. Because the
 * list, prompt and callbacks are static, the fixture resets them before and after a test. Update
 * has to run after a delivery for a test to see whether a new list was announced.
 */
#include "game/GameOptions.h"

#include "engine/KelvorLib.h"
#include "engine/KelvorModule.h"
#include "tests/support/FakeKelvorLib.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

using engine::records::GameOption;
using engine::records::SelectionHint;
using game::GameOptions;

// Leaves optionIndex at 0 for each option built here, so a test that cares about that field has to
// set it itself.
GameOption Option(uint16_t id, SelectionHint hint, std::string text, bool bHidden = false)
{
    return GameOption { .optionIndex = 0,
                        .selectionID = id,
                        .selectionHint = hint,
                        .isHidden = bHidden ? uint8_t { 1 } : uint8_t { 0 },
                        .optionText = std::move(text) };
}

class GameOptionsTest : public testing::Test
{
protected:
    // m_Fake is a member, so it is already constructed when this body runs and Initialize works
    // against the fake library. The two callbacks copy what GameOptions announces into the
    // fixture's vectors.
    GameOptionsTest()
    {
        GameOptions::Initialize();
        GameOptions::Reset();
        GameOptions::s_OnPromptChanged = [this](const std::string& prompt) { m_Prompts.push_back(prompt); };
        GameOptions::s_OnChoiceSent = [this](SelectionHint hint) { m_Choices.push_back(hint); };
    }
    ~GameOptionsTest() override
    {
        // Both callbacks capture this fixture, and the statics outlive it. Clearing them before
        // Reset also means that nothing raised from there on can write into the vectors.
        GameOptions::s_OnPromptChanged = nullptr;
        GameOptions::s_OnChoiceSent = nullptr;
        GameOptions::Reset();
        engine::KelvorLib::SetGameOptionsHandler(nullptr);
    }

    // The queued list arrives as a side effect of UpdateGame. The 64-byte buffer merely satisfies
    // that call, because these tests queue no event records.
    void Deliver(std::string prompt, std::vector<GameOption> options)
    {
        m_Fake.QueueOptionList(std::move(prompt), std::move(options));
        std::array<std::byte, 64> events {};
        engine::KelvorLib::UpdateGame(events.data(), static_cast<int32_t>(events.size()));
    }

    // Lists plain selections before those with data, whatever order they were sent in. A test that
    // mixes both kinds cannot read the sending order from the result.
    std::vector<support::FakeKelvorLib::Selection> Sent() const
    {
        std::vector<support::FakeKelvorLib::Selection> sent;
        for (const auto& call : m_Fake.Calls("SelectGameOption"))
            sent.push_back({ static_cast<int32_t>(call.Int(0)), std::nullopt });
        for (const auto& call : m_Fake.Calls("SelectGameOptionWithData"))
            sent.push_back({ static_cast<int32_t>(call.Int(0)), static_cast<uint32_t>(call.Int(1)) });
        return sent;
    }

    support::FakeKelvorLib m_Fake;
    std::vector<std::string> m_Prompts;
    std::vector<SelectionHint> m_Choices;
};

// The lambda that stores the listener has to convert to a plain function pointer, so it cannot
// capture and needs a variable at namespace scope.
KelvorGameOptionsListenerFunc g_Listener = nullptr;

TEST_F(GameOptionsTest, ListenerTakesAtMost140OptionsAndReadsEachTextInsideItsField)
{
    // Changing the fake's table is not enough: UseEntryPoints has to install the changed table,
    // and Initialize has to run again so that the listener is registered through the new entry.
    m_Fake.Table().SetGameOptionsListener = [](KelvorGameOptionsListenerFunc listener) { g_Listener = listener; };
    engine::KelvorModule::UseEntryPoints(m_Fake.Table());
    GameOptions::Initialize();
    ASSERT_NE(g_Listener, nullptr);

    // 141 native records, the first with a text that fills its 55 bytes without a terminator.
    std::vector<std::byte> native(141 * GameOption::k_Size, std::byte { 0 });
    // Ids run from 100 to 240. Id, hint and text sit at offsets 4, 6 and 9, and byte 8 keeps the
    // zero it was filled with, so the records arrive visible.
    for (int i = 0; i < 141; ++i) {
        std::byte* record = native.data() + i * GameOption::k_Size;
        const uint16_t id = static_cast<uint16_t>(100 + i);
        const uint16_t hint = static_cast<uint16_t>(SelectionHint::PLAY_EVENT_CARD);
        std::memcpy(record + 4, &id, 2);
        std::memcpy(record + 6, &hint, 2);
        std::memset(record + 9, i == 0 ? 'A' : 'b', i == 0 ? 55 : 3);
    }
    g_Listener(0, "Pick a card", 141, native.data());

    // Update reports a new list once and clears that state, so the second call returns false.
    EXPECT_TRUE(GameOptions::Update());
    EXPECT_FALSE(GameOptions::Update());
    ASSERT_EQ(GameOptions::OptionCount(), 140);
    EXPECT_EQ(GameOptions::Options()[0].optionText, std::string(55, 'A'));
    EXPECT_EQ(GameOptions::Options()[1].optionText, "bbb");
    // The last kept position is 139, which holds id 100 + 139 = 239. Id 240 belongs to the 141st
    // record and is dropped.
    EXPECT_EQ(GameOptions::Options()[139].selectionID, 239);
    EXPECT_FALSE(GameOptions::IsSelectableInstanceID(240));
    EXPECT_EQ(GameOptions::OptionPrompt(), "Pick a card");
}

TEST_F(GameOptionsTest, EmptyListReplacesThePromptWithoutRaisingTheFlag)
{
    Deliver("Choose", { Option(105, SelectionHint::PLAY_EVENT_CARD, "Play") });
    ASSERT_TRUE(GameOptions::Update());
    // An empty list still replaces the earlier option and prompt, but Update returns false, so
    // code that waits for Update is not told about it.
    Deliver("Nothing to do", {});
    EXPECT_FALSE(GameOptions::Update());
    EXPECT_EQ(GameOptions::OptionCount(), 0);
    EXPECT_EQ(GameOptions::OptionPrompt(), "Nothing to do");
}

// The hidden option comes first on purpose. Queries pass over it and answer with id 106, while
// selecting by the same hint takes the first match, hidden or not, and sends position 0.
TEST_F(GameOptionsTest, FindersSelectHiddenOptionsWhileQueriesSkipThem)
{
    Deliver("Choose",
            { Option(105, SelectionHint::PLAY_EVENT_CARD, "hidden one", true),
              Option(106, SelectionHint::PLAY_EVENT_CARD, "visible one") });
    EXPECT_TRUE(GameOptions::IsSelectableHint(SelectionHint::PLAY_EVENT_CARD));
    EXPECT_EQ(GameOptions::GetOptionPromptFromHint(SelectionHint::PLAY_EVENT_CARD), "visible one");
    EXPECT_EQ(GameOptions::GetInstanceIDFromHint(SelectionHint::PLAY_EVENT_CARD), 106);
    EXPECT_FALSE(GameOptions::IsSelectableInstanceID(105));
    // The last argument decides whether hidden options count: id 105 is found with true and missed
    // with false.
    EXPECT_FALSE(GameOptions::IsSelectableInstanceIDWithHint(105, SelectionHint::PLAY_EVENT_CARD, false));
    EXPECT_TRUE(GameOptions::IsSelectableInstanceIDWithHint(105, SelectionHint::PLAY_EVENT_CARD, true));

    EXPECT_TRUE(GameOptions::SelectOptionByHint(SelectionHint::PLAY_EVENT_CARD));
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].position, 0);
}

TEST_F(GameOptionsTest, EveryOptionHiddenStillSelectsByInstanceID)
{
    Deliver("Choose",
            { Option(20, SelectionHint::SELECT_COUP_COUNTRY, "Coup"),
              Option(21, SelectionHint::SELECT_COUP_COUNTRY, "Coup") });
    GameOptions::HideAllOptions();
    EXPECT_FALSE(GameOptions::IsSelectableHint(SelectionHint::SELECT_COUP_COUNTRY));
    // "NONE" is the text returned when no visible option carries the hint.
    EXPECT_EQ(GameOptions::GetOptionPromptFromHint(SelectionHint::SELECT_COUP_COUNTRY), "NONE");
    EXPECT_TRUE(GameOptions::SelectOptionByInstanceID(21));
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].position, 1);
}

TEST_F(GameOptionsTest, HidingAndUnhiding)
{
    Deliver("Choose",
            { Option(20, SelectionHint::SELECT_COUP_COUNTRY, "a"),
              Option(20, SelectionHint::SELECT_REALIGNMENT_COUNTRY, "b"),
              Option(21, SelectionHint::SELECT_COUP_COUNTRY, "c", true) });
    // Hint and id must both match for an option to stay. Option "c" was delivered hidden and
    // becomes selectable here, so the call also unhides its match. Both options with id 20 are
    // hidden.
    GameOptions::HideAllOtherOptions(SelectionHint::SELECT_COUP_COUNTRY, 21);
    EXPECT_EQ(GameOptions::GetSelectionHints(20), std::vector<SelectionHint> {});
    EXPECT_TRUE(GameOptions::IsSelectableInstanceID(21));

    // No option matches this pair, so the whole list ends up hidden, including the one shown by
    // the previous call.
    GameOptions::HideAllOtherOptions(SelectionHint::YES, 99);
    EXPECT_FALSE(GameOptions::IsSelectableInstanceID(21));

    GameOptions::UnhideAllOptions();
    EXPECT_EQ(
        GameOptions::GetSelectionHints(20),
        (std::vector<SelectionHint> { SelectionHint::SELECT_COUP_COUNTRY, SelectionHint::SELECT_REALIGNMENT_COUNTRY }));
}

TEST_F(GameOptionsTest, SelectionHintsKeepRepeatsInListOrder)
{
    Deliver("Choose",
            { Option(105, SelectionHint::PLAY_EVENT_CARD, "a"), Option(105, SelectionHint::SELECT_OPERATIONS_COUP, "b"),
              Option(105, SelectionHint::PLAY_EVENT_CARD, "c") });
    EXPECT_EQ(GameOptions::GetSelectionHints(105),
              (std::vector<SelectionHint> { SelectionHint::PLAY_EVENT_CARD, SelectionHint::SELECT_OPERATIONS_COUP,
                                            SelectionHint::PLAY_EVENT_CARD }));
}

TEST_F(GameOptionsTest, AChoiceGoesBackByListPositionAndSpendsTheList)
{
    auto second = Option(30, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, "Place");
    // An index that differs from the list position shows which of the two is sent: the library
    // receives 1, not 77.
    second.optionIndex = 77;
    Deliver("Place influence", { Option(29, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, "Place"), second });
    EXPECT_TRUE(GameOptions::SelectOptionByInstanceIDAndHint(30, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY));

    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].position, 1);
    // A successful choice empties the list, puts the waiting text in the prompt and raises each
    // callback once. The delivered prompt "Place influence" is missing from m_Prompts, so a
    // delivery does not raise the prompt callback.
    EXPECT_EQ(GameOptions::OptionCount(), 0);
    EXPECT_FALSE(GameOptions::IsSelectableInstanceID(29));
    EXPECT_EQ(GameOptions::OptionPrompt(), "Waiting for Opponent to decide...");
    EXPECT_EQ(m_Prompts, std::vector<std::string> { "Waiting for Opponent to decide..." });
    EXPECT_EQ(m_Choices, std::vector<SelectionHint> { SelectionHint::OPERATIONS_INFLUENCE_COUNTRY });
}

TEST_F(GameOptionsTest, BidGoesBackWithItsDatum)
{
    Deliver("Bid", { Option(0, SelectionHint::NONE, "Pass"), Option(0, SelectionHint::SELECT_BIDFORSIDES, "Bid") });
    // The datum must reach the library unchanged, next to the list position 1 of the matching
    // option.
    EXPECT_TRUE(GameOptions::SelectOptionByHintWithData(SelectionHint::SELECT_BIDFORSIDES, 0x10004));
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], (support::FakeKelvorLib::Selection { 1, 0x10004u }));
}

TEST_F(GameOptionsTest, FinderWithoutMatchSendsNothingAndKeepsTheList)
{
    Deliver("Choose", { Option(105, SelectionHint::PLAY_EVENT_CARD, "Play") });
    EXPECT_FALSE(GameOptions::SelectOptionByHint(SelectionHint::CANCEL));
    EXPECT_FALSE(GameOptions::SelectOptionByInstanceID(106));
    // Id 105 is in the list, but the finder needs the hint to match as well, so nothing is sent.
    EXPECT_FALSE(GameOptions::SelectOptionByInstanceIDAndHint(105, SelectionHint::CANCEL));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(GameOptions::OptionCount(), 1);
    EXPECT_TRUE(m_Choices.empty());
}

TEST_F(GameOptionsTest, CommitMessageIsShown)
{
    // Unlike a delivered list, this prompt is set locally and does raise the prompt callback.
    GameOptions::SetCommitMessage();
    EXPECT_EQ(GameOptions::OptionPrompt(), "Commit Your Decision");
    EXPECT_EQ(m_Prompts, std::vector<std::string> { "Commit Your Decision" });
}

}
