/*
 * Keeps the controller's picture of a running game in step with the engine library and moves the
 * matching country widgets, cards and in-play icons. State arrives either one change at a time
 * through the setters or in bulk through Rebuild, which queries the library record by record and
 * feeds the same setters. Card state lives in an array of locations and one ordered list per
 * location, which SetCardLocation changes together, while the resolving cards form a separate list
 * on top. CreateMap has to run before cards can be filed, because a card without an object is
 * ignored. The sides must be known before any hand is placed, since the local side decides which
 * hand goes to the tray.
 */
#include "game/GameWorld.h"

#include "board/Country.h"
#include "engine/KelvorLib.h"
#include "engine/records/GameData.h"
#include "engine/records/GameEvent.h"
#include "engine/records/InstanceType.h"
#include "game/GameOptions.h"
#include "game/IActionBannerManager.h"
#include "game/IAnimationControl.h"
#include "game/IKelvorCardManager.h"
#include "game/KelvorDrovik.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace game {

namespace {

using engine::KelvorLib;
using engine::records::InstanceType;
using platform::scene::SceneObject;

// Capacity, in entries, of the id lists and of the cards-in-play query. Longer answers are cut to
// it by the clamps below.
constexpr std::size_t k_CardListSize = 147;

// Fetches one library record by type and id and decodes it from a raw byte buffer. The record type
// must match the instance type passed, as nothing here checks it.
template <typename Record>
Record QueryInstance(InstanceType type, int32_t id)
{
    // Zeroed first, so bytes the library leaves unwritten decode as zeros and not as stack
    // garbage. RebuildCountries relies on this to skip an unanswered country.
    std::array<std::byte, GameWorld::k_maxDataSize> buffer {};
    KelvorLib::GetInstanceData(static_cast<int32_t>(type), id, buffer.data(), static_cast<int32_t>(buffer.size()));
    return Record::Read(buffer);
}

// The ids the library lists, never more than the array holds whatever count it answers.
template <std::size_t N>
std::vector<int32_t> QueryList(int32_t playerID, InstanceType type)
{
    std::array<int32_t, N> ids {};
    const int32_t count = KelvorLib::GetInstanceList(playerID, static_cast<int32_t>(type), ids.data(),
                                                     static_cast<int32_t>(ids.size()));
    // A negative count becomes an empty list and a count above N becomes N: with N = 147, an
    // answer of 200 yields 147 ids and -1 yields none.
    const auto used = static_cast<std::size_t>(std::clamp<int32_t>(count, 0, static_cast<int32_t>(N)));
    return { ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(used) };
}

// Removes one occurrence only, so a value listed twice stays listed once; a missing value changes
// nothing. SetCardLocation depends on exactly this.
void EraseFirst(std::vector<int32_t>& list, int32_t value)
{
    if (const auto found = std::find(list.begin(), list.end(), value); found != list.end())
        list.erase(found);
}

// Gives null when the world, the object or its component is missing, and the callers store or test
// that null.
IHUD_PlayerDisplay* FindPlayerDisplay(const platform::scene::World* world, const char* path)
{
    SceneObject* object = world != nullptr ? world->Find(path) : nullptr;
    return object != nullptr ? object->GetComponent<IHUD_PlayerDisplay>() : nullptr;
}

}

// Static, so it outlives a single GameWorld and is shared by all of them. It holds this default
// until RebuildPlayers sets it from the viewing player.
GameWorld::EPlayer GameWorld::m_LocalPlayerSuperpower { GameWorld::EPlayer::USSR };

// Only looks up the two displays and loads definitions and parameters; the widgets and cards come
// later, from CreateMap, which reads the scenario stored here.
GameWorld::GameWorld(KelvorDrovik& kd) : m_KD(kd)
{
    const platform::scene::World* world = m_KD.GetWorld();
    m_PlayerHUDs[0] = FindPlayerDisplay(world, "/uGui_HUD/HUD_Upper/Player_L");
    m_PlayerHUDs[1] = FindPlayerDisplay(world, "/uGui_HUD/HUD_Upper/Player_R");
    for (std::size_t slot = 0; slot < m_PlayerHUDs.size(); ++slot)
        if (IHUD_PlayerDisplay* display = m_PlayerHUDs[slot].Get()) {
            // Slot 0, the left display, is the US one, the reverse of m_PlayerID, where index 0 is
            // the USSR. Don't index one array with the other's order.
            display->m_bInitialized = false;
            display->m_bIsUSA = slot == 0;
        }
    // The array's own initial value is 0, which is a real location and not NONE. Without this fill
    // the first SetCardLocation would take each card as already filed there.
    m_CardLocation.fill(ECardLocation::NONE);
    board::Country::CreateDefinitions();
    m_GameParameters = KelvorLib::ReadGameParameters();
}

