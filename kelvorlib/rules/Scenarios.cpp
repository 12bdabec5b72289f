/*
 * Builds a game's opening position and deck from its scenario's data row, and answers the rule
 * questions that depend on the scenario or the enabled card sets. Setup finds the row from the
 * scenario held in the game state, and the set-up and civil war methods read through it. Placing
 * the position writes to the game state, while the deck is only returned. The civil war is open by
 * the row and one game flag together, and CheckCivilWar sets that flag.
 */
#include "kelvorlib/rules/Scenarios.h"

#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/GameContext.h"
#include "kelvorlib/rules/TurnSequence.h"

#include "engine/records/EAdditionalCardFlags.h"

#include <algorithm>

namespace kelvorlib::rules {

using engine::records::EAdditionalCardFlags;
using kelvorlib::data::ECardSet;
using kelvorlib::data::EScenario;
using kelvorlib::data::k_ChineseCivilWarBox;
using kelvorlib::data::ScenarioSetup;

namespace {

// The cards whose past events let NATO in.
constexpr int k_WarsawPactFormed = 16;
constexpr int k_MarshallPlan = 23;

bool HasFlag(const GameContext& ctx, EAdditionalCardFlags flag)
{
    return (ctx.State().m_CardFlags & static_cast<uint32_t>(flag)) != 0;
}

bool Optional(const GameContext& ctx)
{
    return HasFlag(ctx, EAdditionalCardFlags::E_ADD_CARDS_OPTIONAL);
}

// A card of the starting deck is there only when its set is in the game and it has an event.
bool Playable(const GameContext& ctx, int card)
{
    // The null test comes first because the set is read through this pointer; a number without
    // card data stays out of the deck.
    const kelvorlib::data::CardData* data = ctx.Card(card);
    return data && Scenarios::SetInGame(ctx, data->Set) && CardEvents::HasEvent(ctx, card);
}

}

bool Scenarios::SetInGame(const GameContext& ctx, ECardSet set)
{
    switch (set) {
    case ECardSet::Standard:
        return true;
    case ECardSet::Optional:
        return Optional(ctx);
    case ECardSet::PromoPackOne:
        return HasFlag(ctx, EAdditionalCardFlags::E_ADD_CARDS_PROMO_PACK_ONE);
    case ECardSet::PromoPackTwo:
        return HasFlag(ctx, EAdditionalCardFlags::E_ADD_CARDS_PROMO_PACK_TWO);
    default:
        return false;
    }
}

const ScenarioSetup& Scenarios::Setup(const GameContext& ctx)
{
    if (const ScenarioSetup* setup = ctx.Db().Scenario(ctx.State().m_Scenario))
        return *setup;
    // Static because a reference is returned: a local row would be gone when the caller reads it.
    // It serves only when even the standard row is missing.
    static const ScenarioSetup s_Standard;
    const ScenarioSetup* standard = ctx.Db().Scenario(EScenario::STANDARD);
    return standard ? *standard : s_Standard;
}

// Expects a fresh state: m_Removed is appended to, so a second call would list each removed card
// twice.
void Scenarios::PlaceStartingPosition(GameContext& ctx)
{
    GameState& state = ctx.State();
    const ScenarioSetup& setup = Setup(ctx);
    state.m_Turn = setup.StartTurn;
    state.m_MidWarAdded = state.m_LateWarAdded = setup.PeriodSetsAdded;
    if (setup.VictoryPoints != 0)
        ctx.ChangeVP(setup.VictoryPoints, 0);
    if (setup.Defcon != state.m_Defcon)
        ctx.SetDefcon(setup.Defcon, EPlayer::NONE);
    if (setup.SpaceRaceUSSR != 0 || setup.SpaceRaceUS != 0) {
        state.m_Space = { setup.SpaceRaceUSSR, setup.SpaceRaceUS };
        ctx.EmitSpaceRace();
    }
    for (const kelvorlib::data::CountryInfluence& entry : setup.Influence) {
        ctx.AddInfluence(entry.Country, EPlayer::USSR, entry.USSR, 0);
        ctx.AddInfluence(entry.Country, EPlayer::US, entry.US, 0);
    }
    if (setup.ChinaCardHolder >= 0)
        ctx.SetChinaCard(SideAt(setup.ChinaCardHolder), setup.ChinaCardFaceUp);
    else
        ctx.SetChinaCard(EPlayer::NONE, false);

    // Cards out of the game count as played long ago: Warsaw Pact Formed or Marshall Plan
    // among them has already let NATO in.
    std::vector<int> removed = setup.RemovedCards;
    // The list is a copy of the row's, so adding the optional cards leaves the shared rules data
    // unchanged.
    if (Optional(ctx))
        removed.insert(removed.end(), setup.RemovedOptionalCards.begin(), setup.RemovedOptionalCards.end());
    for (int card : removed) {
        if (!ctx.Card(card))
            continue;
        state.m_Removed.push_back(static_cast<int16_t>(card));
        // The state keeps the card number while the event carries the instance id: card 16 is
        // stored as 16 and sent as 116.
        ctx.Emit(EGameEvent::CardLocation, { InstanceId(card), static_cast<int32_t>(ECardLocation::REMOVED), 0 });
        if (card == k_WarsawPactFormed || card == k_MarshallPlan)
            state.SetFlag(EGameFlag::NatoAllowed);
    }
    std::vector<kelvorlib::data::CardInPlayAtStart> inPlay = setup.InPlay;
    if (Optional(ctx))
        inPlay.insert(inPlay.end(), setup.InPlayOptional.begin(), setup.InPlayOptional.end());
    for (const kelvorlib::data::CardInPlayAtStart& entry : inPlay)
        if (ctx.Card(entry.Card))
            ctx.PutInPlay(entry.Card, ToPlayer(entry.Owner), false);
}

std::vector<int16_t> Scenarios::StartingDeck(const GameContext& ctx)
{
    const ScenarioSetup& setup = Setup(ctx);
    // A row without a deck list starts from the Early War set; its optional list and promo setting
    // are then not looked at.
    if (setup.Deck.empty())
        return TurnSequence::PeriodSet(ctx, kelvorlib::data::EPeriod::EarlyWar);
    std::vector<int> listed = setup.Deck;
    if (Optional(ctx))
        listed.insert(listed.end(), setup.DeckOptional.begin(), setup.DeckOptional.end());
    std::vector<int16_t> deck;
    for (int card : listed)
        if (Playable(ctx, card))
            deck.push_back(static_cast<int16_t>(card));
    // A scenario that starts late takes every card of an enabled promotional pack at once.
    if (setup.PromoPacksInDeck)
        for (const kelvorlib::data::CardData& card : ctx.Db().Cards)
            if (card.Exists() && card.InDeck
                && (card.Set == ECardSet::PromoPackOne || card.Set == ECardSet::PromoPackTwo)
                && Playable(ctx, card.Number))
                deck.push_back(static_cast<int16_t>(card.Number));
    // Nothing above drops duplicates, so a promo card that the row's lists also name would be in
    // the deck twice when the row adds the promo packs.
    return deck;
}

bool Scenarios::CivilWarOpen(const GameContext& ctx)
{
    return Setup(ctx).ChineseCivilWarBox && !ctx.State().HasFlag(EGameFlag::ChineseCivilWarWon);
}

bool Scenarios::TakesCivilWarInfluence(const GameContext& ctx, EPlayer side)
{
    return side == EPlayer::USSR && CivilWarOpen(ctx);
}

void Scenarios::CheckCivilWar(GameContext& ctx)
{
    GameState& state = ctx.State();
    // Control as on the map; the box lies off it, where the map's control query does not look.
    const int margin
        = state.Influence(k_ChineseCivilWarBox, EPlayer::USSR) - state.Influence(k_ChineseCivilWarBox, EPlayer::US);
    // The USSR needs a lead of at least the box's stability. If that were 3, 4 USSR against 1 US
    // gives a margin of 3 and wins, while 4 against 2 gives 2 and returns here.
    if (!CivilWarOpen(ctx) || margin < ctx.Country(k_ChineseCivilWarBox).Stability)
        return;
    // With the flag set first, CivilWarOpen already answers false during the calls below, and
    // later checks return early, so the win is granted once.
    state.SetFlag(EGameFlag::ChineseCivilWarWon);
    ctx.SetInfluence(k_ChineseCivilWarBox, EPlayer::USSR, 0, 0);
    ctx.SetInfluence(k_ChineseCivilWarBox, EPlayer::US, 0, 0);
    ctx.SetChinaCard(EPlayer::USSR, false);
}

int Scenarios::CivilWarWarModifier(const GameContext& ctx, EPlayer attacker, int country)
{
    return attacker == EPlayer::USSR && CivilWarOpen(ctx) && ctx.InRegion(country, ERegion::Asia) ? -1 : 0;
}

}
