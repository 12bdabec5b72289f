/*
 * Finds a card's event in a table built once, decides whether it may occur, and runs it as a
 * resumable task. StepEvent is called again after each decision until the event is done; influence
 * picks are a sub-task of the same kind that many events can share. The lasting-effect queries
 * keep nothing of their own: they read the cards in play and the flags from the game state at each
 * call.
 */
#include "kelvorlib/rules/CardEvents.h"

#include "kelvorlib/rules/GameContext.h"
#include "kelvorlib/rules/RulesIds.h"
#include "kelvorlib/rules/Scoring.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace kelvorlib::rules {

namespace {

using kelvorlib::data::k_FirstMapCountry;
using kelvorlib::data::k_LastMapCountry;

const CardEventTable& Table()
{
    // Built on first use, so a faulty registration throws from whichever query comes first.
    static const CardEventTable s_Table = CardEvents::BuildTable();
    return s_Table;
}

SelectionHint PickHint(EPickMode mode)
{
    switch (mode) {
    case EPickMode::Place:
        return SelectionHint::PLACE_INFLUENCE_COUNTRY;
    case EPickMode::RemoveOwn:
        return SelectionHint::REMOVE_OWN_INFLUENCE_COUNTRY;
    case EPickMode::MatchOpponent:
        return SelectionHint::MATCH_INFLUENCE_COUNTRY;
    // Both ways of removing the opponent's influence, by an amount or entirely, share this hint.
    default:
        return SelectionHint::REMOVE_OPPONENT_INFLUENCE_COUNTRY;
    }
}

// The flag that records a card's event for the rest of the game, for the cards whose event
// blocks or allows another card's event; 0 for the others.
uint32_t OccurrenceFlag(int card)
{
    // A card named by another's "blocked_by_card" or "requires_card" needs a case here. Without
    // one its occurrence is never seen: as a blocker it blocks nothing, and as a requirement it is
    // ignored.
    switch (card) {
    case k_CampDavidAccords:
        return static_cast<uint32_t>(EGameFlag::CampDavidAccords);
    case k_JohnPaulIIElectedPope:
        return static_cast<uint32_t>(EGameFlag::JohnPaulIIElectedPope);
    case k_TheIronLady:
        return static_cast<uint32_t>(EGameFlag::TheIronLady);
    case k_NorthSeaOil:
        return static_cast<uint32_t>(EGameFlag::NorthSeaOil);
    case k_TearDownThisWall:
        return static_cast<uint32_t>(EGameFlag::TearDownThisWall);
    case k_AnEvilEmpire:
        return static_cast<uint32_t>(EGameFlag::AnEvilEmpire);
    case k_AwacsSale:
        return static_cast<uint32_t>(EGameFlag::AwacsSale);
    default:
        return 0;
    }
}

bool Occurred(const GameContext& ctx, int card)
{
    const uint32_t flag = OccurrenceFlag(card);
    return flag != 0 && (ctx.State().m_Flags & flag) != 0;
}

// A card's event is blocked for good once its "blocked_by_card" has occurred, and waits for its
// "requires_card" to occur first.
bool BlockedForGood(const GameContext& ctx, const kelvorlib::data::CardData& data)
{
    const int blocker = data.Event.GetInt("blocked_by_card");
    if (blocker != 0 && Occurred(ctx, blocker))
        return true;
    // A required card without an occurrence flag must not hold the event back, since it could
    // never be seen to occur and the wait would not end.
    const int required = data.Event.GetInt("requires_card");
    return required != 0 && OccurrenceFlag(required) != 0 && !Occurred(ctx, required);
}

// Tells whether the country may be offered for the task's next pick. It judges the current
// influence and pick counts, so the answer can change after every pick.
bool CanPick(const GameContext& ctx, const Task& task, int country)
{
    const EPlayer opponent = Opponent(task.m_Side);
    // The limit counts picks, not influence: with a limit of 2 a country drops out after its
    // second pick, whatever amount each pick moved. A limit of 0 is no limit.
    if (!task.m_Countries.Has(country)
        || (task.PerCountryLimit() > 0 && ctx.State().m_PickCounts[country] >= task.PerCountryLimit()))
        return false;
    if ((task.PickFilter() & k_PickNotOpponentControlled) && ctx.Controls(opponent, country))
        return false;
    switch (task.PickMode()) {
    case EPickMode::Place:
        return true;
    case EPickMode::RemoveOwn:
        return ctx.State().Influence(country, task.m_Side) > 0;
    case EPickMode::MatchOpponent:
        // Strictly more, so that a match always raises the side's influence: 1 against 3
        // qualifies, 3 against 3 does not.
        return ctx.State().Influence(country, opponent) > ctx.State().Influence(country, task.m_Side);
    default:
        return ctx.State().Influence(country, opponent) > 0;
    }
}

}