// Looked up on each call instead of being cached, so callers must handle null whenever the
// controller has no object or the object lacks the component.
IKelvorCardManager* GameWorld::GetCardManager() const
{
    const SceneObject* object = m_KD.GetObject();
    return object != nullptr ? object->GetComponent<IKelvorCardManager>() : nullptr;
}

IAnimationControl* GameWorld::GetAnimationControl() const
{
    return m_KD.GetAnimationControl();
}

// Fills the two registries that the other methods look things up in. Entries whose index is below
// the first country or card stay empty.
void GameWorld::CreateMap()
{
    if (const platform::scene::World* world = m_KD.GetWorld())
        for (int32_t id = k_FirstMapCountry; id <= k_LastCountry; ++id)
            m_CountryObject[static_cast<std::size_t>(id)] = board::Country::Create(*world, id);
    // The Chinese Civil War space is created with the others but shown only in the scenario that
    // uses it. It stays registered, so GetCountry still finds it while hidden.
    if (SceneObject* civilWar = m_CountryObject[k_ChineseCivilWar].Get();
        civilWar != nullptr && m_GameParameters.scenario != engine::records::EScenario::CCW)
        civilWar->SetActive(false);
    // Card numbers and library instance ids differ by a fixed offset: number n is instance n +
    // k_CardInstanceOffset. Code that receives ids from the library subtracts it again.
    if (IKelvorCardManager* cards = GetCardManager())
        for (int32_t n = 1; n <= k_LastCard; ++n)
            m_CardObject[static_cast<std::size_t>(n)] = cards->GetCardFromInstanceID(n + k_CardInstanceOffset, true);
}

// Empties the card state and parks each card in limbo. Cards in play are left alone here;
// RefreshCardsInPlay replaces them.
void GameWorld::Initialize()
{
    for (std::vector<int32_t>& list : m_CardList)
        list.clear();
    m_ResolvingCards.clear();
    // The lists are already empty, so the removal from the old list inside SetCardLocation finds
    // nothing. The forced placement is what takes the cards off their trays.
    for (int32_t n = 1; n <= k_LastCard; ++n)
        SetCardLocation(n, ECardLocation::NONE, true);
}

GameWorld::EPlayer GameWorld::GetSuperpowerFromPlayerID(int32_t playerID) const
{
    if (playerID == m_PlayerID[0])
        return EPlayer::USSR;
    if (playerID == m_PlayerID[1])
        return EPlayer::US;
    return EPlayer::NONE;
}

SceneObject* GameWorld::GetCountryObject(int32_t id) const
{
    return IsCountry(id) ? m_CountryObject[static_cast<std::size_t>(id)].Get() : nullptr;
}

board::Country* GameWorld::GetCountry(int32_t id) const
{
    const SceneObject* object = GetCountryObject(id);
    return object != nullptr ? object->GetComponent<board::Country>() : nullptr;
}

void GameWorld::SetCountryBattleground(int32_t id, bool bBattleground)
{
    if (board::Country* country = GetCountry(id))
        country->SetBattleground(bBattleground);
}

void GameWorld::SetCountryStabilityValue(int32_t id, int32_t stability)
{
    if (board::Country* country = GetCountry(id))
        country->SetStabilityValue(stability);
}

// The numbers go straight to the widget and no copy is kept here, so a country without a widget
// loses the update.
void GameWorld::SetCountryInfluence(int32_t id, int32_t ussrInfluence, int32_t usInfluence)
{
    if (board::Country* country = GetCountry(id))
        country->SetInfluence(ussrInfluence, usInfluence);
}

// The selection hint is ignored for countries; only MakeCardSelectable passes it on.
void GameWorld::MakeCountrySelectable(int32_t id, int32_t, bool bSelectable)
{
    if (board::Country* country = GetCountry(id))
        country->SetSelectable(bSelectable);
}

