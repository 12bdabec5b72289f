#include "game/GameWorld.h"

#include "engine/KelvorLib.h"
#include "engine/records/GameData.h"
#include "engine/records/InstanceType.h"
#include "game/GameOptions.h"
#include "game/KelvorDrovik.h"

#include <algorithm>

namespace game {

namespace {

using engine::KelvorLib;
using engine::records::InstanceType;

template <typename Record>
Record QueryInstance(InstanceType type, int32_t id)
{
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
    const auto used = static_cast<std::size_t>(std::clamp<int32_t>(count, 0, static_cast<int32_t>(N)));
    return { ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(used) };
}

constexpr std::size_t k_CardListSize = 147;

}

GameWorld::EPlayer GameWorld::m_LocalPlayerSuperpower { GameWorld::EPlayer::USSR };

void GameWorld::CreateMap()
{
    m_Countries = {};
}

GameWorld::EPlayer GameWorld::GetSuperpowerFromPlayerID(int32_t playerID) const
{
    if (playerID == m_PlayerID[0])
        return EPlayer::USSR;
    if (playerID == m_PlayerID[1])
        return EPlayer::US;
    return EPlayer::NONE;
}

void GameWorld::SetCountryBattleground(int32_t id, bool bBattleground)
{
    if (IsCountry(id))
        m_Countries[static_cast<std::size_t>(id)].m_bBattleground = bBattleground;
}

void GameWorld::SetCountryStabilityValue(int32_t id, int32_t stability)
{
    if (IsCountry(id))
        m_Countries[static_cast<std::size_t>(id)].m_Stability = stability;
}

void GameWorld::SetCountryInfluence(int32_t id, int32_t ussrInfluence, int32_t usInfluence)
{
    if (!IsCountry(id))
        return;
    CountryState& country = m_Countries[static_cast<std::size_t>(id)];
    country.m_USSRInfluence = ussrInfluence;
    country.m_USInfluence = usInfluence;
}

const GameWorld::CountryState* GameWorld::GetCountry(int32_t id) const
{
    return IsCountry(id) ? &m_Countries[static_cast<std::size_t>(id)] : nullptr;
}

void GameWorld::SetCardLocation(int32_t cardNumber, ECardLocation location, bool)
{
    if (IsCard(cardNumber))
        m_CardLocations[static_cast<std::size_t>(cardNumber)] = location;
}

GameWorld::ECardLocation GameWorld::GetCardLocation(int32_t cardNumber) const
{
    return IsCard(cardNumber) ? m_CardLocations[static_cast<std::size_t>(cardNumber)] : ECardLocation::NONE;
}

void GameWorld::PutCardInPlay(int32_t cardInPlayInstanceID, int32_t sourceCardInstanceID, int32_t ownerPlayerIndex,
                              int32_t duration)
{
    RemoveCardFromPlay(cardInPlayInstanceID);
    m_CardsInPlay.push_back({ cardInPlayInstanceID, sourceCardInstanceID, ownerPlayerIndex, duration });
}

void GameWorld::RemoveCardFromPlay(int32_t cardInPlayInstanceID)
{
    std::erase_if(m_CardsInPlay, [&](const CardInPlay& card) { return card.m_InstanceID == cardInPlayInstanceID; });
}

void GameWorld::PushResolveCard(int32_t cardNumber, bool)
{
    if (IsCard(cardNumber))
        m_ResolvingCards.push_back(cardNumber);
}

void GameWorld::PopResolveCard(int32_t cardNumber)
{
    if (const auto found = std::find(m_ResolvingCards.begin(), m_ResolvingCards.end(), cardNumber);
        found != m_ResolvingCards.end())
        m_ResolvingCards.erase(found);
}

void GameWorld::PushRevealedCard(int32_t cardNumber, bool)
{
    if (IsCard(cardNumber))
        m_RevealedCards.push_back(cardNumber);
}

void GameWorld::PopRevealedCard(int32_t cardNumber)
{
    if (const auto found = std::find(m_RevealedCards.begin(), m_RevealedCards.end(), cardNumber);
        found != m_RevealedCards.end())
        m_RevealedCards.erase(found);
}

void GameWorld::SetChinaCard(int32_t, int32_t player, bool bFaceup, bool)
{
    m_ChinaCardPlayer = player;
    m_bChinaCardFaceUp = bFaceup;
}

void GameWorld::SetActionRound(int32_t roundNumber, int32_t endOfTurn)
{
    m_ActionRound = roundNumber;
    m_EndOfTurn = endOfTurn;
}

void GameWorld::UpdateSelectionStatus()
{
    m_Selectable.clear();
    for (const auto& option : GameOptions::Options())
        if (option.isHidden == 0 && option.selectionID != 0)
            m_Selectable.insert(option.selectionID);
}

void GameWorld::ResetCardLocations()
{
    m_CardLocations.fill(ECardLocation::NONE);
    m_ResolvingCards.clear();
    m_RevealedCards.clear();
}

bool GameWorld::RebuildPlayers(int32_t playerID)
{
    const std::vector<int32_t> players = QueryList<2>(playerID, InstanceType::Player);
    for (std::size_t k = 0; k < players.size(); ++k)
    {
        const auto player = QueryInstance<engine::records::GameData::PlayerData>(InstanceType::Player, players[k]);
        if (player.superpower == static_cast<int32_t>(EPlayer::USSR)
            || player.superpower == static_cast<int32_t>(EPlayer::US))
        {
            m_PlayerID[static_cast<std::size_t>(player.superpower)] = player.playerID;
            m_Controller.m_bHideSuperpowerBanners = false;
        }
        else
        {
            m_Controller.m_bHideSuperpowerBanners = true;
            m_PlayerID = { -1, -1 };
        }
    }
    m_LocalPlayerSuperpower = GetSuperpowerFromPlayerID(playerID);
    return m_LocalPlayerSuperpower != EPlayer::NONE;
}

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
    m_Controller.MarkAllTracksForUpdate();
    m_Controller.m_RevealCardPlayerIndex = world.reveal_card_list_player;
}