void CardEventTable::Add(int card, CardEventEntry entry)
{
    // Card 0 stands for no card, so the valid numbers run from 1 to k_CardCount - 1. The table's
    // operator[] checks nothing, which leaves the range to its callers.
    if (card <= 0 || card >= k_CardCount || !entry.m_Step)
        throw std::logic_error("card event " + std::to_string(card) + " is not a card's event");
    if (m_Entries[card].m_Step)
        throw std::logic_error("card " + std::to_string(card) + " has two events");
    m_Entries[card] = entry;
}

CardEventTable CardEvents::BuildTable()
{
    // The order of the registrations does not matter: rows never overwrite each other, because a
    // duplicate throws.
    CardEventTable table;
    RegisterEarlyWar(table);
    RegisterMidWar(table);
    RegisterLateWar(table);
    RegisterPromos(table);
    RegisterScenarioCards(table);
    return table;
}

bool CardEvents::HasEvent(const GameContext& ctx, int card)
{
    // Scoring cards have no row in the table and must be answered before the lookup.
    if (ctx.IsScoringCard(card))
        return true;
    return card > 0 && card < k_CardCount && Table()[card].m_Step != nullptr;
}

bool CardEvents::CanOccur(const GameContext& ctx, int card, EPlayer owner)
{
    // The China Card has no event to trigger. The test for missing card data must come before the
    // data is dereferenced below.
    if (card == k_ChinaCard || !ctx.Card(card))
        return false;
    if (ctx.IsScoringCard(card))
        return true;
    const CardEventEntry& entry = Table()[card];
    // A card without a step has no event; one without a condition of its own can occur unless
    // another card blocks it or is still awaited.
    return entry.m_Step && !BlockedForGood(ctx, *ctx.Card(card)) && (!entry.m_CanOccur || entry.m_CanOccur(ctx, owner));
}

EPlayer CardEvents::EventOwner(const GameContext& ctx, int card, EPlayer player)
{
    const kelvorlib::data::CardData* data = ctx.Card(card);
    const EPlayer owner = data ? CardOwner(*data) : EPlayer::NONE;
    return owner == EPlayer::NONE ? player : owner;
}

Task CardEvents::MakeEvent(int card, EPlayer owner)
{
    Task task(ETask::Event, owner, card);
    // Marks an event that has not begun. StepEvent turns it into 0, the value a card's step
    // function expects on its first call.
    task.m_Step = -1;
    return task;
}

EStep CardEvents::StepEvent(GameContext& ctx, Task& task)
{
    // Entered once per event, however often the task is resumed, so the log gets a single begin
    // entry.
    if (task.m_Step == -1) {
        ctx.Log(ELogType::BeginCardEvent, 0, InstanceId(task.m_Card));
        task.m_Step = 0;
        // A scoring card is finished here within one call; going on would call the null step of
        // its empty row.
        if (ctx.IsScoringCard(task.m_Card)) {
            Scoring::PlayScoringCard(ctx, task.m_Card, task.m_Side);
            ctx.Log(ELogType::EndCardEvent);
            return EStep::Done;
        }
    }
    const EStep result = Table()[task.m_Card].m_Step(ctx, task);
    // A waiting event stays open in the log, so whatever it does across its decisions lies between
    // the begin and end entries.
    if (result == EStep::Done)
        ctx.Log(ELogType::EndCardEvent);
    return result;
}

Task CardEvents::MakeInfluencePicks(int card, EPlayer side, int picks, EPickMode mode, int perCountry, int filter,
                                    const CountrySet& candidates, int amount)
{
    Task task(ETask::EventInfluence, side, card);
    // The accessors give references into the task, so the progress of the picks travels with it
    // between calls.
    task.PicksLeft() = picks;
    task.SetPickChange(mode, amount);
    task.PerCountryLimit() = perCountry;
    task.PickFilter() = filter;
    task.m_Countries = candidates;
    return task;
}