void GameWorld::UpdateSelectionStatus()
{
    // Country ids serve directly as instance ids, whereas the card loop below has to add the
    // offset before asking.
    for (int32_t id = k_FirstMapCountry; id <= k_LastCountry; ++id)
        MakeCountrySelectable(id, 0, GameOptions::IsSelectableInstanceID(static_cast<uint16_t>(id)));
    if (const SceneObject* object = m_KD.GetObject())
        if (auto* banners = object->GetComponent<IActionBannerManager>())
            banners->HideAllActionBanners();
    for (int32_t n = 1; n <= k_LastCard; ++n)
        MakeCardSelectable(n, 0, GameOptions::IsSelectableInstanceID(static_cast<uint16_t>(n + k_CardInstanceOffset)));
    if (IKelvorCardManager* cards = GetCardManager())
        for (const CardInPlay& cardInPlay : m_CardInPlayList)
            if (SceneObject* object = cardInPlay.m_Object.Get())
                cards->UpdateCardInPlaySelectionState(object);
}

SceneObject* GameWorld::GetCardObject(int32_t cardNumber) const
{
    return IsCard(cardNumber) ? m_CardObject[static_cast<std::size_t>(cardNumber)].Get() : nullptr;
}

GameWorld::ECardLocation GameWorld::GetCardLocation(int32_t cardNumber) const
{
    return IsCard(cardNumber) ? m_CardLocation[static_cast<std::size_t>(cardNumber)] : ECardLocation::NONE;
}

// Returns a reference to the live list, in filing order. Copy it before calling SetCardLocation in
// a loop over it, because that call appends and erases. NONE has no list and gives a shared empty
// one.
const std::vector<int32_t>& GameWorld::GetCardList(ECardLocation location) const
{
    static const std::vector<int32_t> k_None;
    const auto index = static_cast<std::size_t>(location);
    return location == ECardLocation::NONE || index >= m_CardList.size() ? k_None : m_CardList[index];
}

// A missing animation control or locator skips the move but not the activation. Passing false for
// bActivate leaves the object's active state as it is; it doesn't hide it.
void GameWorld::Place(SceneObject* object, const ObjectHandle& locator, bool bActivate, bool bSetPosition) const
{
    IAnimationControl* control = GetAnimationControl();
    if (bActivate)
        object->SetActive(true);
    if (control != nullptr && locator)
        control->PlaceAnimateObject(locator.Get(), object, bSetPosition);
}

// Chooses the tray for a newly filed card. Without force, only a card going from the discard pile
// to the deck moves. The old location comes as an argument because the caller has already
// overwritten the stored one.
void GameWorld::PlaceByLocation(SceneObject* object, int32_t cardNumber, ECardLocation newLocation,
                                ECardLocation oldLocation, bool bForceSetParent) const
{
    const bool bResolving = CardIsResolving(cardNumber);
    switch (newLocation) {
    case ECardLocation::USSRHAND:
    case ECardLocation::USHAND: {
        // Only the viewer's own hand is laid out in the tray; the opponent's cards go to limbo and
        // are not activated.
        const bool bLocalHand = (newLocation == ECardLocation::USSRHAND && m_LocalPlayerSuperpower == EPlayer::USSR)
            || (newLocation == ECardLocation::USHAND && m_LocalPlayerSuperpower == EPlayer::US);
        if (bForceSetParent)
            Place(object, bLocalHand ? m_KD.m_LocalPlayerHandTray : m_KD.m_CardLimbo, bLocalHand);
        break;
    }
    // Cards reshuffled from the discard pile leave the discard tray at once.
    case ECardLocation::DECK:
        if (bForceSetParent || oldLocation == ECardLocation::DISCARDED)
            Place(object, m_KD.m_CardLimbo, false);
        break;
    case ECardLocation::DISCARDED:
        if (bForceSetParent)
            Place(object, m_KD.m_DiscardedCardsTray, true);
        break;
    case ECardLocation::REMOVED:
        if (bForceSetParent)
            Place(object, m_KD.m_RemovedCardsTray, true);
        break;
    case ECardLocation::INPLAY:
        // A resolving card sits on the resolving tray, so filing it as in play must not pull it
        // away. The headline case below keeps the same rule.
        if (bForceSetParent && !bResolving)
            Place(object, m_KD.m_CardLimbo, false);
        break;
    case ECardLocation::USSRHEADLINE:
    case ECardLocation::USAHEADLINE:
        if (bForceSetParent && !bResolving)
            Place(object,
                  newLocation == ECardLocation::USSRHEADLINE ? m_KD.m_HeadlineLocatorUSSR : m_KD.m_HeadlineLocatorUS,
                  true, true);
        break;
    default:
        if (bForceSetParent)
            Place(object, m_KD.m_CardLimbo, false);
        break;
    }
}

