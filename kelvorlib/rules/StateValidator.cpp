#include "kelvorlib/rules/StateValidator.h"

#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/CardPlay.h"
#include "kelvorlib/rules/CrisisPhase.h"
#include "kelvorlib/rules/Engine.h"
#include "kelvorlib/rules/GameContext.h"
#include "kelvorlib/rules/Scenarios.h"
#include "kelvorlib/rules/SpaceRace.h"
#include "kelvorlib/rules/TurnSequence.h"

#include "engine/records/EChooseSidesMethod.h"

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <utility>

namespace kelvorlib::rules {

namespace {

using kelvorlib::data::EPeriod;
using kelvorlib::data::k_ChineseCivilWarBox;
using kelvorlib::data::k_FirstMapCountry;
using kelvorlib::data::k_LastMapCountry;

using Problem = std::optional<std::string>;

// Limits of the values play produces; a value beyond one is damage. The generous ones bound
// counters whose exact ceiling depends on the cards played.
constexpr int k_MaxInfluence = 99;
constexpr int k_MaxOps = 4;
constexpr int k_MaxFreeInfluence = 101; // set-up placements plus the largest extra influence or bid
constexpr int k_MaxExtraInfluence = 51;
constexpr int k_MaxMilOps = 99;
constexpr int k_MaxGameOverVP = 99; // the track may overshoot on the change that ends the game
constexpr size_t k_MaxTasks = 64;
constexpr int k_MaxEventStep = 64;
constexpr int k_MaxPicks = 99;
constexpr int k_MaxPickAmount = 10;
constexpr int k_PickModeLast = static_cast<int>(EPickMode::MatchOpponent);
constexpr int k_PickFilterBits = k_PickNotOpponentControlled | k_PickOptional;
constexpr int k_MaxWarTarget = 12;
constexpr int k_MaxWarVP = 20;
constexpr int k_MaxWarMilOps = 10;
constexpr int k_BonusBits = k_BonusAsia | k_BonusSoutheastAsia;
constexpr int k_OpsFlagBits = k_OpsOptional | k_OpsNoInfluence | k_OpsNoCoup | k_OpsListedTargets;
constexpr uint32_t k_CardFlagBits = 0xF;
constexpr int k_MaxChooseSides = static_cast<int>(engine::records::EChooseSidesMethod::BID);

// The last step of each procedure that counts steps (TurnSequence.cpp, CardPlay.cpp).
constexpr int k_LastSetupStep = 3;
constexpr int k_LastBidStep = 2;
constexpr int k_LastTurnStep = 10;
constexpr int k_LastHeadlineStep = 3;
constexpr int k_LastCrisisStep = 3;
constexpr int k_LastPlayStep = 6;
// The steps at which the round's chosen card waits in the resolving pile: its use, UN Intervention's partner.
constexpr int k_PlayUseStep = 1;
constexpr int k_PlayPartnerStep = 6;
constexpr int k_PlayFlagBits = 0xF;

bool InRange(int64_t value, int64_t min, int64_t max)
{
    return value >= min && value <= max;
}

bool IsCard(const GameContext& ctx, int card)
{
    return card > 0 && card < k_CardCount && ctx.Card(card) != nullptr;
}

bool SideOrNone(EPlayer side)
{
    return side == EPlayer::NONE || IsSide(side);
}

CountrySet WithoutCivilWarBox(CountrySet set)
{
    set.Remove(k_ChineseCivilWarBox);
    return set;
}

bool OnMap(const CountrySet& set)
{
    for (int id = 0; id < 128; ++id)
        if (set.Has(id) && (id < k_FirstMapCountry || id > k_LastMapCountry))
            return false;
    return true;
}

int Points(int value, int bonusMask)
{
    return value + std::popcount(static_cast<uint32_t>(bonusMask));
}

bool Contains(const std::vector<int16_t>& pile, int card)
{
    return std::find(pile.begin(), pile.end(), card) != pile.end();
}

std::string Text(const std::string& what, int value)
{
    return what + " " + std::to_string(value);
}

struct Rule
{
    bool m_Holds;
    const char* m_Broken;
};

// The first rule that does not hold, as "<where>: <what>".
Problem FirstBroken(const std::string& where, std::initializer_list<Rule> rules)
{
    for (const Rule& rule : rules)
        if (!rule.m_Holds)
            return where + ": " + rule.m_Broken;
    return std::nullopt;
}

bool ValidBid(int32_t datum)
{
    EPlayer side = EPlayer::NONE;
    int bid = 0;
    return TurnSequence::DecodeBid(static_cast<uint32_t>(datum), side, bid);
}

Problem CheckParameters(const GameState& s)
{
    const bool sidesUnset = s.m_SidePlayerId[0] == -1 && s.m_SidePlayerId[1] == -1;
    const bool sidesAreSeats
        = (s.m_SidePlayerId[0] == s.m_SeatPlayerId[0] && s.m_SidePlayerId[1] == s.m_SeatPlayerId[1])
        || (s.m_SidePlayerId[0] == s.m_SeatPlayerId[1] && s.m_SidePlayerId[1] == s.m_SeatPlayerId[0]);
    return FirstBroken(
        "parameters",
        { { InRange(static_cast<int>(s.m_Scenario), 0, static_cast<int>(kelvorlib::data::EScenario::OSTREL)),
            "unknown scenario" },
          { (s.m_CardFlags & ~k_CardFlagBits) == 0, "unknown card flags" },
          { InRange(s.m_ChooseSidesMethod, 0, k_MaxChooseSides), "unknown way of choosing sides" },
          { InRange(s.m_AdditionalInfluence, -k_MaxExtraInfluence, k_MaxExtraInfluence),
            "additional influence out of range" },
          { InRange(s.m_BidInfluence, -k_MaxExtraInfluence, k_MaxExtraInfluence), "bid influence out of range" },
          { sidesUnset || sidesAreSeats, "the sides are not the two seats" },
          { !sidesUnset || s.m_Turn == 0, "the game has begun without sides" } });
}

Problem CheckTracks(const GameContext& ctx)
{
    const GameState& s = ctx.State();
    const int spaceBoxes = static_cast<int>(SpaceRace::Track(ctx).Boxes.size());
    const int attempts = SpaceRace::Track(ctx).AttemptsPerTurn + 1;
    const int minDefcon = s.m_GameOver ? 1 : 2;
    const int vpLimit = s.m_GameOver ? k_MaxGameOverVP : k_MaxVP - 1;
    return FirstBroken(
        "tracks",
        { { InRange(s.m_Turn, 0, ctx.Db().FinalTurn), "turn out of range" },
          { InRange(s.m_ActionRound, 0, CardPlay::k_ExtraRound), "action round out of range" },
          { SideOrNone(s.m_Phasing), "phasing side out of range" },
          { InRange(s.m_Defcon, minDefcon, 5), "DEFCON out of range" },
          { InRange(s.m_VP, -vpLimit, vpLimit), "victory points out of range" },
          { InRange(s.m_MilOps[0], 0, k_MaxMilOps) && InRange(s.m_MilOps[1], 0, k_MaxMilOps),
            "military operations out of range" },
          { InRange(s.m_Space[0], 0, spaceBoxes) && InRange(s.m_Space[1], 0, spaceBoxes), "space race out of range" },
          { InRange(s.m_Spaced[0], 0, attempts) && InRange(s.m_Spaced[1], 0, attempts),
            "space race attempts out of range" },
          { InRange(s.m_RoundsPlayed[0], 0, CardPlay::k_ExtraRound)
                && InRange(s.m_RoundsPlayed[1], 0, CardPlay::k_ExtraRound),
            "rounds played out of range" },
          { SideOrNone(s.m_ChinaHolder), "China card holder out of range" } });
}

Problem CheckMap(const GameContext& ctx)
{
    const GameState& s = ctx.State();
    for (int country = 0; country < k_CountryCount; ++country) {
        std::array<int, 2> limit {};
        if (country >= k_FirstMapCountry && country <= k_LastMapCountry)
            limit = { k_MaxInfluence, k_MaxInfluence };
        else if (country == k_ChineseCivilWarBox && Scenarios::CivilWarOpen(ctx))
            limit = { ctx.Country(country).Stability - 1, 0 }; // the USSR wins the moment it controls
        for (int side = 0; side < 2; ++side)
            if (!InRange(s.m_Influence[country][side], 0, limit[side]))
                return Text("influence out of range in country", country);
        if (s.m_PickCounts[country] < 0)
            return Text("negative pick count in country", country);
    }
    return std::nullopt;
}

// Whether a period's cards are in the game agrees with the turn: added at the period's first
// turn, so before it they cannot be and after it they must be.
Problem CheckPeriods(const GameContext& ctx)
{
    const GameState& s = ctx.State();
    for (const kelvorlib::data::TurnPeriod& period : ctx.Db().Turns) {
        const bool* added = period.Period == EPeriod::MidWar ? &s.m_MidWarAdded
            : period.Period == EPeriod::LateWar              ? &s.m_LateWarAdded
                                                             : nullptr;
        if (added && ((*added && s.m_Turn < period.FirstTurn) || (!*added && s.m_Turn > period.FirstTurn)))
            return Text("the cards of a period disagree with turn", s.m_Turn);
    }
    return std::nullopt;
}

using CardFlags = std::array<bool, k_CardCount>;

// The cards the periods added so far brought into the game (the China card is apart).
CardFlags GameCards(const GameContext& ctx)
{
    const GameState& s = ctx.State();
    CardFlags inGame {};
    const auto addPeriod = [&](EPeriod period) {
        for (int16_t card : TurnSequence::PeriodSet(ctx, period))
            if (card != k_ChinaCard)
                inGame[card] = true;
    };
    // The Early War set is dealt only after a crisis phase.
    if (s.m_Turn >= 1 && s.m_Crisis.m_Phase != ECrisisPhase::Running)
        addPeriod(EPeriod::EarlyWar);
    if (s.m_MidWarAdded)
        addPeriod(EPeriod::MidWar);
    if (s.m_LateWarAdded)
        addPeriod(EPeriod::LateWar);
    CrisisPhase::MarkGameCards(ctx, inGame);
    return inGame;
}

// Every card of the game lies in exactly one place; no other card lies anywhere. The China
// card is held beside the piles and enters only the resolving pile while it is played.
Problem CheckCards(const GameContext& ctx)
{
    const GameState& s = ctx.State();
    const CardFlags inGame = GameCards(ctx);

    std::array<int, k_CardCount> places {};
    const std::pair<const char*, const std::vector<int16_t>*> piles[]
        = { { "the USSR hand", &s.m_Hand[0] },    { "the US hand", &s.m_Hand[1] },
            { "the draw pile", &s.m_Deck },       { "the discard pile", &s.m_Discard },
            { "the removed pile", &s.m_Removed }, { "the resolving pile", &s.m_Resolving } };
    for (const auto& [name, pile] : piles)
        for (int16_t card : *pile) {
            if (!IsCard(ctx, card))
                return Text(std::string(name) + " holds a card that does not exist:", card);
            ++places[card];
        }
    for (const CardInPlay& entry : s.m_InPlay) {
        if (!IsCard(ctx, entry.m_Card) || !IsSide(entry.m_Owner))
            return Text("a card in play is no card or has no owner:", entry.m_Card);
        ++places[entry.m_Card];
    }
    for (int16_t card : s.m_Headline) {
        if (card != 0 && !IsCard(ctx, card))
            return Text("a headline holds a card that does not exist:", card);
        if (card != 0)
            ++places[card];
    }
    // The crisis card under way and the statecraft cards committed to it lie on the crisis table.
    for (int16_t card : { s.m_Crisis.m_Card, s.m_Crisis.m_Committed[0], s.m_Crisis.m_Committed[1] }) {
        if (card != 0 && !IsCard(ctx, card))
            return Text("the crisis table holds a card that does not exist:", card);
        if (card != 0)
            ++places[card];
    }
    // The revealed tray shows cards where they lie, or holds cards an event took off the draw pile.
    CardFlags revealed {};
    for (int16_t card : s.m_Revealed) {
        if (!IsCard(ctx, card) || (!inGame[card] && card != k_ChinaCard) || revealed[card])
            return Text("a revealed card is no card of the game or shown twice:", card);
        revealed[card] = true;
    }
    if (!SideOrNone(s.m_RevealPlayer))
        return std::string("the revealed cards' viewer is out of range");
    const auto chinaResolving = std::count(s.m_Resolving.begin(), s.m_Resolving.end(), k_ChinaCard);
    if (places[k_ChinaCard] > 1 || places[k_ChinaCard] != chinaResolving)
        return std::string("the China card lies in a pile");
    for (int card = 1; card < k_CardCount; ++card) {
        if (card == k_ChinaCard)
            continue;
        if (places[card] > 1)
            return Text("card in more than one place:", card);
        const int located = places[card] + (places[card] == 0 && revealed[card] ? 1 : 0);
        if (located != (inGame[card] ? 1 : 0))
            return Text(inGame[card] ? "card of the game missing:" : "card not in this game:", card);
    }
    for (int side = 0; side < 2; ++side)
        if (s.m_Hand[side].size()
            > static_cast<size_t>(ctx.HandSize() + CrisisPhase::ExtraHandCards(ctx, SideAt(side))))
            return Text("hand over its size for side", side);
    return std::nullopt;
}

// The crisis phase: its order is the six crisis cards, the crisis under way is the last one
// revealed, every one before it has a result, and each side committed one of its own cards.
Problem CheckCrisis(const GameContext& ctx)
{
    const CrisisState& c = ctx.State().m_Crisis;
    std::vector<int16_t> order(c.m_Order.begin(), c.m_Order.end());
    std::vector<int16_t> crises;
    for (const kelvorlib::data::CrisisCardData& card : ctx.Db().CrisisCards)
        crises.push_back(static_cast<int16_t>(card.Number));
    std::sort(order.begin(), order.end());
    std::sort(crises.begin(), crises.end());
    const bool begun = c.m_Phase != ECrisisPhase::None;
    const int under = c.m_Card != 0 ? 1 : 0;
    bool committed = true;
    for (EPlayer side : { EPlayer::USSR, EPlayer::US }) {
        const kelvorlib::data::StatecraftCardData* card = ctx.Db().StatecraftCard(c.m_Committed[Index(side)]);
        committed
            = committed && (c.m_Committed[Index(side)] == 0 || (card && ToPlayer(card->Side) == side && under == 1));
    }
    bool results = true;
    for (int i = 0; i < CrisisState::k_Crises; ++i) {
        const bool resolved = i < c.m_ResolvedCount;
        results = results
            && (resolved ? c.m_ResolvedCards[i] == c.m_Order[i] && InRange(c.m_ResolvedResults[i], 1, 6)
                         : c.m_ResolvedCards[i] == 0 && c.m_ResolvedResults[i] == 0);
    }
    return FirstBroken(
        "crisis phase",
        { { begun ? order == crises : order == std::vector<int16_t>(CrisisState::k_Crises, 0),
            "the crisis order is not the crisis cards" },
          { InRange(c.m_Index, 0, begun ? CrisisState::k_Crises : 0), "crisis index out of range" },
          { c.m_ResolvedCount + under == c.m_Index, "resolved crises disagree with the index" },
          { under == 0
                || (c.m_Phase == ECrisisPhase::Running && InRange(c.m_Index, 1, CrisisState::k_Crises)
                    && c.m_Card == c.m_Order[std::clamp<int>(c.m_Index - 1, 0, CrisisState::k_Crises - 1)]),
            "the crisis under way is not the one revealed" },
          { committed, "a committed card is not its side's statecraft card" },
          { results, "a resolved crisis has no result" },
          { InRange(c.m_Modifier[0], -2, 0) && InRange(c.m_Modifier[1], 0, 2) && InRange(c.m_Die, 0, 6)
                && InRange(c.m_Result, 0, 6),
            "roll out of range" } });
}

Problem CheckRecords(const GameContext& ctx)
{
    const GameState& s = ctx.State();
    for (int turn = 0; turn < static_cast<int>(s.m_PlayedCards.size()); ++turn)
        for (int side = 0; side < 2; ++side) {
            const TurnPlayedCards& played = s.m_PlayedCards[turn];
            if (played.m_Count[side] > TurnPlayedCards::k_MaxCards)
                return Text("too many played cards in turn", turn);
            for (int i = 0; i < TurnPlayedCards::k_MaxCards; ++i) {
                const int id = played.m_Cards[side][i];
                const bool sound = i < played.m_Count[side] ? IsCard(ctx, id - k_CardInstanceOffset) : id == 0;
                if (!sound)
                    return Text("a played card of turn is not a card", turn);
            }
        }
    std::array<bool, k_CardCount> scripted {};
    for (int16_t card : s.m_Script.m_DrawOrder) {
        if (!IsCard(ctx, card) || scripted[card])
            return Text("the scripted draw order names a card badly:", card);
        scripted[card] = true;
    }
    for (int8_t die : s.m_Script.m_Dice)
        if (!InRange(die, 1, 6))
            return Text("a scripted die is not a die result:", die);
    return FirstBroken(
        "records",
        { { s.m_Script.m_NextDie <= s.m_Script.m_Dice.size(), "the next scripted die is past the script" },
          { InRange(s.m_LastCoup.m_Country, 0, k_CountryCount - 1)
                && InRange(s.m_LastRealign.m_Country, 0, k_CountryCount - 1)
                && InRange(s.m_LastWar.m_Country, 0, k_CountryCount - 1),
            "a roll record names no country" },
          { InRange(s.m_LastCoup.m_Side, -1, 1) && InRange(s.m_LastRealign.m_Side, -1, 1)
                && InRange(s.m_LastWar.m_Side, -1, 1) && InRange(s.m_LastSpaceRace.m_Side, -1, 1),
            "a roll record names no side" } });
}

// The fields of one task against what its kind reads from them (Task's accessors name them
// per kind). A kind added there without a case here is a compiler warning.
Problem CheckTask(const GameContext& ctx, const Task& t, size_t index)
{
    const GameState& s = ctx.State();
    const bool own = IsSide(t.m_Side);
    const bool none = t.m_Side == EPlayer::NONE;
    const bool noCountries = t.m_Countries == CountrySet {};
    // An operation's countries keep the civil war box after the war is won within it.
    const bool civilWarBox = Scenarios::Setup(ctx).ChineseCivilWarBox;
    const bool cardOrNone = t.m_Card == 0 || IsCard(ctx, t.m_Card);
    // Until its use is fixed, a round's card waits in the resolving pile and its hand position can take it back.
    const bool cardInUse = t.m_Kind == ETask::Play && (t.m_Step == k_PlayUseStep || t.m_Step == k_PlayPartnerStep);
    const std::string where = "task " + std::to_string(index);
    if (t.m_HasAnswer)
        return where + ": an answer waits untaken";
    switch (t.m_Kind) {
    case ETask::Setup:
        return FirstBroken(where + " (set-up)",
                           { { none && t.m_Card == 0 && noCountries, "fields of another kind" },
                             { InRange(t.m_Step, 0, k_LastSetupStep), "step out of range" } });
    case ETask::Bid:
        return FirstBroken(where + " (bid)",
                           { { none && t.m_Card == 0 && noCountries, "fields of another kind" },
                             { InRange(t.m_Step, 0, k_LastBidStep), "step out of range" },
                             { t.m_Step < 1 || ValidBid(t.SeatBid(0)), "first bid out of range" },
                             { t.m_Step < 2 || ValidBid(t.SeatBid(1)), "second bid out of range" } });
    case ETask::PlaceFree:
        return FirstBroken(where + " (free influence)",
                           { { own && t.m_Card == 0 && t.m_Step == 0, "side, card or step out of range" },
                             { InRange(t.PointsLeft(), 0, k_MaxFreeInfluence), "points out of range" },
                             { InRange(t.ExtraInfluence(), 0, 1), "kind out of range" },
                             { OnMap(t.m_Countries), "countries off the map" } });
    case ETask::Turn:
        return FirstBroken(where + " (turn)",
                           { { none && t.m_Card == 0 && noCountries, "fields of another kind" },
                             { InRange(t.m_Step, 0, k_LastTurnStep), "step out of range" } });
    case ETask::Headline:
        return FirstBroken(
            where + " (headline phase)",
            { { none && t.m_Card == 0 && noCountries, "fields of another kind" },
              { InRange(t.m_Step, 0, k_LastHeadlineStep), "step out of range" },
              { InRange(t.FirstSide(), 0, 1) && InRange(t.FirstShown(), 0, 1), "first side out of range" } });
    case ETask::HeadlineCard:
        return FirstBroken(where + " (headline card)",
                           { { own && IsCard(ctx, t.m_Card) && noCountries, "side or card out of range" },
                             { InRange(t.m_Step, 0, 1), "step out of range" },
                             { InRange(t.HeadlineEventOccurred(), 0, 1), "event flag out of range" } });
    case ETask::ActionRounds:
        return FirstBroken(where + " (action rounds)",
                           { { none && t.m_Card == 0 && t.m_Step == 0 && noCountries, "fields of another kind" },
                             { InRange(t.NextRound(), 1, ctx.RoundsThisTurn() + 1), "round out of range" },
                             { InRange(t.ExtraRounds(), 0, 1), "phase out of range" },
                             { InRange(t.NextSide(), 0, t.ExtraRounds() == 0 ? 1 : 2), "side out of range" } });
    case ETask::Play:
        return FirstBroken(
            where + " (action round)",
            { { own && noCountries, "side out of range" },
              { InRange(t.m_Step, 0, k_LastPlayStep), "step out of range" },
              { t.m_Step == 0 ? t.m_Card == 0 : IsCard(ctx, t.m_Card), "card out of range for the step" },
              { !cardInUse || Contains(s.m_Resolving, t.m_Card), "the card in use is not being resolved" },
              { own
                    && InRange(t.HandPosition(), -1,
                               cardInUse ? static_cast<int64_t>(s.m_Hand[Index(t.m_Side)].size()) : ctx.HandSize()),
                "hand position out of range" },
              { (t.PlayFlags() & ~k_PlayFlagBits) == 0, "unknown flags" },
              { InRange(t.PlayRound(), 1, CardPlay::k_ExtraRound), "round out of range" } });
    case ETask::Event:
        // The generic fields belong to the card's own procedure; its number must have one.
        return FirstBroken(where + " (event)",
                           { { own && OnMap(t.m_Countries), "side or countries out of range" },
                             { IsCard(ctx, t.m_Card) && CardEvents::HasEvent(ctx, t.m_Card), "the card has no event" },
                             { InRange(t.m_Step, -1, k_MaxEventStep), "step out of range" } });
    case ETask::Influence:
    case ETask::Realign:
        return FirstBroken(
            where + (t.m_Kind == ETask::Influence ? " (operations influence)" : " (realignment)"),
            { { own && cardOrNone, "side or card out of range" },
              { InRange(t.m_Step, 0, 1), "step out of range" },
              { InRange(t.OpsValue(), 0, k_MaxOps) && (t.BonusMask() & ~k_BonusBits) == 0,
                "value or bonus out of range" },
              { InRange(t.PointsSpent(), 0, Points(t.OpsValue(), t.BonusMask())), "points spent out of range" },
              { t.m_Kind == ETask::Influence ? t.OpsFlags() == 0 : (t.OpsFlags() & ~k_OpsFlagBits) == 0,
                "unknown flags" },
              { OnMap(civilWarBox ? WithoutCivilWarBox(t.m_Countries) : t.m_Countries), "countries off the map" } });
    case ETask::Coup:
        return FirstBroken(where + " (coup)",
                           { { own && cardOrNone && InRange(t.m_Step, 0, 1), "side, card or step out of range" },
                             { t.m_Step == 0 || (s.m_HasPending && s.m_Pending.m_Prompt == EPrompt::CoupReroll),
                               "a reroll with no choice" },
                             { InRange(t.OpsValue(), 0, k_MaxOps) && (t.BonusMask() & ~k_BonusBits) == 0,
                               "value or bonus out of range" },
                             { (t.OpsFlags() & ~k_OpsFlagBits) == 0, "unknown flags" },
                             { OnMap(t.m_Countries), "countries off the map" } });
    case ETask::SpaceRace:
        return FirstBroken(
            where + " (space race)",
            { { own && IsCard(ctx, t.m_Card) && t.m_Step == 0 && noCountries, "side, card or step out of range" } });
    case ETask::EventInfluence:
        return FirstBroken(where + " (event influence)",
                           { { own && cardOrNone, "side or card out of range" },
                             { InRange(t.m_Step, 0, 1), "step out of range" },
                             { InRange(t.PicksLeft(), 0, k_MaxPicks), "picks out of range" },
                             { InRange(static_cast<int>(t.PickMode()), 0, k_PickModeLast)
                                   && InRange(t.PickAmount(), 1, k_MaxPickAmount),
                               "mode or amount out of range" },
                             { InRange(t.PerCountryLimit(), 0, k_MaxPicks), "per-country limit out of range" },
                             { (t.PickFilter() & ~k_PickFilterBits) == 0, "unknown filter" },
                             { OnMap(t.m_Countries), "countries off the map" } });
    case ETask::EventOps:
        return FirstBroken(where + " (event operations)",
                           { { own && cardOrNone && t.m_Step == 0, "side, card or step out of range" },
                             { InRange(t.OpsValue(), 1, k_MaxOps), "value out of range" },
                             { (t.OpsFlags() & ~k_OpsFlagBits) == 0, "unknown flags" },
                             { OnMap(t.m_Countries), "countries off the map" } });
    case ETask::War:
        return FirstBroken(where + " (war)",
                           { { own && cardOrNone && t.m_Step == 0, "side, card or step out of range" },
                             { InRange(t.TargetNumber(), 0, k_MaxWarTarget) && InRange(t.WarVP(), 0, k_MaxWarVP)
                                   && InRange(t.MilitaryOps(), 0, k_MaxWarMilOps),
                               "target number, VP or military operations out of range" },
                             { (t.WarFlags() & ~k_WarCountsTargetControl) == 0, "unknown flags" },
                             { OnMap(t.m_Countries), "countries off the map" } });
    case ETask::SpaceDiscard:
        return FirstBroken(
            where + " (space race discard)",
            { { own && t.m_Card == 0 && t.m_Step == 0 && noCountries, "side, card or step out of range" } });
    case ETask::Crisis:
        return FirstBroken(where + " (crisis phase)",
                           { { none && t.m_Card == 0 && noCountries, "fields of another kind" },
                             { InRange(t.m_Step, 0, k_LastCrisisStep), "step out of range" },
                             { s.m_Crisis.m_Phase == ECrisisPhase::Running, "the crisis phase is not running" } });
    case ETask::None:
        break;
    }
    return where + ": unknown kind";
}

// Whether a task of one kind can lie directly above one of the other: who pushes whom. Events,
// operations and event steps are pushed by a round's card, by an event (which may be over
// already), or by a lasting effect at the start or end of a round or turn.
bool MayLieAbove(ETask kind, ETask below)
{
    const auto among = [below](std::initializer_list<ETask> kinds) {
        return std::find(kinds.begin(), kinds.end(), below) != kinds.end();
    };
    const bool eventParent
        = among({ ETask::Turn, ETask::Headline, ETask::HeadlineCard, ETask::ActionRounds, ETask::Play, ETask::Event });
    switch (kind) {
    case ETask::Bid:
    case ETask::PlaceFree:
    case ETask::Crisis:
        return below == ETask::Setup;
    case ETask::Headline:
    case ETask::ActionRounds:
    case ETask::SpaceDiscard:
        return below == ETask::Turn;
    case ETask::HeadlineCard:
        return among({ ETask::Headline, ETask::HeadlineCard });
    case ETask::Play:
        return below == ETask::ActionRounds;
    case ETask::Event:
    case ETask::Influence:
    case ETask::Realign:
    case ETask::Coup:
    case ETask::SpaceRace:
    case ETask::EventInfluence:
    case ETask::EventOps:
    case ETask::War:
        return eventParent;
    case ETask::Setup:
    case ETask::Turn:
    case ETask::None:
        break;
    }
    return false;
}

// The kinds an event or a lasting effect pushes, possibly several at once.
bool EventFamily(ETask kind)
{
    return kind == ETask::Event || MayLieAbove(kind, ETask::Play);
}

// A procedure may push several tasks at once, so a task lies above the one that pushed it or
// above siblings of its own kind (of the event family, for an event's tasks) pushed with it.
bool HasParent(const std::vector<Task>& tasks, size_t index)
{
    const ETask kind = tasks[index].m_Kind;
    for (size_t below = index; below-- > 0;) {
        if (MayLieAbove(kind, tasks[below].m_Kind))
            return true;
        const ETask sibling = tasks[below].m_Kind;
        if (sibling != kind && !(EventFamily(sibling) && EventFamily(kind)))
            return false;
    }
    return false;
}

// The stack: the set-up or the turn at the bottom (and only there), each task above one that
// pushes its kind, each task sound.
Problem CheckTasks(const GameContext& ctx)
{
    const std::vector<Task>& tasks = ctx.State().m_Tasks;
    if (tasks.size() > k_MaxTasks)
        return std::string("too many tasks");
    for (size_t i = 0; i < tasks.size(); ++i) {
        const bool flow = tasks[i].m_Kind == ETask::Setup || tasks[i].m_Kind == ETask::Turn;
        if (flow != (i == 0) || (i > 0 && !HasParent(tasks, i)))
            return Text("a task lies where no procedure puts it, task", static_cast<int>(i));
        if (Problem problem = CheckTask(ctx, tasks[i], i))
            return problem;
    }
    return std::nullopt;
}

// What an option's id names, by its hint; none for a hint the lists never carry.
enum class EIdKind : uint8_t
{
    Country,
    Card,
    Other
};

std::optional<EIdKind> IdKind(SelectionHint hint)
{
    using H = SelectionHint;
    switch (hint) {
    case H::OPERATIONS_INFLUENCE_COUNTRY:
    case H::PLACE_INFLUENCE_COUNTRY:
    case H::REMOVE_OPPONENT_INFLUENCE_COUNTRY:
    case H::RELOCATE_INFLUENCE_FROM_COUNTRY:
    case H::RELOCATE_INFLUENCE_TO_COUNTRY:
    case H::MATCH_INFLUENCE_COUNTRY:
    case H::DOUBLE_INFLUENCE_COUNTRY:
    case H::REMOVE_OWN_INFLUENCE_COUNTRY:
    case H::SELECT_REALIGNMENT_COUNTRY:
    case H::SELECT_COUP_COUNTRY:
    case H::SELECT_WAR_COUNTRY:
        return EIdKind::Country;
    case H::PLAY_EVENT_CARD:
    case H::PLAY_SCORING_CARD:
    case H::PLAY_EVENT_CARD_OPPONENT:
    case H::PLAY_EVENT_CARD_REVEALED:
    case H::PLAY_EVENT_CARD_INTERVENTION:
    case H::SELECT_HEADLINE_EVENT:
    case H::SELECT_PLAY_EVENT:
    case H::SELECT_RESOLVE_OPPONENT_EVENT:
    case H::SELECT_CARD_TO_GIVE:
    case H::ADD_CARD_TO_HAND:
    case H::SELECT_OPERATIONS_INFLUENCE:
    case H::SELECT_OPERATIONS_REALIGNMENT:
    case H::SELECT_OPERATIONS_COUP:
    case H::SELECT_SPACE_RACE:
    case H::PUT_DISCARD_IN_HAND:
    case H::DISCARD_CARD_FROM_HAND:
    case H::DISCARD_CARD_FROM_OPP_HAND:
    case H::DISCARD_CARD_FROM_DRAW_PILE:
    case H::DISCARD_CARD_FOR_TRAP:
    case H::DISCARD_CARD_FOR_TRAP_NEW:
    case H::PLAY_SCORING_CARD_FOR_TRAP:
    case H::SPECIAL_CARD_INTERFACE:
        return EIdKind::Card;
    case H::NONE:
    case H::CANCEL:
    case H::END_TURN:
    case H::SELECT_COUP_ACCEPT:
    case H::SELECT_COUP_REROLL:
    case H::SELECT_DEFCON_1:
    case H::SELECT_DEFCON_2:
    case H::SELECT_DEFCON_3:
    case H::SELECT_DEFCON_4:
    case H::SELECT_DEFCON_5:
    case H::SELECT_REGION:
    case H::SELECT_REGION_EUROPE:
    case H::SELECT_REGION_ASIA:
    case H::SELECT_REGION_MIDDLE_EAST:
    case H::SELECT_REGION_AFRICA:
    case H::SELECT_REGION_CENTRAL_AMERICA:
    case H::SELECT_REGION_SOUTH_AMERICA:
    case H::SKIP_ACTION_ROUND_FOR_TRAP:
    case H::TRAP_INTERFACE:
    case H::CHOOSE_EFFECT:
    case H::COPY_EFFECT:
    case H::USE_ABILITY:
    case H::SELECT_BIDFORSIDES:
    case H::SELECT_STATECRAFT_CARD:
    case H::YES:
    case H::NO:
        return EIdKind::Other;
    }
    return std::nullopt;
}

// Each option of the waiting decision names what its hint picks: a map country, or a card of
// the game by its instance id. The procedure that reads the answer indexes with that id; ids of
// the other hints are a procedure's own numbering, which only the re-run below can confirm.
Problem CheckOptions(const GameContext& ctx)
{
    const CardFlags inGame = GameCards(ctx);
    for (const Option& option : ctx.State().m_Pending.m_Options) {
        const int card = option.m_Id - k_CardInstanceOffset;
        bool sound = false;
        switch (IdKind(option.m_Hint).value_or(EIdKind::Other)) {
        case EIdKind::Country:
            sound = InRange(option.m_Id, k_FirstMapCountry, k_LastMapCountry)
                || (option.m_Hint == SelectionHint::OPERATIONS_INFLUENCE_COUNTRY && option.m_Id == k_ChineseCivilWarBox
                    && Scenarios::CivilWarOpen(ctx));
            break;
        case EIdKind::Card:
            sound = IsCard(ctx, card) && (inGame[card] || card == k_ChinaCard);
            break;
        case EIdKind::Other:
            sound = true;
            break; // a procedure's own numbering (abilities, effects)
        }
        if (!IdKind(option.m_Hint) || !sound)
            return Text("waiting decision: an option names nothing its hint picks, id", option.m_Id);
    }
    return std::nullopt;
}

// A state at rest either waits for a decision or is over; a game over runs nothing more.
Problem CheckFlow(const GameState& s)
{
    const Decision& d = s.m_Pending;
    const bool seatDecides = InRange(d.m_Seat, 0, 1) && d.m_Side == EPlayer::NONE;
    const bool sideDecides = d.m_Seat == -1 && IsSide(d.m_Side);
    if (s.m_GameOver)
        return FirstBroken(
            "game over",
            { { s.m_Tasks.empty() && !s.m_HasPending && d == Decision {}, "the game runs on after its end" },
              { SideOrNone(s.m_Winner), "winner out of range" },
              { InRange(static_cast<int>(s.m_GameOverType), 1, static_cast<int>(GameOverType::Forfeit)),
                "unknown end" } });
    return FirstBroken(
        "waiting decision",
        { { s.m_Winner == EPlayer::NONE && s.m_GameOverType == GameOverType::None, "a running game has a result" },
          { s.m_HasPending && !s.m_Tasks.empty(), "a running game waits for nothing" },
          { seatDecides || sideDecides, "nobody decides" },
          { d.m_Prompt != EPrompt::None, "no prompt" },
          { d.m_Card == 0 || InRange(d.m_Card, 1, k_CardCount - 1), "card out of range" },
          { !d.m_Options.empty() && d.m_Options.size() <= static_cast<size_t>(k_MaxOptions),
            "option count out of range" } });
}

// The top task, run again without its decision, posts the decision it offers. Where that run
// changes nothing else (the core procedures and most events re-post their list unchanged), the
// waiting decision must be exactly that one: its prompt and options are then the engine's own,
// never the blob's. A step that rolls or scores before it asks cannot be re-run like this; its
// decision has had the checks of its options only.
Problem CheckDecisionIsOffered(const GameState& state, const RulesDatabase& db)
{
    if (state.m_GameOver)
        return std::nullopt;
    GameState rest = state;
    rest.m_HasPending = false;
    rest.m_Pending = {};
    Engine engine(db);
    engine.SetEventsEnabled(false);
    engine.Resume(rest);
    GameState rerun = engine.State();
    const bool reposted = rerun.m_HasPending && !rerun.m_GameOver;
    const Decision offered = rerun.m_Pending;
    rerun.m_HasPending = false;
    rerun.m_Pending = {};
    if (reposted && rerun == rest && !(offered == state.m_Pending))
        return std::string("waiting decision: not the one its task offers");
    return std::nullopt;
}

}

std::optional<std::string> StateValidator::Validate(const GameState& state, const RulesDatabase& db)
{
    const GameContext ctx = GameContext::ForQueries(db, state);
    for (Problem problem : { CheckParameters(state), CheckTracks(ctx), CheckMap(ctx) })
        if (problem)
            return problem;
    // The card and task checks read the turn's hand size and periods, so they come after the tracks.
    for (const auto& check : { CheckPeriods, CheckCards, CheckRecords, CheckCrisis, CheckTasks })
        if (Problem problem = check(ctx))
            return problem;
    for (const auto& check : { CheckFlow(state), state.m_GameOver ? Problem() : CheckOptions(ctx) })
        if (check)
            return check;
    return CheckDecisionIsOffered(state, db);
}

}
