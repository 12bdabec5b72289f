/*
 * Builds the games and positions the rules tests start from, and reads results back from them. An
 * engine is played forward with first answers to a known decision, then Rearrange edits a copy of
 * its state and resumes from it. Event combines these steps to resolve a single card. The rules
 * database is loaded once and shared by the engines made here.
 */
#include "tests/kelvorlib/rules/RulesFixture.h"

#include "kelvorlib/data/ScriptLoader.h"
#include "kelvorlib/rules/CardEvents.h"

#include <algorithm>
#include <functional>

namespace kelvorlib::rules::test {

namespace {

const kelvorlib::data::ScriptLoader::Result& Loaded()
{
    // A function-local static, so the scripts are read on the first call only and the reference
    // stays valid for later tests.
    static const kelvorlib::data::ScriptLoader::Result s_Loaded
        = kelvorlib::data::ScriptLoader::Load(KELVOR_SOURCE_DIR "/kelvorlib/scripts");
    return s_Loaded;
}

}

void RulesFixture::SetUp()
{
    // A fatal failure here makes GoogleTest skip the test body, so Db is not reached without a
    // loaded database.
    ASSERT_TRUE(Loaded().Ok()) << Loaded().Error;
}

const RulesDatabase& RulesFixture::Db()
{
    return *Loaded().Database;
}

Engine RulesFixture::StartedGame(uint64_t seed, ChanceScript script)
{
    Engine engine(Db());
    GameSetup setup;
    setup.m_Seed = seed;
    setup.m_Script = std::move(script);
    engine.Start(setup);
    // Setup decisions are answered too; the game stops at the first headline choice of turn 1 or
    // later.
    AnswerFirstUntil(engine, [](const Engine& e) {
        return e.State().m_Turn >= 1 && e.Pending() && e.Pending()->m_Prompt == EPrompt::ChooseHeadline;
    });
    return engine;
}

Engine RulesFixture::AtFirstRound(uint64_t seed)
{
    Engine engine = StartedGame(seed);
    AnswerFirstUntil(engine, [](const Engine& e) { return e.Pending() && e.Pending()->m_Prompt == EPrompt::PlayCard; });
    return engine;
}

void RulesFixture::Rearrange(Engine& engine, const std::function<void(GameState&)>& change)
{
    GameState state = engine.State();
    change(state);
    // The stored decision belongs to the old position. Clearing it makes the engine work out a new
    // one from the tasks and the changed state.
    state.m_HasPending = false;
    state.m_Pending = {};
    engine.Resume(state);
}

bool RulesFixture::Offers(const Engine& engine, SelectionHint hint, int id)
{
    const Decision* decision = engine.Pending();
    return decision && decision->Find(hint, id) >= 0;
}

bool RulesFixture::CanOccur(const GameState& state, int card, EPlayer owner)
{
    return CardEvents::CanOccur(GameContext::ForQueries(Db(), state), card, owner);
}

void RulesFixture::Choose(Engine& engine, SelectionHint hint, int id)
{
    const Decision* decision = engine.Pending();
    ASSERT_NE(decision, nullptr) << "no pending decision";
    // Find gives a negative position when the option is missing. The assertions leave only this
    // helper, so the calling test carries on after a failure.
    const int position = decision->Find(hint, id);
    ASSERT_GE(position, 0) << "no option " << std::hex << static_cast<int>(hint) << std::dec << " " << id;
    ASSERT_TRUE(engine.Select(position));
}

int RulesFixture::FirstAnswer(const Decision& decision)
{
    for (size_t i = 0; i < decision.m_Options.size(); ++i)
        if (decision.m_Options[i].m_Hint != SelectionHint::SPECIAL_CARD_INTERFACE)
            return static_cast<int>(i);
    // Reached when the list holds nothing but special card options.
    return 0;
}

void RulesFixture::AnswerFirstUntil(Engine& engine, const std::function<bool(const Engine&)>& done)
{
    // Stops at the end of the game as well, so done need not hold on return.
    for (int guard = 0; !engine.State().m_GameOver && !done(engine); ++guard) {
        ASSERT_LT(guard, 10000) << "the game does not get there";
        ASSERT_NE(engine.Pending(), nullptr);
        ASSERT_TRUE(engine.Select(FirstAnswer(*engine.Pending())));
    }
}

void RulesFixture::TakeCard(GameState& state, int16_t card)
{
    // Takes the card out of the piles and out of play, but not out of the headline slots or
    // m_Revealed. The caller must put it somewhere, or it is in no pile.
    std::erase(state.m_Deck, card);
    std::erase(state.m_Discard, card);
    std::erase(state.m_Removed, card);
    std::erase(state.m_Hand[0], card);
    std::erase(state.m_Hand[1], card);
    std::erase(state.m_Resolving, card);
    std::erase_if(state.m_InPlay, [card](const CardInPlay& entry) { return entry.m_Card == card; });
}

void RulesFixture::ClearMap(GameState& state)
{
    for (auto& country : state.m_Influence)
        country = { 0, 0 };
}

void RulesFixture::SetInfluence(GameState& state, int country, int ussr, int us)
{
    state.m_Influence[country] = { static_cast<int16_t>(ussr), static_cast<int16_t>(us) };
}

void RulesFixture::SetInfluences(GameState& state, const std::vector<Placement>& placements)
{
    for (const auto& [country, ussr, us] : placements)
        SetInfluence(state, country, ussr, us);
}

void RulesFixture::ExpectInfluences(const GameState& state, const std::vector<Placement>& expected,
                                    const std::string& name)
{
    for (const auto& [country, ussr, us] : expected) {
        EXPECT_EQ(state.Influence(country, EPlayer::USSR), ussr) << name << " " << country;
        EXPECT_EQ(state.Influence(country, EPlayer::US), us) << name << " " << country;
    }
}

void RulesFixture::Hand(GameState& state, EPlayer side, std::vector<int16_t> cards)
{
    // The cards are taken out first; done after the assignment, this would empty the new hand.
    // Cards of the old hand that are not listed end up in no pile.
    for (int16_t card : cards)
        TakeCard(state, card);
    state.m_Hand[Index(side)] = std::move(cards);
}

void RulesFixture::Dice(GameState& state, std::vector<int8_t> dice)
{
    state.m_Script.m_Dice = std::move(dice);
    // Without the reset, reading would go on from the old position and skip the first new dice.
    state.m_Script.m_NextDie = 0;
}

bool RulesFixture::Contains(const std::vector<int16_t>& pile, int card)
{
    return std::find(pile.begin(), pile.end(), card) != pile.end();
}

std::vector<int> RulesFixture::OptionIds(const Engine& engine)
{
    // Needs a pending decision. The ids keep the order of the options, which tests compare
    // exactly.
    std::vector<int> ids;
    for (const Option& option : engine.Pending()->m_Options)
        ids.push_back(option.m_Id);
    return ids;
}

std::vector<SelectionHint> RulesFixture::OptionHints(const Engine& engine)
{
    std::vector<SelectionHint> hints;
    for (const Option& option : engine.Pending()->m_Options)
        hints.push_back(option.m_Hint);
    return hints;
}

int RulesFixture::LogCount(const GameState& state, const std::function<bool(const TurnLogEntry&)>& test)
{
    int count = 0;
    // Adds up the matches over all items of the log, not just the latest.
    for (int i = 0; i < state.m_Log.ItemCount(); ++i)
        count += static_cast<int>(std::count_if(state.m_Log.Item(i).begin(), state.m_Log.Item(i).end(), test));
    return count;
}

void RulesFixture::ClearPosition(GameState& state)
{
    // Hands, deck and tasks are kept. Cards that were in play are dropped, not discarded.
    ClearMap(state);
    state.m_InPlay.clear();
    state.m_Defcon = 5;
    state.m_VP = 0;
}

Engine RulesFixture::Event(int card, EPlayer owner, const std::function<void(GameState&)>& position)
{
    Engine engine = AtFirstRound();
    Rearrange(engine, [&](GameState& state) {
        // Clearing comes first so that the test's own position can override it, for example a
        // DEFCON of 2 in place of 5.
        ClearPosition(state);
        TakeCard(state, static_cast<int16_t>(card));
        state.m_Resolving.push_back(static_cast<int16_t>(card));
        position(state);
        // Pushed on top of the waiting play, so the event resolves first and the USSR's card
        // choice comes up again afterwards.
        state.m_Tasks.push_back(CardEvents::MakeEvent(card, owner));
    });
    return engine;
}

}