// The one place where a card's location and the lists change, which keeps them in agreement. A
// number out of range or a card without an object returns before anything is written.
void GameWorld::SetCardLocation(int32_t cardNumber, ECardLocation newLocation, bool bForceSetParent)
{
    SceneObject* object = GetCardObject(cardNumber);
    if (object == nullptr)
        return;
    ECardLocation& slot = m_CardLocation[static_cast<std::size_t>(cardNumber)];
    const ECardLocation oldLocation = slot;
    slot = newLocation;
    if (newLocation != ECardLocation::NONE)
        m_CardList[static_cast<std::size_t>(newLocation)].push_back(cardNumber);
    PlaceByLocation(object, cardNumber, newLocation, oldLocation, bForceSetParent);
    // Removed after the append: a card filed where it already is moves to the end of the list.
    if (oldLocation != ECardLocation::NONE)
        EraseFirst(m_CardList[static_cast<std::size_t>(oldLocation)], cardNumber);
}

// Marks a card as resolving without touching its filed location. The number is recorded even when
// the object can't be shown, and it isn't checked for duplicates, so each push needs its own
// PopResolveCard.
void GameWorld::PushResolveCard(int32_t cardNumber, bool bForceSetParent)
{
    m_ResolvingCards.push_back(cardNumber);
    if (!bForceSetParent)
        return;
    SceneObject* object = GetCardObject(cardNumber);
    IKelvorCardManager* cards = GetCardManager();
    // A card the player is dragging stays under the pointer; it is still listed as resolving.
    if (object == nullptr || cards == nullptr || cards->GetKelvorCard(object) == nullptr
        || cards->IsCurrentlyDragging(object))
        return;
    object->SetActive(true);
    if (IAnimationControl* control = GetAnimationControl(); control != nullptr && control->HasAnimateObject(object))
        Place(object, m_KD.m_ResolvingCardsTray, false);
}

void GameWorld::PopResolveCard(int32_t cardNumber)
{
    EraseFirst(m_ResolvingCards, cardNumber);
    SceneObject* object = GetCardObject(cardNumber);
    // Only a card still lying on the resolving tray is sent to limbo. One that has already been
    // moved to another parent stays where it is.
    if (object != nullptr && m_KD.m_ResolvingCardsTray && object->GetParent() == m_KD.m_ResolvingCardsTray.Get())
        Place(object, m_KD.m_CardLimbo, false);
}

bool GameWorld::CardIsResolving(int32_t cardNumber) const
{
    return std::find(m_ResolvingCards.begin(), m_ResolvingCards.end(), cardNumber) != m_ResolvingCards.end();
}

// Purely visual: no list of revealed cards is kept, and without force nothing happens at all.
void GameWorld::PushRevealedCard(int32_t cardNumber, bool bForceSetParent)
{
    SceneObject* object = GetCardObject(cardNumber);
    if (!bForceSetParent || object == nullptr)
        return;
    object->SetActive(true);
    if (IAnimationControl* control = GetAnimationControl(); control != nullptr && control->HasAnimateObject(object))
        Place(object, m_KD.m_RevealedCardsTray, false);
}

// Files the card again where it already is, without force. The object doesn't move, but the card
// goes to the end of its location's list.
void GameWorld::PopRevealedCard(int32_t cardNumber)
{
    SetCardLocation(cardNumber, GetCardLocation(cardNumber), false);
}

void GameWorld::MakeCardSelectable(int32_t cardNumber, int32_t selectionHint, bool bSelectable)
{
    SceneObject* object = GetCardObject(cardNumber);
    IKelvorCardManager* cards = GetCardManager();
    if (object != nullptr && cards != nullptr && cards->GetKelvorCard(object) != nullptr)
        cards->MakeSelectable(object, selectionHint, bSelectable);
}