// Each call applies the answer to the last question, if there is one, and then asks the next. It
// ends when the picks are used up, the player declines or no country qualifies.
EStep CardEvents::StepInfluencePicks(GameContext& ctx, Task& task)
{
    GameState& state = ctx.State();
    if (task.m_Step == 0) {
        // The counts live in the game state, not in the task, so those of the previous picks must
        // be cleared. Doing this only at step 0 keeps them through the later calls.
        state.m_PickCounts = {};
        task.m_Step = 1;
    }
    Option answer;
    if (task.TakeAnswer(answer)) {
        // NONE is the Done choice, offered when the picks are optional; it gives up all the picks
        // that remain.
        if (answer.m_Hint == SelectionHint::NONE)
            return EStep::Done;
        const int country = answer.m_Id;
        const EPlayer opponent = Opponent(task.m_Side);
        const int amount = task.PickAmount();
        switch (task.PickMode()) {
        case EPickMode::Place:
            ctx.AddInfluence(country, task.m_Side, amount, task.m_Card);
            break;
        case EPickMode::RemoveOpponent:
            ctx.RemoveInfluence(country, opponent, amount, task.m_Card);
            break;
        case EPickMode::RemoveOpponentAll:
            // Ignores the amount and clears the country in one pick.
            ctx.SetInfluence(country, opponent, 0, task.m_Card);
            break;
        case EPickMode::RemoveOwn:
            ctx.RemoveInfluence(country, task.m_Side, amount, task.m_Card);
            break;
        case EPickMode::MatchOpponent:
            // Sets the side level with the opponent, so the size of the change comes from the
            // board and not from the amount.
            ctx.SetInfluence(country, task.m_Side, ctx.State().Influence(country, opponent), task.m_Card);
            break;
        }
        // With 3 picks and a limit of 2, two picks in one country leave 1 pick and a count of 2,
        // so the last must go elsewhere.
        ++state.m_PickCounts[country];
        --task.PicksLeft();
    }
    // Also ends a task created with no picks, before it asks anything.
    if (task.PicksLeft() <= 0)
        return EStep::Done;
    const EPickMode mode = task.PickMode();
    const EPrompt prompt = mode == EPickMode::Place ? EPrompt::EventPlaceInfluence
        : mode == EPickMode::MatchOpponent          ? EPrompt::EventMatchInfluence
                                                    : EPrompt::EventRemoveInfluence;
    Decision decision(task.m_Side, prompt, task.m_Card);
    decision.m_Value = static_cast<int16_t>(task.PicksLeft());
    // The options are built anew for each question, since the pick just made may have changed
    // influence, control or a country's count.
    for (int country = k_FirstMapCountry; country <= k_LastMapCountry; ++country)
        if (CanPick(ctx, task, country))
            decision.m_Options.push_back({ PickHint(mode), static_cast<uint16_t>(country) });
    // Tested before the Done option is added; otherwise a player with no country to pick would be
    // asked a question whose only answer is Done.
    if (decision.m_Options.empty())
        return EStep::Done;
    if (task.PickFilter() & k_PickOptional)
        decision.m_Options.push_back({ SelectionHint::NONE, 0, false, EOptionText::Done });
    ctx.Ask(std::move(decision));
    return EStep::Wait;
}

EStep CardEvents::LastsUntilEndOfTurn(GameContext& ctx, Task& task)
{
    // The last argument sets how long the card stays: true until the end of the turn, false for
    // the game.
    ctx.PutInPlay(task.m_Card, task.m_Side, true);
    return EStep::Done;
}

EStep CardEvents::LastsForTheGame(GameContext& ctx, Task& task)
{
    ctx.PutInPlay(task.m_Card, task.m_Side, false);
    return EStep::Done;
}

int CardEvents::OpsModifier(const GameContext& ctx, EPlayer side)
{
    // The total is summed from the list of cards, so the number the rules use and the breakdown a
    // record shows cannot differ.
    return OpsModifierCards(ctx, side).Total();
}

ModifierCards CardEvents::OpsModifierCards(const GameContext& ctx, EPlayer side)
{
    const GameState& state = ctx.State();
    ModifierCards cards;
    // Each side has its own boosting card, and it counts for that side whoever is recorded as its
    // owner.
    const int boost = side == EPlayer::US ? k_Containment : side == EPlayer::USSR ? k_BrezhnevDoctrine : 0;
    if (const CardInPlay* entry = state.FindInPlay(boost))
        cards.Add(boost, entry->m_Owner, 1);
    // The purge counts only against its owner's opponent. With Containment in play and a USSR
    // purge, the US gets +1 and -1: two entries with a total of 0.
    if (const CardInPlay* purge = state.FindInPlay(k_RedScarePurge); purge && purge->m_Owner == Opponent(side))
        cards.Add(k_RedScarePurge, purge->m_Owner, -1);
    return cards;
}

int CardEvents::BonusMask(const GameContext& ctx, int card, EPlayer side)
{
    // The bits add up: the China Card played by the USSR under Vietnam Revolts gives 1 | 2 = 3.
    int mask = card == k_ChinaCard ? k_BonusAsia : 0;
    if (side == EPlayer::USSR && ctx.State().IsInPlay(k_VietnamRevolts))
        mask |= k_BonusSoutheastAsia;
    return mask;
}

