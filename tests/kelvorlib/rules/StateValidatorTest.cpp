/*
 * Plays whole games with random answers and requires StateValidator to accept the states met, then
 * does the opposite with a table of deliberate damage. The validator takes a state and the card
 * data and returns an optional text: none means accepted, a text is the reason for refusing. The
 * first test runs the engine through two hundred seeded games. The second copies one sound state
 * for each case, damages the copy and demands a reason, and the third checks a game ended by
 * forfeit.
 */
#include "kelvorlib/rules/StateValidator.h"

#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/Operations.h"

#include "tests/kelvorlib/rules/RulesFixture.h"

#include "engine/records/EAdditionalCardFlags.h"

#include <functional>

namespace kelvorlib::rules::test {

namespace {

using engine::records::EChooseSidesMethod;

// Answers the pending decision uniformly at random, bids included.
void SelectAtRandom(Engine& engine, Random& chooser)
{
    // The caller must have checked that a decision is pending, since the pointer is dereferenced
    // here. The reference is read before Select and not after it, because answering moves the
    // engine on.
    const Decision& decision = *engine.Pending();
    const int position = static_cast<int>(chooser.Below(static_cast<uint32_t>(decision.m_Options.size())));
    uint32_t data = 0;
    if (decision.m_Options[position].m_Hint == SelectionHint::SELECT_BIDFORSIDES) {
        // A bid is 1 to 4 with a coin flip for its sign, so zero is not tried. Only a bid option
        // uses these two extra draws; other options go with data 0.
        const int bid = static_cast<int>(chooser.Below(4)) + 1;
        // The data word is unsigned, so a negative bid travels in two's complement: -3 becomes
        // 0xFFFFFFFD.
        data = static_cast<uint32_t>(chooser.Below(2) == 0 ? bid : -bid);
    }
    // A failed ASSERT leaves only this function, not the test that called it, which is why the
    // game loop looks at HasFatalFailure after the call.
    ASSERT_TRUE(engine.Select(position, data));
}

// Builds the set-up from the seed and nothing else, so the seed printed by a failing assertion is
// enough to rebuild the game. The settings cycle at different lengths: seed 7 gives BID (7 % 4 =
// 3), influence 0 (7 % 5 - 2) and scenario CCW (7 / 4 % 3 = 1).
GameSetup VariedSetup(uint64_t seed)
{
    static constexpr EChooseSidesMethod k_Methods[] = { EChooseSidesMethod::CREATORUSSR, EChooseSidesMethod::CREATORUS,
                                                        EChooseSidesMethod::RANDOM, EChooseSidesMethod::BID };
    GameSetup setup;
    setup.m_Seed = seed;
    setup.m_ChooseSides = k_Methods[seed % 4];
    // The remainder becomes an int before 2 is taken off, so seeds divisible by 5 give a plain -2.
    // The range is -2 to 2.
    setup.m_AdditionalInfluence = static_cast<int>(seed % 5) - 2;
    if (seed % 2 == 0)
        setup.m_CardFlags = static_cast<uint32_t>(engine::records::EAdditionalCardFlags::E_ADD_CARDS_OPTIONAL);
    // Every third game from each scenario of the civil war and the Late War, with the promotional
    // packs and the alternate track in turn.
    static constexpr engine::records::EScenario k_Scenarios[]
        = { engine::records::EScenario::STANDARD, engine::records::EScenario::CCW,
            engine::records::EScenario::LATEWAR };
    // Dividing by 4 first keeps the scenario for a run of four seeds, in which the side methods go
    // through all their values: seeds 4 to 7 play CCW, 8 to 11 LATEWAR, 12 to 15 STANDARD. Each
    // scenario therefore meets each method.
    setup.m_Scenario = k_Scenarios[(seed / 4) % 3];
    // The OR keeps the optional-cards flag set above, and the mask drops the lowest bit of the
    // seed: seed 5 adds 4, seed 7 adds 6, seed 8 adds nothing.
    setup.m_CardFlags |= static_cast<uint32_t>(seed % 8) & 0xEu;
    return setup;
}

}

// Adds nothing to RulesFixture; TEST_F takes the suite name from a fixture class, so this one
// gives the tests their own.
class StateValidatorTest : public RulesFixture
{ };

// Every state that random play reaches, from the set-up to the game over, is accepted: the
// check refuses damage, never a game.
TEST_F(StateValidatorTest, EveryStateOfRandomGamesIsAccepted)
{
    // Counts the states validated during play, so that the last check can tell a real run from
    // games that end almost at once.
    int checked = 0;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Engine engine(Db());
        engine.Start(VariedSetup(seed));
        // The answers come from a generator apart from the engine, seeded from the same number, so
        // a failing game can be replayed selection by selection.
        Random chooser(seed * 31);
        for (int selection = 0; !engine.State().m_GameOver; ++selection) {
            // Turns a game that never finishes into a failure with its seed instead of a hanging
            // test.
            ASSERT_LT(selection, 5000) << "seed " << seed << " does not end";
            ASSERT_NE(engine.Pending(), nullptr) << "seed " << seed;
            // Validation comes before the answer, so selection 0 is the state straight after
            // Start. The message reads *problem only when the assertion fails, which is when the
            // optional holds a value.
            const std::optional<std::string> problem = StateValidator::Validate(engine.State(), Db());
            ASSERT_FALSE(problem.has_value()) << "seed " << seed << " selection " << selection << ": " << *problem;
            ++checked;
            SelectAtRandom(engine, chooser);
            if (HasFatalFailure())
                return;
        }
        // The loop condition leaves before the finished state is validated, so that state gets its
        // own check here and is not counted.
        const std::optional<std::string> problem = StateValidator::Validate(engine.State(), Db());
        ASSERT_FALSE(problem.has_value()) << "seed " << seed << " at its end: " << *problem;
    }
    // This is a floor of 150 states a game on average over the 200 games.
    EXPECT_GT(checked, 30000);
}