// The player number counts from 1, so subtracting 1 gives the hand: 1 becomes the USSR hand, 2 the
// US hand and 0 becomes NONE. The instance id is unused.
void GameWorld::SetChinaCard(int32_t, int32_t player, bool bFaceup, bool bForceSetParent)
{
    constexpr auto chinaCard = static_cast<int32_t>(ECard::THECHINACARD);
    if (SceneObject* object = GetCardObject(chinaCard))
        if (IKelvorCardManager* cards = GetCardManager())
            cards->MakeFacedown(object, !bFaceup);
    // No flight leads to or from no holder (the card out of the game for a while): it is placed at once.
    const auto location = static_cast<ECardLocation>(player - 1);
    // The old location must be read before SetCardLocation overwrites it, or a card coming back
    // into the game would not be recognised.
    const bool bNoHolder = location == ECardLocation::NONE || GetCardLocation(chinaCard) == ECardLocation::NONE;
    SetCardLocation(chinaCard, location, bForceSetParent || bNoHolder);
}

// The pointer goes into the vector, so it is valid only until a card is next put in play, removed
// or refreshed.
const GameWorld::CardInPlay* GameWorld::GetCardInPlay(int32_t cardInPlayInstanceID) const
{
    const auto found = std::find_if(m_CardInPlayList.begin(), m_CardInPlayList.end(), [&](const CardInPlay& card) {
        return card.m_CardInPlayInstanceID == cardInPlayInstanceID;
    });
    return found != m_CardInPlayList.end() ? &*found : nullptr;
}

// An id already in play is ignored, so a repeated report neither duplicates the icon nor updates
// its owner or duration. No record is kept if the object can't be created.
void GameWorld::PutCardInPlay(int32_t cardInPlayInstanceID, int32_t sourceCardInstanceID, int32_t ownerPlayerIndex,
                              int32_t duration)
{
    IKelvorCardManager* cards = GetCardManager();
    if (GetCardInPlay(cardInPlayInstanceID) != nullptr || cards == nullptr)
        return;
    SceneObject* object = cards->CreateCardInPlayObject(cardInPlayInstanceID, sourceCardInstanceID);
    if (object == nullptr)
        return;
    m_CardInPlayList.push_back({ cardInPlayInstanceID, sourceCardInstanceID, ownerPlayerIndex, duration, object });
    ShowCardInPlay(m_CardInPlayList.back());
}

void GameWorld::ShowCardInPlay(const CardInPlay& cardInPlay)
{
    SceneObject* object = cardInPlay.m_Object.Get();
    if (object == nullptr)
        return;
    const EPlayer side = GetSuperpowerFromPlayerID(cardInPlay.m_OwnerPlayerIndex);
    if (IKelvorCardManager* cards = GetCardManager())
        cards->SetCardIconBackground(object, side);
    // Duration 1 selects the lasting display; other values go to the turn display of the same
    // side.
    const bool bLasting = cardInPlay.m_Duration == 1;
    if (side == EPlayer::USSR) {
        object->SetParent((bLasting ? m_KD.m_CardsInPlayDisplayUSSR : m_KD.m_CardsInPlayTurnDisplayUSSR).Get(), false);
        // A USSR icon is put in front of those already shown. An owner who is not the USSR player
        // takes the other branch.
        object->SetAsFirstSibling();
    } else
        object->SetParent((bLasting ? m_KD.m_CardsInPlayDisplayUS : m_KD.m_CardsInPlayTurnDisplayUS).Get(), false);
    // Registered under the in-play instance id, which RemoveCardFromPlay must use again to take
    // the locator out.
    if (IAnimationControl* control = GetAnimationControl())
        control->SetAnimationLocator(LocatorIndex(EAnimationLocatorIndex::CARDINPLAY),
                                     cardInPlay.m_CardInPlayInstanceID, object);
}

