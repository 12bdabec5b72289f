#include "kelvorlib/ai/EasyOpponent.h"

#include "kelvorlib/ai/PositionEvaluator.h"
#include "kelvorlib/ai/RollScorer.h"
#include "kelvorlib/ai/SeedMix.h"
#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/CrisisPhase.h"
#include "kelvorlib/rules/Scoring.h"
#include "kelvorlib/rules/SpaceRace.h"

#include <algorithm>
#include <optional>

namespace kelvorlib::ai {

namespace {

using rules::EPlayer;
using rules::SelectionHint;

// Dice of a trial are averaged over this many independent rolls.
constexpr int k_ChanceTrials = 3;
// A bid of 0 for the USSR: the datum is -(bid + 1).
constexpr uint32_t k_BidDatum = static_cast<uint32_t>(-1);

// The same position always yields the same salt, so the computer's choices replay exactly.
uint64_t PositionSalt(const rules::GameState& state)
{
    uint64_t salt = SeedMix(state.m_Random.GetState());
    salt = SeedMix(salt ^ state.m_ChanceCount);
    salt = SeedMix(salt ^ state.m_Log.Revision());
    return salt;
}

// Breaks ties between equal options without a fixed preference for the first.
double Jitter(uint64_t salt, int position)
{
    return static_cast<double>(SeedMix(salt ^ static_cast<uint64_t>(position)) % 1000) * 1.0e-5;
}

bool IsCardChoice(SelectionHint hint)
{
    return hint == SelectionHint::PLAY_EVENT_CARD || hint == SelectionHint::PLAY_SCORING_CARD
        || hint == SelectionHint::SELECT_HEADLINE_EVENT || hint == SelectionHint::PLAY_EVENT_CARD_REVEALED;
}

bool IsUseChoice(SelectionHint hint)
{
    switch (hint) {
    case SelectionHint::SELECT_PLAY_EVENT:
    case SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT:
    case SelectionHint::SELECT_OPERATIONS_INFLUENCE:
    case SelectionHint::SELECT_OPERATIONS_REALIGNMENT:
    case SelectionHint::SELECT_OPERATIONS_COUP:
    case SelectionHint::SELECT_SPACE_RACE:
    case SelectionHint::CANCEL:
        return true;
    default:
        return false;
    }
}

int RoundsLeft(const rules::GameContext& ctx, EPlayer side)
{
    return std::max(1, ctx.RoundsThisTurn() - ctx.State().m_RoundsPlayed[rules::Index(side)]);
}

int ScoringCardsHeld(const rules::GameContext& ctx, EPlayer side)
{
    int count = 0;
    for (int16_t card : ctx.State().m_Hand[rules::Index(side)])
        count += ctx.IsScoringCard(card) ? 1 : 0;
    return count;
}

// The game after the option at `position`, tried on a copy with its own dice and no script:
// the real game's next rolls stay unknown.
rules::Engine Attempt(const rules::Engine& engine, int position, uint64_t seed)
{
    rules::GameState copy = engine.State().WithoutLog();
    copy.m_Random = rules::Random(seed);
    copy.m_Script = {};
    rules::Engine attempt(engine.Database());
    attempt.SetEventsEnabled(false);
    attempt.Resume(std::move(copy));
    attempt.Select(position);
    return attempt;
}

// Whether the use at `position` leads to a list of the same side that the computer would
// cancel (UN Intervention whose every partner loses the game): the cancel brings this list
// back unchanged, so choosing that use again would never end the game.
bool CancelsFollowUp(const rules::Engine& engine, int position, uint64_t salt)
{
    const rules::Decision& decision = *engine.Pending();
    // Only an event brings a list with a cancel straight after its use is chosen.
    if (decision.m_Options[position].m_Hint != SelectionHint::SELECT_PLAY_EVENT)
        return false;
    const rules::Engine attempt = Attempt(engine, position, SeedMix(salt ^ (static_cast<uint64_t>(position) << 8)));
    const rules::Decision* next = attempt.Pending();
    if (next == nullptr || next->m_Side != decision.m_Side || next->Find(SelectionHint::CANCEL, 0) < 0)
        return false;
    return next->m_Options[EasyOpponent::Choose(attempt).m_Position].m_Hint == SelectionHint::CANCEL;
}

// Whose view judges the positions a decision leads to: its side's, the USSR's for the bid.
EPlayer Judge(const rules::Decision& decision)
{
    return rules::IsSide(decision.m_Side) ? decision.m_Side : EPlayer::USSR;
}

// Below CANCEL, which at least brings back the list of cards.
constexpr double k_DeadEndScore = -200.0;

}

EasyOpponent::Choice EasyOpponent::Choose(const rules::Engine& engine)
{
    const rules::Decision& decision = *engine.Pending();
    if (decision.m_Options.size() == 1) {
        const bool bid = decision.m_Options[0].m_Hint == SelectionHint::SELECT_BIDFORSIDES;
        return { 0, bid ? k_BidDatum : 0 };
    }
    const std::vector<double> scores = Scores(engine);
    return { static_cast<int>(std::max_element(scores.begin(), scores.end()) - scores.begin()), 0 };
}

std::vector<double> EasyOpponent::Scores(const rules::Engine& engine)
{
    const rules::Decision& decision = *engine.Pending();
    const uint64_t salt = PositionSalt(engine.State());
    const std::optional<InfluenceScorer::Judgement> picks = InfluenceScorer::Judge(engine, Judge(decision));
    const double endOffset = picks ? EndOfPicksOffset(engine, *picks, salt) : 0.0;
    const std::optional<RollScorer::Judgement> rolls
        = picks ? std::nullopt : RollScorer::Judge(engine, Judge(decision));
    std::vector<double> scores(decision.m_Options.size(), k_NoAnswer);
    for (int position = 0; position < static_cast<int>(decision.m_Options.size()); ++position) {
        const rules::Option& option = decision.m_Options[position];
        double score = 0.0;
        if (option.m_Hint == SelectionHint::SPECIAL_CARD_INTERFACE || option.m_Hint == SelectionHint::TRAP_INTERFACE)
            continue;
        if (IsCardChoice(option.m_Hint)
            || (option.m_Hint == SelectionHint::NONE && decision.m_Prompt == rules::EPrompt::PlayCard))
            score = CardScore(engine, decision, option);
        else if (option.m_Hint == SelectionHint::SELECT_STATECRAFT_CARD)
            score = StatecraftScore(engine, decision, option);
        else if (IsUseChoice(option.m_Hint))
            score = CancelsFollowUp(engine, position, salt) ? k_DeadEndScore : UseScore(engine, decision, option);
        else if (picks)
            score = picks->m_Scores[position] + (picks->m_EndsPicks[position] ? endOffset : 0.0);
        else if (rolls && rolls->m_Judged[position])
            score = rolls->m_Scores[position];
        else
            score = TrialScore(engine, position, salt);
        scores[position] = score + Jitter(salt, position);
    }
    return scores;
}

double EasyOpponent::CardScore(const rules::Engine& engine, const rules::Decision& decision,
                               const rules::Option& option)
{
    if (option.m_Hint == SelectionHint::NONE)
        return 0.0; // a pass is worth less than any card that does something
    const rules::GameContext ctx = engine.Queries();
    const EPlayer side = decision.m_Side;
    const int card = option.m_Id - rules::k_CardInstanceOffset;
    const kelvorlib::data::CardData* data = ctx.Card(card);
    if (data == nullptr)
        return -1.0;

    if (ctx.IsScoringCard(card)) {
        // A scoring card still held when the turn ends loses the game: play it while rounds remain.
        if (ScoringCardsHeld(ctx, side) >= RoundsLeft(ctx, side))
            return 100.0;
        const rules::RegionScore score = rules::Scoring::Score(ctx, data->ScoringRegion, true);
        if (score.m_WinsGame == side)
            return 1000.0;
        const int mine = side == EPlayer::US ? score.NetVP() : -score.NetVP();
        return mine > 0 ? 5.0 + mine : -2.0 + mine * 0.5;
    }

    const double ops = ctx.OpsValue(card, side);
    if (card == rules::k_ChinaCard)
        return ctx.State().m_Turn >= 9 ? ops : ops - 4.0; // worth more held until late
    const EPlayer owner = rules::CardEvents::EventOwner(ctx, card, side);
    const bool headline = option.m_Hint == SelectionHint::SELECT_HEADLINE_EVENT;
    if (owner == side)
        return ops + (rules::CardEvents::CanOccur(ctx, card, side) ? 1.5 : -0.5);
    if (owner == rules::Opponent(side)) {
        // The opponent's event happens unless the card goes to the space race.
        if (headline)
            return -10.0 + ops * 0.1;
        const bool space = rules::SpaceRace::CanAttempt(ctx, side, card);
        return ops - (space ? 0.5 : 2.0);
    }
    return ops + (headline ? 0.5 : 0.0);
}

double EasyOpponent::UseScore(const rules::Engine& engine, const rules::Decision& decision, const rules::Option& option)
{
    const rules::GameContext ctx = engine.Queries();
    const rules::GameState& state = ctx.State();
    const EPlayer side = decision.m_Side;
    const int card = option.m_Id - rules::k_CardInstanceOffset;
    const double ops = std::max(1, ctx.OpsValue(card, side));
    const EPlayer owner = rules::CardEvents::EventOwner(ctx, card, side);
    const int milOpsShort = std::max(0, state.m_Defcon - state.m_MilOps[rules::Index(side)]);

    switch (option.m_Hint) {
    case SelectionHint::SELECT_PLAY_EVENT:
        return owner == side ? 3.0 + ops * 0.4 : 1.0;
    case SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT:
        return 0.5;
    case SelectionHint::SELECT_OPERATIONS_INFLUENCE:
        return 2.0 + ops * 0.5;
    case SelectionHint::SELECT_OPERATIONS_COUP:
        // Under the Cuban Missile Crisis the coup loses at once; at DEFCON 2 it risks the game;
        // otherwise it pays off the military operations owed.
        if (rules::CardEvents::CoupLoses(ctx, side))
            return -50.0;
        if (state.m_Defcon <= 2)
            return -5.0;
        return 1.0 + ops * 0.4 + std::min<double>(milOpsShort, ops) * 0.5;
    case SelectionHint::SELECT_OPERATIONS_REALIGNMENT:
        return 0.8;
    case SelectionHint::SELECT_SPACE_RACE:
        return owner == rules::Opponent(side) ? 4.0 + ops * 0.3 : 0.3;
    case SelectionHint::CANCEL:
        return -100.0;
    default:
        return 0.0;
    }
}

double EasyOpponent::StatecraftScore(const rules::Engine& engine, const rules::Decision& decision,
                                     const rules::Option& option)
{
    const rules::GameContext ctx = engine.Queries();
    const rules::CrisisState& crisis = ctx.State().m_Crisis;
    const int card = option.m_Id - rules::k_CardInstanceOffset;
    const auto resolvedOrNow = [&](int other) {
        const auto resolved = crisis.m_ResolvedCards.begin() + crisis.m_ResolvedCount;
        return other == crisis.m_Card || std::find(crisis.m_ResolvedCards.begin(), resolved, other) != resolved;
    };
    // The crises where a card would still bid its bonus after this one.
    const auto bonusesAhead = [&](int statecraft) {
        const kelvorlib::data::StatecraftCardData* data = ctx.Db().StatecraftCard(statecraft);
        return data ? std::count_if(data->BonusCrises.begin(), data->BonusCrises.end(),
                                    [&](int other) { return !resolvedOrNow(other); })
                    : 0;
    };
    if (rules::CrisisPhase::IsDummy(ctx, card)) {
        // Cards left over when the crises run out are wasted: then the dummy is the worst bid.
        int realCards = 0;
        for (int16_t held : ctx.State().m_Hand[rules::Index(decision.m_Side)])
            realCards += rules::CrisisPhase::IsStatecraft(ctx, held) && !rules::CrisisPhase::IsDummy(ctx, held) ? 1 : 0;
        return realCards <= rules::CrisisState::k_Crises - crisis.m_Index ? 2.0 : -1.0;
    }
    const int strength = std::abs(rules::CrisisPhase::Modifier(ctx, card, crisis.m_Card));
    if (strength >= 2)
        return bonusesAhead(card) == 0 ? 6.0 : 5.0;
    return bonusesAhead(card) == 0 ? 3.0 : 0.5;
}

double EasyOpponent::EndOfPicksOffset(const rules::Engine& engine, const InfluenceScorer::Judgement& picks,
                                      uint64_t salt)
{
    const auto ends = std::find(picks.m_EndsPicks.begin(), picks.m_EndsPicks.end(), 1);
    if (ends == picks.m_EndsPicks.end()
        || std::find(picks.m_EndsPicks.begin(), picks.m_EndsPicks.end(), 0) == picks.m_EndsPicks.end())
        return 0.0;
    const int position = static_cast<int>(ends - picks.m_EndsPicks.begin());
    return TrialScore(engine, position, salt) - picks.m_Scores[position];
}

double EasyOpponent::TrialScore(const rules::Engine& engine, int position, uint64_t salt)
{
    const EPlayer judge = Judge(*engine.Pending());
    double total = 0.0;
    for (int trial = 0; trial < k_ChanceTrials; ++trial) {
        const rules::Engine attempt = Attempt(
            engine, position, SeedMix(salt ^ (static_cast<uint64_t>(position) << 8) ^ static_cast<uint64_t>(trial)));
        total += PositionEvaluator::Evaluate(attempt.Queries(), judge);
        // Without chance every trial ends alike.
        if (attempt.State().m_ChanceCount == engine.State().m_ChanceCount)
            return total;
    }
    return total / k_ChanceTrials;
}

}