void GameWorld::RebuildCountries()
{
    for (int32_t id = k_FirstMapCountry; id <= k_LastCountry; ++id)
    {
        // The record names its own country; that one is updated, not the one asked for.
        const auto country = QueryInstance<engine::records::GameData::CountryData>(InstanceType::Country, id);
        if (!country.IsMapCountry())
            continue;
        SetCountryBattleground(country.index, country.is_battleground != 0);
        SetCountryStabilityValue(country.index, country.stability_value);
        SetCountryInfluence(country.index, country.ussr_influence, country.us_influence);
    }
}

void GameWorld::RebuildCards(int32_t playerID)
{
    struct Headline
    {
        InstanceType type;
        ECardLocation location;
        bool& bRevealed;
    };
    const std::array<Headline, 2> headlines { {
        { InstanceType::Cards_USSRHeadline, ECardLocation::USSRHEADLINE, m_Controller.m_RevealedHeadlineCardUSSR },
        { InstanceType::Cards_USHeadline, ECardLocation::USAHEADLINE, m_Controller.m_RevealedHeadlineCardUS },
    } };
    for (const Headline& headline : headlines)
    {
        std::array<int32_t, k_CardListSize> ids {};
        const int32_t revealed = KelvorLib::GetHeadlineInstance(static_cast<int32_t>(headline.type), ids.data());
        if (ids[0] >= 1)
        {
            SetCardLocation(ids[0] - k_CardInstanceOffset, headline.location, true);
            headline.bRevealed = revealed != 0;
        }
        else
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

void GameWorld::Rebuild(int32_t playerID)
{
    ResetCardLocations();
    m_GameParameters = KelvorLib::ReadGameParameters();
    if (!RebuildPlayers(playerID))
        return;
    RebuildWorldValues();
    RebuildCountries();
    RebuildCards(playerID);
}

}
