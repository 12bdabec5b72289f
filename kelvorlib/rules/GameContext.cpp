/*
 * Carries out the changes that rule steps make to GameState and pairs them with events and log
 * entries. Cards sit in plain lists, and a move is often split between two calls: DrawCard or
 * TakeFromHand takes the card out, then DealToHand, ToDiscard or the like puts it down. m_Revealed
 * lies over those lists, so a shown card also stays where it is. Events need a sink, while the log
 * is written either way. RollDie, RandomBelow and RevealCards raise m_ChanceCount, which Engine
 * reads to make a provisional move final.
 */
#include "kelvorlib/rules/GameContext.h"

#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/RulesIds.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdlib>

namespace kelvorlib::rules {

namespace {

ECardLocation HandLocation(EPlayer side)
{
    return side == EPlayer::USSR ? ECardLocation::USSRHAND : ECardLocation::USHAND;
}

uint32_t RegionBit(ERegion region)
{
    return 1u << static_cast<uint32_t>(region);
}

// Takes out the first match and reports whether there was one, so callers can skip their events
// when the card was not in the pile.
bool EraseCard(std::vector<int16_t>& pile, int card)
{
    const auto found = std::find(pile.begin(), pile.end(), card);
    if (found == pile.end())
        return false;
    pile.erase(found);
    return true;
}

}

bool GameContext::AdjacentToSuperpower(int country, EPlayer side) const
{
    const int box = side == EPlayer::USSR ? kelvorlib::data::k_CountryUSSR : kelvorlib::data::k_CountryUSA;
    return Country(country).IsAdjacentTo(box);
}

// Only the region flags and whether the country is on the map decide the bits: they are worked
// out once for each flag value.
uint32_t GameContext::RegionBits(const kelvorlib::data::CountryData& country)
{
    constexpr int k_FlagValues = 256;
    // The table is filled on the first call and shared by all games afterwards. Its entries hold 8
    // bits, so the regions from Europe to SoutheastAsia must be numbered below 8.
    static const std::array<uint8_t, k_FlagValues> s_Bits = [] {
        std::array<uint8_t, k_FlagValues> bits {};
        kelvorlib::data::CountryData probe;
        // The probe gets a map country's id, so that the flags alone differ from entry to entry.
        probe.Id = kelvorlib::data::k_FirstMapCountry;
        for (int flags = 0; flags < k_FlagValues; ++flags) {
            probe.RegionFlags = flags;
            for (int region = static_cast<int>(ERegion::Europe); region <= static_cast<int>(ERegion::SoutheastAsia);
                 ++region)
                if (probe.InRegion(static_cast<ERegion>(region)))
                    bits[flags] |= static_cast<uint8_t>(RegionBit(static_cast<ERegion>(region)));
        }
        return bits;
    }();
    // Every region names a flag value below 256: other values lie in none.
    if (!country.IsMapCountry() || country.RegionFlags < 0 || country.RegionFlags >= k_FlagValues)
        return 0;
    return s_Bits[country.RegionFlags];
}

uint32_t GameContext::LookUpClosedRegions() const
{
    // Remembers the level along with the mask, so a reader can tell when the mask is out of date.
    // Both members are a cache, which is why a const method may write them.
    m_ClosedAtDefcon = m_State.m_Defcon;
    // Without a rule for the current level the mask stays 0 and no region is closed.
    m_Closed = 0;
    for (const kelvorlib::data::DefconRule& rule : m_Db.DefconRules)
        if (rule.Defcon == m_State.m_Defcon) {
            for (ERegion region : rule.ClosedRegions)
                m_Closed |= RegionBit(region);
            break;
        }
    return m_Closed;
}

bool GameContext::DefconClosesRegion(ERegion region) const
{
    return (ClosedRegions() & RegionBit(region)) != 0;
}

bool GameContext::IsScoringCard(int card) const
{
    const kelvorlib::data::CardData* data = Card(card);
    return data && data->Kind == kelvorlib::data::ECardKind::Scoring;
}

// The modifier cannot push a card outside 1 to 4: a 4 with +1 stays 4 and a 1 with -1 stays 1. A
// card without operations gives 0 before the modifier is looked at, so a bonus does not make it
// playable for operations.
int GameContext::OpsValue(int card, EPlayer side) const
{
    const kelvorlib::data::CardData* data = Card(card);
    if (!data || data->Operations <= 0)
        return 0;
    return std::clamp(data->Operations + CardEvents::OpsModifier(*this, side), 1, 4);
}

int GameContext::HandSize() const
{
    const kelvorlib::data::TurnPeriod* period = m_Db.Turn(m_State.m_Turn);
    // 8 cards, and 6 rounds in RoundsThisTurn, stand in when the database has no period for the
    // turn.
    return period ? period->HandSize : 8;
}

int GameContext::RoundsThisTurn() const
{
    const kelvorlib::data::TurnPeriod* period = m_Db.Turn(m_State.m_Turn);
    return period ? period->ActionRounds : 6;
}

void GameContext::Emit(EGameEvent type, std::initializer_list<int32_t> fields)
{
    if (!m_Events)
        return;
    // The loop below copies without a bound of its own, so callers must keep to k_MaxFields.
    assert(fields.size() <= GameEvent::k_MaxFields);
    // Built in its place: a game emits about a thousand events, and a copy of each was a large
    // share of the engine's time.
    GameEvent& event = m_Events->emplace_back();
    event.m_Type = type;
    int32_t* field = event.m_Fields.data();
    for (int32_t value : fields)
        *field++ = value;
    event.m_FieldCount = static_cast<uint8_t>(fields.size());
}

void GameContext::Achieve(EAchievement achievement, EPlayer side, int amount)
{
    // With no sink Emit adds nothing, and back() below would then not be this achievement; hence
    // the test here as well.
    if (!m_Events || !IsSide(side))
        return;
    Emit(EGameEvent::Achievement, { static_cast<int32_t>(achievement), amount });
    m_Events->back().m_Recipient = side;
}

void GameContext::Log(ELogType type, int32_t source, int32_t target, uint32_t data)
{
    m_State.m_Log.Add(type, source, target, data);
}

void GameContext::AddInfluence(int country, EPlayer side, int amount, int card)
{
    // Amounts of 0 or less do nothing, so ChangeOneCountry can pass each of its entry's values
    // without checking it first.
    if (amount > 0)
        SetInfluence(country, side, m_State.Influence(country, side) + amount, card);
}

void GameContext::RemoveInfluence(int country, EPlayer side, int amount, int card)
{
    // Stops at zero: taking 3 from a country that holds 2 leaves 0, and SetInfluence then reports
    // a loss of 2.
    if (amount > 0)
        SetInfluence(country, side, std::max(0, m_State.Influence(country, side) - amount), card);
}

// AddInfluence and RemoveInfluence both end here, which keeps the stored value, the events and the
// log in step. Negative values become 0, and a value equal to the present one reports nothing.
void GameContext::SetInfluence(int country, EPlayer side, int value, int card)
{
    const int before = m_State.Influence(country, side);
    value = std::max(0, value);
    if (value == before)
        return;
    m_State.m_Influence[country][Index(side)] = static_cast<int16_t>(value);
    const int amount = std::abs(value - before);
    const bool removed = value < before;
    Emit(removed ? EGameEvent::OutputEventAnimationRemoveInfluence : EGameEvent::OutputEventAnimationAddInfluence,
         { PlayerId(side), InstanceId(card), country, amount, 0 });
    const int ussr = m_State.Influence(country, EPlayer::USSR);
    const int us = m_State.Influence(country, EPlayer::US);
    Emit(EGameEvent::CountryInfluence, { country, ussr, us });
    // Packs the entry into one word: bits 0 to 6 the amount, bit 7 set for a removal, bits 8 to 15
    // the US total and bits 16 to 23 the USSR total. Removing 2 so that 1 US and 3 USSR remain
    // gives 0x30182. The caps keep a large number from spilling into the next field.
    const uint32_t data = (static_cast<uint32_t>(std::min(amount, 127)) & 0x7F) | (removed ? 0x80u : 0u)
        | (static_cast<uint32_t>(std::min(us, 255)) << 8) | (static_cast<uint32_t>(std::min(ussr, 255)) << 16);
    Log(ELogType::InfluenceChange, country, Index(side), data);
}

void GameContext::ChangeVP(int delta, int card)
{
    // Once the game is over the track stands still, so later scoring in the same step cannot alter
    // the final score.
    if (delta == 0 || m_State.m_GameOver)
        return;
    const int before = m_State.m_VP;
    m_State.m_VP += delta;
    Emit(EGameEvent::OutputEventAnimationVictoryPoints, { InstanceId(card), delta, 0 });
    Emit(EGameEvent::VPTrack, { m_State.m_VP });
    Log(ELogType::VPTrack, m_State.m_VP, before);
    CheckVictoryPoints();
}

void GameContext::CheckVictoryPoints()
{
    // The track is a single number that rises for the US and falls for the USSR, which is why
    // event_steps::Gain negates USSR points.
    if (m_State.m_VP >= k_MaxVP)
        EndGame(EPlayer::US, GameOverType::VictoryPoints);
    else if (m_State.m_VP <= k_MinVP)
        EndGame(EPlayer::USSR, GameOverType::VictoryPoints);
}

void GameContext::ChangeDefcon(int delta, EPlayer loserAtOne)
{
    SetDefcon(m_State.m_Defcon + delta, loserAtOne);
}

void GameContext::SetDefcon(int level, EPlayer loserAtOne)
{
    // The level is limited before it is compared, so a drop that the floor forbids, or a rise from
    // 5, ends as no change and reports nothing.
    level = std::clamp(level, CardEvents::DefconFloor(*this), 5);
    if (level == m_State.m_Defcon || m_State.m_GameOver)
        return;
    const int before = m_State.m_Defcon;
    m_State.m_Defcon = level;
    Emit(EGameEvent::DefconLevel, { 0, level });
    Log(ELogType::DefconLevel, level, before);
    // The flag marks a fall to 2, not a rise to it.
    if (level == 2 && level < before)
        m_State.SetFlag(EGameFlag::DefconTwoThisRound);
    // The caller names the side to blame for reaching 1, and its opponent wins. The new level has
    // been reported by then, so it comes before GameOver in the stream.
    if (level == 1)
        EndGame(Opponent(loserAtOne), GameOverType::DEFCON);
}

void GameContext::AddMilOps(EPlayer side, int amount)
{
    SetMilOps(side, m_State.m_MilOps[Index(side)] + amount);
}

void GameContext::SetMilOps(EPlayer side, int value)
{
    if (m_State.m_MilOps[Index(side)] == value)
        return;
    m_State.m_MilOps[Index(side)] = value;
    // The event carries both sides' values, while the log entry names just the side that changed.
    Emit(EGameEvent::MilitaryOps, { m_State.m_MilOps[0], m_State.m_MilOps[1] });
    Log(ELogType::MilitaryOps, Index(side), value);
}

void GameContext::SetPhasing(EPlayer side)
{
    if (m_State.m_Phasing == side)
        return;
    m_State.m_Phasing = side;
    // A change to no side is stored without an event.
    if (IsSide(side))
        Emit(EGameEvent::PhasingPlayer, { SideNumber(side) });
}

void GameContext::EmitSpaceRace()
{
    Emit(EGameEvent::SpaceRaceTrack, { m_State.m_Space[0], m_State.m_Space[1] });
}

void GameContext::EmitCardLocation(int card, ECardLocation location)
{
    Emit(EGameEvent::CardLocation, { InstanceId(card), static_cast<int32_t>(location), 0 });
}

void GameContext::EmitFlight(int card, ELocator from, int fromId, ELocator to, int toId)
{
    Emit(EGameEvent::OutputEventAnimationCard,
         { InstanceId(card), static_cast<int32_t>(from), fromId, static_cast<int32_t>(to), toId, 0 });
}

int GameContext::LocatorId(EPlayer side) const
{
    const int player = PlayerId(side);
    // Locator ids are seats counted from 1, with 0 for no seat. With seat players 7 and 9, the
    // side played by 9 gets 2.
    for (std::size_t seat = 0; seat < m_State.m_SeatPlayerId.size(); ++seat)
        if (player >= 0 && m_State.m_SeatPlayerId[seat] == player)
            return static_cast<int>(seat) + 1;
    return 0;
}

void GameContext::DealToHand(EPlayer side, int card)
{
    // The card must already be out of the deck, as DrawCard leaves it; nothing is removed here.
    m_State.m_Hand[Index(side)].push_back(static_cast<int16_t>(card));
    EmitFlight(card, ELocator::DrawPile, 0, ELocator::Hand, LocatorId(side));
    EmitCardLocation(card, HandLocation(side));
    KeepHandShown(side, card);
}

void GameContext::KeepHandShown(EPlayer side, int card)
{
    // While this card is in play the US hand lies open, so a card that joins the hand is also
    // added to the revealed list. It stays in the hand list too.
    if (side != EPlayer::US || !m_State.IsInPlay(k_AldrichAmesRemix))
        return;
    m_State.m_Revealed.push_back(static_cast<int16_t>(card));
    Emit(EGameEvent::PushRevealCard, { InstanceId(card), PlayerId(side) });
    EmitFlight(card, ELocator::Hand, LocatorId(side), ELocator::Revealed, 0);
}

int GameContext::DrawCard()
{
    if (m_State.m_Deck.empty()) {
        // 0 means there is no card left in either pile, and callers must check for it before
        // dealing.
        if (m_State.m_Discard.empty())
            return 0;
        for (int16_t card : m_State.m_Discard) {
            m_State.m_Deck.push_back(card);
            EmitCardLocation(card, ECardLocation::DECK);
        }
        m_State.m_Discard.clear();
        ShuffleDeck();
        Emit(EGameEvent::Reshuffle, { 0 });
        Log(ELogType::Reshuffle);
    }
    // The back of the list is the top of the deck, which ShuffleDeck relies on when it places
    // scripted cards.
    const int card = m_State.m_Deck.back();
    m_State.m_Deck.pop_back();
    return card;
}

void GameContext::ShuffleDeck()
{
    std::vector<int16_t>& deck = m_State.m_Deck;
    // Each place from the last down is swapped with a random place at or below it. The generator
    // is used even when a scripted order follows.
    for (size_t i = deck.size(); i > 1; --i)
        std::swap(deck[i - 1], deck[m_State.m_Random.Below(static_cast<uint32_t>(i))]);
    // A scripted draw order puts its cards on top, first card on the very top.
    std::vector<int16_t>& order = m_State.m_Script.m_DrawOrder;
    // Walked backwards because the last card pushed is drawn first: for an order of 5, 9 the 9
    // goes on and then the 5, so 5 comes out first. Scripted cards that are not in the deck are
    // skipped.
    for (auto card = order.rbegin(); card != order.rend(); ++card) {
        if (EraseCard(deck, *card))
            deck.push_back(*card);
    }
    // The order serves one shuffle; a later reshuffle is random throughout.
    order.clear();
}

// Gives the place the card had, which ReturnToHand can use to put it back, or -1 if it was not in
// the hand. The caller must then put the card somewhere, as it is in no hand now.
int GameContext::TakeFromHand(EPlayer side, int card)
{
    std::vector<int16_t>& hand = m_State.m_Hand[Index(side)];
    const auto found = std::find(hand.begin(), hand.end(), card);
    if (found == hand.end())
        return -1;
    const int position = static_cast<int>(found - hand.begin());
    hand.erase(found);
    // A shown hand card that leaves the hand leaves the revealed tray.
    if (std::erase(m_State.m_Revealed, static_cast<int16_t>(card)) > 0)
        Emit(EGameEvent::PopRevealCard, { InstanceId(card) });
    return position;
}

void GameContext::ReturnToHand(EPlayer side, int card, int position)
{
    // The China Card is held apart from the hand and keeps its holder: it only flies back.
    if (card == k_ChinaCard) {
        EmitFlight(card, ELocator::Resolving, 0, ELocator::Hand, LocatorId(side));
        return;
    }
    std::vector<int16_t>& hand = m_State.m_Hand[Index(side)];
    // A position of -1 becomes the front, and one past the end becomes the end, since the hand may
    // have changed size meanwhile.
    position = std::clamp(position, 0, static_cast<int>(hand.size()));
    hand.insert(hand.begin() + position, static_cast<int16_t>(card));
    EmitFlight(card, ELocator::Resolving, 0, ELocator::Hand, LocatorId(side));
    EmitCardLocation(card, HandLocation(side));
}

void GameContext::PushResolving(int card, EPlayer from)
{
    // The card is not taken out of the hand here; that is TakeFromHand's work.
    m_State.m_Resolving.push_back(static_cast<int16_t>(card));
    EmitFlight(card, ELocator::Hand, LocatorId(from), ELocator::Resolving, 0);
    Emit(EGameEvent::PushResolveCard, { InstanceId(card) });
}

void GameContext::PopResolving(int card)
{
    // Does nothing for a card that is not resolving, so the calls that put cards down can use it
    // freely. DiscardFromHand, for one, sends cards to ToDiscard straight from the hand.
    if (EraseCard(m_State.m_Resolving, card))
        Emit(EGameEvent::PopResolveCard, { InstanceId(card) });
}

void GameContext::ToDiscard(int card)
{
    // Missile Envy's duty ends once the card is played or lost from the hand.
    if (card == k_MissileEnvy)
        m_State.m_Flags &= ~(static_cast<uint32_t>(EGameFlag::MissileEnvyDutyUSSR)
                             | static_cast<uint32_t>(EGameFlag::MissileEnvyDutyUS));
    PopResolving(card);
    m_State.m_Discard.push_back(static_cast<int16_t>(card));
    EmitFlight(card, ELocator::Resolving, 0, ELocator::Discard, 0);
    EmitCardLocation(card, ECardLocation::DISCARDED);
}

void GameContext::ToRemoved(int card)
{
    PopResolving(card);
    m_State.m_Removed.push_back(static_cast<int16_t>(card));
    EmitFlight(card, ELocator::Resolving, 0, ELocator::Removed, 0);
    EmitCardLocation(card, ECardLocation::REMOVED);
}

void GameContext::PutInPlay(int card, EPlayer owner, bool untilEndOfTurn)
{
    // A card is listed in play at most once through this call; a repeat keeps the first owner and
    // duration.
    if (m_State.IsInPlay(card))
        return;
    PopResolving(card);
    m_State.m_InPlay.push_back({ static_cast<int16_t>(card), owner, untilEndOfTurn });
    EmitFlight(card, ELocator::Resolving, 0, ELocator::CardInPlay, InstanceId(card));
    EmitCardLocation(card, ECardLocation::INPLAY);
    // The last field is 1 when a card enters play and 0 when it leaves, as in EndInPlay.
    Emit(EGameEvent::CardInPlayStatus,
         { InstanceId(card), InstanceId(card), PlayerId(owner), untilEndOfTurn ? 0 : 1, 1 });
    Log(ELogType::CardInPlayStatus, InstanceId(card), 0, 1);
}

void GameContext::EndInPlay(int card)
{
    const CardInPlay* entry = m_State.FindInPlay(card);
    if (!entry)
        return;
    // Owner and duration are copied now because entry points into the list that the next step
    // erases from.
    const EPlayer owner = entry->m_Owner;
    const bool untilEndOfTurn = entry->m_UntilEndOfTurn;
    std::erase_if(m_State.m_InPlay, [card](const CardInPlay& e) { return e.m_Card == card; });
    // The open hand ends with the card that opened it, so the whole revealed list is cleared.
    if (card == k_AldrichAmesRemix)
        EndReveal();
    Emit(EGameEvent::CardInPlayStatus,
         { InstanceId(card), InstanceId(card), PlayerId(owner), untilEndOfTurn ? 0 : 1, 0 });
    Log(ELogType::CardInPlayStatus, InstanceId(card), 0, 0);
    const kelvorlib::data::CardData* data = Card(card);
    // Its event has taken place by now, so the card's own rule alone chooses between the removed
    // pile and the discard pile.
    if (data && data->RemovedAfterEvent)
        ToRemoved(card);
    else
        ToDiscard(card);
}

void GameContext::DisposeCard(int card, EPlayer player, bool eventOccurred)
{
    if (card == k_ChinaCard) {
        PopResolving(card);
        // The China Card is passed to the other side face down and goes to no pile.
        SetChinaCard(Opponent(player), false, ELocator::Resolving);
        return;
    }
    // A card that stays in play, or that its own event moved elsewhere (Missile Envy), stays there.
    if (m_State.IsInPlay(card)
        || std::find(m_State.m_Resolving.begin(), m_State.m_Resolving.end(), card) == m_State.m_Resolving.end())
        return;
    const kelvorlib::data::CardData* data = Card(card);
    // A card meant to be removed still goes to the discard pile if its event did not happen, and
    // so can be drawn again.
    if (eventOccurred && data && data->RemovedAfterEvent)
        ToRemoved(card);
    else
        ToDiscard(card);
}

void GameContext::SetChinaCard(EPlayer holder, bool faceUp, ELocator from)
{
    // The old holder is read before it is overwritten, as the flight below may start from that
    // side's hand.
    const EPlayer previous = m_State.m_ChinaHolder;
    m_State.m_ChinaHolder = holder;
    m_State.m_ChinaFaceUp = faceUp;
    // Turning the card over for the same holder, or giving it out when no side held it, shows no
    // flight.
    if (IsSide(holder) && IsSide(previous) && holder != previous)
        EmitFlight(k_ChinaCard, from, from == ELocator::Hand ? LocatorId(previous) : 0, ELocator::Hand,
                   LocatorId(holder));
    Emit(EGameEvent::ChinaCard, { InstanceId(k_ChinaCard), SideNumber(holder), faceUp ? 1 : 0 });
}

void GameContext::DiscardToHand(EPlayer side, int card)
{
    // A card that is not in the discard pile is left alone, so it cannot be duplicated into the
    // hand.
    if (!EraseCard(m_State.m_Discard, card))
        return;
    m_State.m_Hand[Index(side)].push_back(static_cast<int16_t>(card));
    EmitFlight(card, ELocator::Discard, 0, ELocator::Hand, LocatorId(side));
    EmitCardLocation(card, HandLocation(side));
    KeepHandShown(side, card);
}

void GameContext::RevealCards(const std::vector<int16_t>& cards, EPlayer owner, EPlayer viewer)
{
    // Hidden cards come to light: a move that shows them cannot be taken back.
    ++m_State.m_ChanceCount;
    m_State.m_RevealPlayer = viewer;
    for (int16_t card : cards) {
        // Looked up for the flight alone; the card is not moved out of its pile.
        const auto [from, fromId] = RestingPlace(card);
        m_State.m_Revealed.push_back(card);
        Emit(EGameEvent::PushRevealCard, { InstanceId(card), PlayerId(owner) });
        EmitFlight(card, from, fromId, ELocator::Revealed, 0);
        Log(ELogType::RevealCard, PlayerId(owner), InstanceId(card));
    }
    // An empty hand still leaves a log entry, with 0 in place of a card.
    if (cards.empty())
        Log(ELogType::RevealCard, PlayerId(owner), 0);
    Emit(EGameEvent::SetRevealCardPlayer, { PlayerId(viewer) });
    Emit(EGameEvent::PauseForRevealedCards, { PlayerId(viewer) });
}

void GameContext::Unreveal(int card)
{
    if (std::erase(m_State.m_Revealed, static_cast<int16_t>(card)) == 0)
        return;
    Emit(EGameEvent::PopRevealCard, { InstanceId(card) });
    // The place is looked up again now, since the card may have changed piles while it was shown.
    const auto [to, toId] = RestingPlace(card);
    EmitFlight(card, ELocator::Revealed, 0, to, toId);
}

void GameContext::EndReveal()
{
    // Unreveal erases from this same list, so the loop takes the front each time instead of
    // iterating.
    while (!m_State.m_Revealed.empty())
        Unreveal(m_State.m_Revealed.front());
    m_State.m_RevealPlayer = EPlayer::NONE;
}

std::pair<ELocator, int> GameContext::RestingPlace(int card) const
{
    const auto holds
        = [card](const std::vector<int16_t>& pile) { return std::find(pile.begin(), pile.end(), card) != pile.end(); };
    for (EPlayer side : { EPlayer::USSR, EPlayer::US })
        if (holds(m_State.m_Hand[Index(side)]))
            return { ELocator::Hand, LocatorId(side) };
    if (holds(m_State.m_Discard))
        return { ELocator::Discard, 0 };
    if (holds(m_State.m_Removed))
        return { ELocator::Removed, 0 };
    // A card found in neither hand, discard nor removed pile is taken to come from the draw pile.
    return { ELocator::DrawPile, 0 };
}

void GameContext::RecordPlayedCard(EPlayer side, int card)
{
    // Turns outside the table are recorded in its first or last row.
    const int turn = std::clamp(m_State.m_Turn, 0, static_cast<int>(m_State.m_PlayedCards.size()) - 1);
    TurnPlayedCards& played = m_State.m_PlayedCards[turn];
    uint8_t& count = played.m_Count[Index(side)];
    // Once a side's row is full, further cards are left out rather than overwriting earlier ones.
    // The row holds instance ids, not card numbers.
    if (count < TurnPlayedCards::k_MaxCards)
        played.m_Cards[Index(side)][count++] = static_cast<int16_t>(InstanceId(card));
}

int GameContext::RollDie()
{
    // Scripted dice count as chance too, so a provisional move becomes final in the tutorial just
    // as elsewhere.
    ++m_State.m_ChanceCount;
    ChanceScript& script = m_State.m_Script;
    // Scripted values are held to 1 to 6, so a 0 rolls as 1. When the script runs out, the
    // generator takes over, not having advanced for the scripted rolls.
    if (script.m_NextDie < script.m_Dice.size())
        return std::clamp<int>(script.m_Dice[script.m_NextDie++], 1, 6);
    return m_State.m_Random.Die();
}

int GameContext::RandomBelow(int count)
{
    ++m_State.m_ChanceCount;
    // The count must be above zero: a negative one would turn into a huge unsigned number.
    return static_cast<int>(m_State.m_Random.Below(static_cast<uint32_t>(count)));
}

void GameContext::Ask(Decision decision)
{
    assert(decision.m_Options.size() <= static_cast<size_t>(k_MaxOptions));
    // Select accepts only positions inside the list, so an empty one could not be answered and the
    // game would stop there.
    assert(!decision.m_Options.empty());
    OptionStorage::GiveBack(std::move(m_State.m_Pending.m_Options));
    m_State.m_Pending = std::move(decision);
    // This flag is what ends the loop in Engine::Run after the asking step returns.
    m_State.m_HasPending = true;
}

void GameContext::EndGame(EPlayer winner, GameOverType type)
{
    // The first result stands: if DEFCON has ended the game, a victory point check later in the
    // same step cannot name another winner.
    if (m_State.m_GameOver)
        return;
    m_State.m_GameOver = true;
    m_State.m_Winner = winner;
    m_State.m_GameOverType = type;
    // An open question is dropped together with its options. The task stack is left as it is,
    // because the running step is still on it; Run and Forfeit clear it afterwards.
    m_State.m_HasPending = false;
    OptionStorage::GiveBack(std::move(m_State.m_Pending.m_Options));
    m_State.m_Pending = {};
    Emit(EGameEvent::GameOver, { PlayerId(winner), static_cast<int32_t>(type) });
}

}