// Each kind of damage is refused with its reason, on a state that is sound without it: the
// USSR choosing the card of the first action round, Turn > ActionRounds > Play on the stack.
TEST_F(StateValidatorTest, DamagedStatesAreRefused)
{
    Engine engine = AtFirstRound(3);
    const GameState sound = engine.State();
    // The baseline must be accepted first; if it were refused already, the cases below would pass
    // without testing their damage.
    ASSERT_FALSE(StateValidator::Validate(sound, Db()).has_value()) << *StateValidator::Validate(sound, Db());
    // The cases address tasks by place: index 0 is the turn, index 1 the rounds and back() the
    // play. On another stack they would damage the wrong task.
    ASSERT_EQ(sound.m_Tasks.size(), 3u);
    ASSERT_EQ(sound.m_Tasks.back().m_Kind, ETask::Play);
    // One card known to be in the USSR hand and one known to be in the draw pile, for the cases
    // that duplicate, move or lose a card.
    const int16_t handCard = sound.m_Hand[0].front();
    const int16_t deckCard = sound.m_Deck.front();
    // Inserts right above the bottom task, so the turn stays at the bottom and the play that the
    // decision belongs to stays on top.
    const auto insertTask = [](GameState& s, Task task) { s.m_Tasks.insert(s.m_Tasks.begin() + 1, task); };

    // Each entry pairs the text shown on failure with a function that damages the state it is
    // given. Some entries change more than one field, so that the fault they name is not hidden
    // behind a simpler one.
    const std::vector<std::pair<const char*, std::function<void(GameState&)>>> cases {
        // Tracks.
        { "turn past the last", [](GameState& s) { s.m_Turn = 11; } },
        { "DEFCON 0", [](GameState& s) { s.m_Defcon = 0; } },
        { "DEFCON 1 in a running game", [](GameState& s) { s.m_Defcon = 1; } },
        { "DEFCON 6", [](GameState& s) { s.m_Defcon = 6; } },
        { "VP at the limit in a running game", [](GameState& s) { s.m_VP = k_MaxVP; } },
        { "negative military operations", [](GameState& s) { s.m_MilOps[1] = -1; } },
        { "space race past the track", [](GameState& s) { s.m_Space[0] = 9; } },
        { "too many space attempts", [](GameState& s) { s.m_Spaced[1] = 3; } },
        { "action round 9", [](GameState& s) { s.m_ActionRound = 9; } },
        { "rounds played 9", [](GameState& s) { s.m_RoundsPlayed[0] = 9; } },
        { "phasing side 5", [](GameState& s) { s.m_Phasing = static_cast<EPlayer>(5); } },
        { "China holder 2", [](GameState& s) { s.m_ChinaHolder = static_cast<EPlayer>(2); } },
        { "Mid War cards before turn 4", [](GameState& s) { s.m_MidWarAdded = true; } },
        // Parameters.
        { "unknown card flag", [](GameState& s) { s.m_CardFlags = 16; } },
        { "unknown scenario", [](GameState& s) { s.m_Scenario = static_cast<kelvorlib::data::EScenario>(4); } },
        { "civil war box outside its scenario", [](GameState& s) { s.m_Influence[87][0] = 1; } },
        { "civil war box at control",
          [](GameState& s) {
              // The scenario is switched first, so the box is in use and the case above cannot be
              // the reason. One influence less than the 3 set here would be short of control.
              s.m_Scenario = kelvorlib::data::EScenario::CCW;
              s.m_Influence[87][0] = 3;
          } },
        { "civil war box with US influence",
          [](GameState& s) {
              s.m_Scenario = kelvorlib::data::EScenario::CCW;
              s.m_Influence[87][1] = 1;
          } },
        { "unknown way of choosing sides", [](GameState& s) { s.m_ChooseSidesMethod = 4; } },
        { "sides of other players",
          [](GameState& s) {
              s.m_SidePlayerId = { 7, 8 };
          } },
        // Map.
        { "negative influence", [](GameState& s) { s.m_Influence[20][0] = -1; } },
        { "influence 100", [](GameState& s) { s.m_Influence[20][1] = 100; } },
        { "influence off the map", [](GameState& s) { s.m_Influence[1][0] = 1; } },
        { "negative pick count", [](GameState& s) { s.m_PickCounts[30] = -1; } },
        // Cards.
        { "card in a hand and the discard pile", [=](GameState& s) { s.m_Discard.push_back(handCard); } },
        { "card in two hands", [=](GameState& s) { s.m_Hand[1].push_back(handCard); } },
        { "card of the game missing", [=](GameState& s) { std::erase(s.m_Deck, deckCard); } },
        { "Mid War card in the draw pile", [](GameState& s) { s.m_Deck.push_back(60); } },
        { "card that does not exist", [](GameState& s) { s.m_Removed.push_back(111); } },
        { "card 0 in a pile", [](GameState& s) { s.m_Deck.push_back(0); } },
        { "card number past the table", [](GameState& s) { s.m_Deck.push_back(k_CardCount); } },
        { "China card in a hand", [](GameState& s) { s.m_Hand[0].push_back(k_ChinaCard); } },
        { "headline of a card in a hand", [=](GameState& s) { s.m_Headline[1] = handCard; } },
        { "card in play without an owner",
          [=](GameState& s) {
              // The card leaves the draw pile before it goes into play; otherwise it would be in
              // two places and could be refused for that.
              std::erase(s.m_Deck, deckCard);
              s.m_InPlay.push_back({ deckCard, EPlayer::NONE, false });
          } },
        { "hand over its size",
          [](GameState& s) {
              // The cards are moved, not copied, so each is still in one place and the US hand is
              // merely two cards larger.
              for (int i = 0; i < 2; ++i) {
                  s.m_Hand[1].push_back(s.m_Deck.back());
                  s.m_Deck.pop_back();
              }
          } },
        { "revealed card shown twice",
          [=](GameState& s) {
              s.m_Revealed = { handCard, handCard };
          } },
        { "revealed cards shown to side 3", [](GameState& s) { s.m_RevealPlayer = static_cast<EPlayer>(3); } },
        // Records and script.
        { "played cards past the record", [](GameState& s) { s.m_PlayedCards[1].m_Count[0] = 11; } },
        { "played card that is no card", [](GameState& s) { s.m_PlayedCards[1].m_Cards[0][0] = 5; } },
        { "scripted die 7", [](GameState& s) { s.m_Script.m_Dice = { 7 }; } },
        { "next scripted die past the script", [](GameState& s) { s.m_Script.m_NextDie = 1; } },
        { "coup record of country 200", [](GameState& s) { s.m_LastCoup.m_Country = 200; } },
        // Tasks.
        { "action round with no side", [](GameState& s) { s.m_Tasks.back().m_Side = EPlayer::NONE; } },
        { "action round of side 7", [](GameState& s) { s.m_Tasks.back().m_Side = static_cast<EPlayer>(7); } },
        { "action round past its steps", [](GameState& s) { s.m_Tasks.back().m_Step = 7; } },
        { "action round choosing with a card taken", [=](GameState& s) { s.m_Tasks.back().m_Card = handCard; } },
        { "action round using a card not being resolved",
          [=](GameState& s) {
              // In step 0 the play is still choosing and must hold no card, as the case above
              // shows. Here the step is moved on and the card set, but the card still lies in the
              // hand.
              s.m_Tasks.back().m_Step = 1;
              s.m_Tasks.back().m_Card = handCard;
          } },
        { "action round from hand position 40", [](GameState& s) { s.m_Tasks.back().HandPosition() = 40; } },
        { "action round 0", [](GameState& s) { s.m_Tasks.back().PlayRound() = 0; } },
        { "unknown task kind", [=](GameState& s) { insertTask(s, Task(static_cast<ETask>(99), EPlayer::USSR)); } },
        { "task of no kind", [=](GameState& s) { insertTask(s, Task(ETask::None)); } },
        { "rounds of side 2", [](GameState& s) { s.m_Tasks[1].NextSide() = 2; } },
        { "rounds past the turn", [](GameState& s) { s.m_Tasks[1].NextRound() = 9; } },
        { "turn past its steps", [](GameState& s) { s.m_Tasks[0].m_Step = 11; } },
        { "turn above the bottom", [=](GameState& s) { insertTask(s, Task(ETask::Turn)); } },
        { "set-up above the bottom", [=](GameState& s) { insertTask(s, Task(ETask::Setup)); } },
        { "round at the bottom", [](GameState& s) { s.m_Tasks.erase(s.m_Tasks.begin()); } },
        { "bid below the round's card", [](GameState& s) { s.m_Tasks[1] = Task(ETask::Bid); } },
        { "coup below the round's card",
          [](GameState& s) { s.m_Tasks.insert(s.m_Tasks.end() - 1, Operations::MakeCoup(4, EPlayer::USSR, 2, 0)); } },
        { "event of a card without one", [=](GameState& s) { insertTask(s, Task(ETask::Event, EPlayer::US, 0)); } },
        { "event of no side", [=](GameState& s) { insertTask(s, Task(ETask::Event, EPlayer::NONE, 4)); } },
        { "headline first side 2",
          [=](GameState& s) {
              Task headline(ETask::Headline);
              headline.m_Step = 1;
              // Sides are numbered 0 and 1, so 2 is the first value past them.
              headline.FirstSide() = 2;
              insertTask(s, headline);
          } },
        { "influence spent past its points",
          [=](GameState& s) {
              Task ops(ETask::Influence, EPlayer::USSR, 4);
              ops.m_Step = 1;
              ops.OpsValue() = 2;
              // One point more than the two the operation is worth.
              ops.PointsSpent() = 3;
              insertTask(s, ops);
          } },
        { "coup worth 9",
          [=](GameState& s) {
              Task coup(ETask::Coup, EPlayer::US, 4);
              coup.OpsValue() = 9;
              insertTask(s, coup);
          } },
        { "event picks of an unknown mode",
          [=](GameState& s) {
              insertTask(s, CardEvents::MakeInfluencePicks(4, EPlayer::USSR, 2, static_cast<EPickMode>(9), 0, 0, {}));
          } },
        { "event picks off the map",
          [=](GameState& s) {
              // The mode is a known one here, unlike in the case above, so the country set is what
              // is wrong.
              CountrySet far;
              far.Add(100);
              insertTask(s, CardEvents::MakeInfluencePicks(4, EPlayer::USSR, 2, EPickMode::Place, 0, 0, far));
          } },
        { "war with an unknown flag",
          [=](GameState& s) {
              Task war(ETask::War, EPlayer::USSR, 11);
              war.TargetNumber() = 4;
              war.WarFlags() = 8;
              insertTask(s, war);
          } },
        { "space race attempt without a card",
          [=](GameState& s) { insertTask(s, Task(ETask::SpaceRace, EPlayer::US, 0)); } },
        { "bid of 99 taken",
          [=](GameState& s) {
              Task bid(ETask::Bid);
              bid.m_Step = 1;
              bid.SeatBid(0) = 99;
              insertTask(s, bid);
          } },
        { "answer waiting untaken", [](GameState& s) { s.m_Tasks.back().m_HasAnswer = true; } },
        { "too many tasks", [](GameState& s) { s.m_Tasks.insert(s.m_Tasks.begin() + 1, 70, s.m_Tasks[1]); } },
        // The waiting decision.
        { "option naming country 200",
          [](GameState& s) {
              // The first option is replaced, not added to, so the number of options stays as it
              // was.
              s.m_Pending.m_Options.front() = { SelectionHint::PLACE_INFLUENCE_COUNTRY, 200 };
          } },
        { "option of a card not in the hand",
          [](GameState& s) { s.m_Pending.m_Options.front().m_Id = InstanceId(60); } },
        { "option added",
          [](GameState& s) {
              // A pass is well formed in itself; what is wrong is that this decision does not
              // offer one.
              s.m_Pending.m_Options.push_back({ SelectionHint::NONE, 0, false, EOptionText::Pass });
          } },
        { "option of an unknown label",
          [](GameState& s) { s.m_Pending.m_Options.front().m_Text = static_cast<EOptionText>(200); } },
        { "no options", [](GameState& s) { s.m_Pending.m_Options.clear(); } },
        { "decision of nobody", [](GameState& s) { s.m_Pending.m_Side = EPlayer::NONE; } },
        { "decision of the other side", [](GameState& s) { s.m_Pending.m_Side = EPlayer::US; } },
        { "decision of a seat and a side", [](GameState& s) { s.m_Pending.m_Seat = 0; } },
        { "unknown prompt", [](GameState& s) { s.m_Pending.m_Prompt = static_cast<EPrompt>(250); } },
        { "prompt of another decision", [](GameState& s) { s.m_Pending.m_Prompt = EPrompt::ChooseCoup; } },
        { "nothing waiting in a running game",
          [](GameState& s) {
              // The flag and the decision are cleared together so that they agree, which leaves a
              // running game with nobody to answer.
              s.m_HasPending = false;
              s.m_Pending = {};
          } },
        { "running game with a winner", [](GameState& s) { s.m_Winner = EPlayer::US; } },
        { "game over with tasks left",
          [](GameState& s) {
              s.m_GameOver = true;
              s.m_GameOverType = GameOverType::VictoryPoints;
              // A finished game has no waiting decision, so it is cleared and the tasks are what
              // is left over.
              s.m_HasPending = false;
              s.m_Pending = {};
          } },
        { "game over of no kind",
          [](GameState& s) {
              // The kind of ending stays as the running game had it, while the tasks and the
              // decision are cleared as a finished game requires.
              s.m_GameOver = true;
              s.m_Tasks.clear();
              s.m_HasPending = false;
              s.m_Pending = {};
          } },
    };
    for (const auto& [name, damage] : cases) {
        // A fresh copy for each case keeps one damage from carrying over into the next.
        GameState state = sound;
        damage(state);
        const std::optional<std::string> problem = StateValidator::Validate(state, Db());
        EXPECT_TRUE(problem.has_value()) << name;
        // With no reason at all, "x" stands in, so this line fails only for a reason that is
        // present but empty and does not report the same case twice.
        EXPECT_FALSE(problem.value_or("x").empty()) << name;
    }
}

// A finished game is sound with its result and nothing left to run.
TEST_F(StateValidatorTest, FinishedGameIsAccepted)
{
    Engine engine = AtFirstRound(5);
    // Forfeit takes a player's id, not a side, so the id of the USSR player is looked up in the
    // state.
    engine.Forfeit(engine.State().m_SidePlayerId[0]);
    ASSERT_TRUE(engine.State().m_GameOver);
    EXPECT_FALSE(StateValidator::Validate(engine.State(), Db()).has_value())
        << *StateValidator::Validate(engine.State(), Db());
    // The state was accepted just above, so the changed kind of ending is the one thing that can
    // get the copy refused.
    GameState unknownEnd = engine.State();
    unknownEnd.m_GameOverType = static_cast<GameOverType>(9);
    EXPECT_TRUE(StateValidator::Validate(unknownEnd, Db()).has_value());
}

}