bool CardEvents::TargetProtected(const GameContext& ctx, EPlayer side, int country)
{
    const GameState& state = ctx.State();
    // Japan's protection does not depend on who controls it, so it is settled before the NATO
    // conditions.
    if (side == EPlayer::USSR && country == k_Japan && state.IsInPlay(k_USJapanMutualDefensePact))
        return true;
    if (side != EPlayer::USSR || !state.IsInPlay(k_Nato) || !ctx.InRegion(country, ERegion::Europe)
        || !ctx.Controls(EPlayer::US, country))
        return false;
    // These cards lift only NATO's protection, each from one country; the rest of US-controlled
    // Europe stays protected.
    if (country == k_France && state.IsInPlay(k_DeGaulleLeadsFrance))
        return false;
    if (country == k_WestGermany && state.IsInPlay(k_WillyBrandt))
        return false;
    return true;
}

bool CardEvents::CoupForbidden(const GameContext& ctx, EPlayer side, int country)
{
    // Unlike NATO's protection, this holds whoever controls the country.
    return side == EPlayer::USSR && ctx.State().IsInPlay(k_TheReformer) && ctx.InRegion(country, ERegion::Europe);
}

int CardEvents::CoupDieModifier(const GameContext& ctx, EPlayer side, int country)
{
    return CoupDieModifierCards(ctx, side, country).Total();
}

int CardEvents::RealignDieModifier(const GameContext& ctx, EPlayer side)
{
    return RealignDieModifierCards(ctx, side).Total();
}

ModifierCards CardEvents::CoupDieModifierCards(const GameContext& ctx, EPlayer side, int country)
{
    ModifierCards cards;
    if (const CardInPlay* squads = ctx.State().FindInPlay(k_LatinAmericanDeathSquads);
        squads && (ctx.InRegion(country, ERegion::CentralAmerica) || ctx.InRegion(country, ERegion::SouthAmerica))) {
        const int amount = ctx.Card(k_LatinAmericanDeathSquads)->Event.GetInt("coup_die_modifier");
        // The modifier helps its owner's coups and hurts the other side's by the same amount: a
        // value of 1 gives the owner +1 and the opponent -1.
        cards.Add(k_LatinAmericanDeathSquads, squads->m_Owner, squads->m_Owner == side ? amount : -amount);
    }
    // Applies to both sides' coups in every region, with the sign as the card data gives it; the
    // owner is only recorded.
    if (const CardInPlay* salt = ctx.State().FindInPlay(k_SaltNegotiations))
        cards.Add(k_SaltNegotiations, salt->m_Owner, ctx.Card(k_SaltNegotiations)->Event.GetInt("coup_die_modifier"));
    return cards;
}

ModifierCards CardEvents::RealignDieModifierCards(const GameContext& ctx, EPlayer side)
{
    ModifierCards cards;
    // Tied to the US whoever owns the card, so the value is taken without turning its sign.
    if (const CardInPlay* scandal = ctx.State().FindInPlay(k_IranContraScandal); scandal && side == EPlayer::US)
        cards.Add(k_IranContraScandal, scandal->m_Owner,
                  ctx.Card(k_IranContraScandal)->Event.GetInt("us_realign_die_modifier"));
    return cards;
}

bool CardEvents::OperationsInfluenceForbidden(const GameContext& ctx, EPlayer side, int country)
{
    const GameState& state = ctx.State();
    // The card must still be in play: a region flag left set without it closes nothing.
    if (side != EPlayer::USSR || !state.IsInPlay(k_Chernobyl))
        return false;
    const std::pair<EGameFlag, ERegion> regions[] = { { EGameFlag::ChernobylEurope, ERegion::Europe },
                                                      { EGameFlag::ChernobylAsia, ERegion::Asia },
                                                      { EGameFlag::ChernobylMiddleEast, ERegion::MiddleEast },
                                                      { EGameFlag::ChernobylAfrica, ERegion::Africa },
                                                      { EGameFlag::ChernobylCentralAmerica, ERegion::CentralAmerica },
                                                      { EGameFlag::ChernobylSouthAmerica, ERegion::SouthAmerica } };
    // Every flag that is set closes its own region, and one match is enough.
    for (const auto& [flag, region] : regions)
        if (state.HasFlag(flag) && ctx.InRegion(country, region))
            return true;
    return false;
}

bool CardEvents::GrantsExtraRound(const GameContext& ctx, EPlayer side)
{
    const CardInPlay* oil = ctx.State().FindInPlay(k_NorthSeaOil);
    // The card in play decides, not the flag that records its event for the rest of the game.
    return oil && oil->m_Owner == side;
}

void CardEvents::OnCoupAttempt(GameContext& ctx, EPlayer side, int)
{
    // Under Cuban Missile Crisis the threatened side loses before its die is rolled.
    if (CoupLoses(ctx, side)) {
        ctx.EndGame(Opponent(side), GameOverType::CubanMissileCrisis);
        return;
    }
    if (side == EPlayer::US && ctx.State().IsInPlay(k_YuriAndSamantha))
        ctx.ChangeVP(-ctx.Card(k_YuriAndSamantha)->Event.GetInt("ussr_vp_per_us_coup"), k_YuriAndSamantha);
}

}