// Returns false when the id isn't in play. True means the record was removed, even if its object
// had already gone.
bool GameWorld::RemoveCardFromPlay(int32_t cardInPlayInstanceID)
{
    const auto found = std::find_if(m_CardInPlayList.begin(), m_CardInPlayList.end(), [&](const CardInPlay& card) {
        return card.m_CardInPlayInstanceID == cardInPlayInstanceID;
    });
    if (found == m_CardInPlayList.end())
        return false;
    // Copied out because the erase invalidates the iterator, and the object is still needed
    // afterwards.
    const ObjectHandle object = found->m_Object;
    m_CardInPlayList.erase(found);
    if (IAnimationControl* control = GetAnimationControl())
        control->RemoveAnimationLocator(LocatorIndex(EAnimationLocatorIndex::CARDINPLAY), cardInPlayInstanceID);
    IKelvorCardManager* cards = GetCardManager();
    if (SceneObject* target = object.Get()) {
        // Must happen before the icon is destroyed, since the source card is found through it.
        if (cards != nullptr)
            if (SceneObject* source = cards->GetCardInPlaySourceCard(target))
                cards->UnmagnifyFromIcon(source);
        target->DestroyImmediate();
    }
    return true;
}

// Replaces all icons with new ones built from the library's list. The old objects are detached
// first and destroyed last, after the new ones exist.
void GameWorld::RefreshCardsInPlay()
{
    for (const ObjectHandle* display : { &m_KD.m_CardsInPlayDisplayUSSR, &m_KD.m_CardsInPlayTurnDisplayUSSR,
                                         &m_KD.m_CardsInPlayDisplayUS, &m_KD.m_CardsInPlayTurnDisplayUS })
        if (SceneObject* object = display->Get())
            object->DetachChildren();
    const std::vector<CardInPlay> previous = std::move(m_CardInPlayList);
    // The list must be empty before the loop, or PutCardInPlay would take a card that is still in
    // play for a duplicate and skip it.
    m_CardInPlayList.clear();
    std::vector<std::byte> buffer(k_CardListSize * k_CardInPlayStatusSize);
    const int32_t count = std::clamp<int32_t>(
        KelvorLib::GetCardsInPlay(buffer.data(), static_cast<int32_t>(buffer.size())), 0, k_CardListSize);
    for (int32_t i = 0; i < count; ++i) {
        // Records lie back to back, 20 bytes each, so record 2 is read from bytes 40 to 59.
        const auto record
            = engine::records::GameEvent::CardInPlayStatus::Read(std::span<const std::byte>(buffer).subspan(
                static_cast<std::size_t>(i) * k_CardInPlayStatusSize, k_CardInPlayStatusSize));
        PutCardInPlay(record.cardinplay_instance_id, record.sourcecard_instance_id, record.owner_index,
                      record.duration_type);
    }
    for (const CardInPlay& card : previous)
        if (SceneObject* object = card.m_Object.Get())
            object->DestroyImmediate();
}

void GameWorld::SetActionRound(int32_t roundNumber, int32_t endOfTurn)
{
    m_EndOfTurn = endOfTurn;
    m_ActionRound = roundNumber;
}

// Learns which player holds which side and from that the viewer's own side. Returns false when the
// viewer has none, which makes Rebuild stop early.
bool GameWorld::RebuildPlayers(int32_t playerID)
{
    const std::vector<int32_t> players = QueryList<2>(playerID, InstanceType::Player);
    for (std::size_t k = 0; k < players.size(); ++k) {
        const auto player = QueryInstance<engine::records::GameData::PlayerData>(InstanceType::Player, players[k]);
        if (player.superpower == static_cast<int32_t>(EPlayer::USSR)
            || player.superpower == static_cast<int32_t>(EPlayer::US)) {
            // The superpower value doubles as the index, USSR 0 and US 1, and the check above
            // keeps it within the array.
            m_PlayerID[static_cast<std::size_t>(player.superpower)] = player.playerID;
            m_KD.m_bHideSuperpowerBanners = false;
        } else {
            // Until sides exist each display shows its player.
            m_KD.m_bHideSuperpowerBanners = true;
            if (IHUD_PlayerDisplay* display = m_PlayerHUDs[k].Get())
                display->m_playerIDOverride = player.playerID;
            // Both ids are dropped, so ids from an earlier game can't be matched to a side.
            m_PlayerID = { -1, -1 };
        }
    }
    m_LocalPlayerSuperpower = GetSuperpowerFromPlayerID(playerID);
    return m_LocalPlayerSuperpower != EPlayer::NONE;
}

// Copies the single world record into the fields. It needs RebuildPlayers first, because placing
// the China card depends on the local side.
void GameWorld::RebuildWorldValues()
{
    const auto world = QueryInstance<engine::records::GameData::WorldData>(InstanceType::World, 0);
    m_Turn = world.turnNumber;
    m_ActionRound = world.actionRound;
    m_PhasingPlayer = world.phasingPlayer;
    m_EndOfTurn = world.endOfTurn;
    m_VPTrack = world.VPTrack;
    m_DefconLevel = world.defconLevel;
    SetMilitaryOps(world.ussr_milops, world.us_milops);
    SetSpaceRaceTrack(world.ussr_space, world.us_space);
    SetCardsSpaced(world.ussr_cardsspaced, world.us_cardsspaced);
    SetChinaCard(0, world.chinacard_player, world.chinacard_faceup > 0, true);
    // Comes after the values are stored, so the tracks are redrawn from the new ones.
    m_KD.MarkAllTracksForUpdate();
    m_KD.m_RevealCardPlayerIndex = world.reveal_card_list_player;
}

void GameWorld::RebuildCountries()
{
    for (int32_t id = k_FirstMapCountry; id <= k_LastCountry; ++id) {
        // The record names its own country; that one is updated, not the one asked for.
        const auto country = QueryInstance<engine::records::GameData::CountryData>(InstanceType::Country, id);
        // A record left at zeros has index 0 and is skipped here. An index above the last country
        // gets through but finds no widget in GetCountry.
        if (country.index < k_FirstMapCountry)
            continue;
        SetCountryBattleground(country.index, country.is_battleground != 0);
        SetCountryStabilityValue(country.index, country.stability_value);
        SetCountryInfluence(country.index, country.ussr_influence, country.us_influence);
    }
}

// Files cards by location first and handles resolving and revealed cards last. In the other order,
// the forced filing could pull a card off the resolving or revealed tray again.
void GameWorld::RebuildCards(int32_t playerID)
{
    struct Headline
    {
        InstanceType type;
        ECardLocation location;
        // A reference to the controller's flag, so the assignments in the loop below change the
        // controller although the array is const.
        bool& bRevealed;
    };
    const std::array<Headline, 2> headlines { {
        { InstanceType::Cards_USSRHeadline, ECardLocation::USSRHEADLINE, m_KD.m_RevealedHeadlineCardUSSR },
        { InstanceType::Cards_USHeadline, ECardLocation::USAHEADLINE, m_KD.m_RevealedHeadlineCardUS },
    } };
    for (const Headline& headline : headlines) {
        std::array<int32_t, k_CardListSize> ids {};
        const int32_t revealed = KelvorLib::GetHeadlineInstance(static_cast<int32_t>(headline.type), ids.data());
        // Only the first id matters, as a side has at most one headline card here. Zero means
        // none, and the revealed flag is then cleared so that no earlier one remains.
        if (ids[0] >= 1) {
            SetCardLocation(ids[0] - k_CardInstanceOffset, headline.location, true);
            headline.bRevealed = revealed != 0;
        } else
            headline.bRevealed = false;
    }
    for (int32_t location = static_cast<int32_t>(ECardLocation::USSRHAND);
         location <= static_cast<int32_t>(ECardLocation::REMOVED); ++location)
        for (const int32_t id : QueryList<k_CardListSize>(playerID, static_cast<InstanceType>(location + 3)))
            SetCardLocation(id - k_CardInstanceOffset, static_cast<ECardLocation>(location), true);
    for (const int32_t id : QueryList<k_CardListSize>(playerID, InstanceType::Cards_Resolving))
        PushResolveCard(id - k_CardInstanceOffset, true);
    for (const int32_t id : QueryList<k_CardListSize>(playerID, InstanceType::Cards_Revealed))
        PushRevealedCard(id - k_CardInstanceOffset, true);
}

// The order matters: reset, sides, world values, countries, cards, then cards in play, whose icons
// need the owners' sides.
void GameWorld::Rebuild(int32_t playerID)
{
    Initialize();
    // Without a side for the viewer, the cards stay reset and the remaining state is not loaded.
    if (!RebuildPlayers(playerID))
        return;
    RebuildWorldValues();
    RebuildCountries();
    RebuildCards(playerID);
    RefreshCardsInPlay();
}

}
