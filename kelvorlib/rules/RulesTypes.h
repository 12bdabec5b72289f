#pragma once

#include "engine/records/ECardLocation.h"
#include "engine/records/EPlayer.h"
#include "engine/records/GameOverType.h"
#include "engine/records/SelectionHint.h"
#include "kelvorlib/data/RulesDatabase.h"

#include <cstdint>
#include <initializer_list>

namespace kelvorlib::rules {

using engine::records::ECardLocation;
using engine::records::EPlayer;
using engine::records::GameOverType;
using engine::records::SelectionHint;
using kelvorlib::data::ERegion;
using kelvorlib::data::RulesDatabase;

inline constexpr int k_CountryCount = kelvorlib::data::k_CountryCount;
inline constexpr int k_CardCount = kelvorlib::data::k_CardCount;
inline constexpr int k_ChinaCard = kelvorlib::data::k_ChinaCard;
inline constexpr int k_CardInstanceOffset = 100;
inline constexpr int k_MaxOptions = 140;
inline constexpr int k_MinVP = -20;
inline constexpr int k_MaxVP = 20;
// Ability instance ids (USE_ABILITY options): this base plus the country the ability acts on,
// outside the country and card id ranges.
inline constexpr int k_AbilityIdBase = 1000;

inline constexpr int Index(EPlayer side)
{
    return static_cast<int>(side);
}
inline constexpr EPlayer SideAt(int index)
{
    return static_cast<EPlayer>(index);
}
inline constexpr EPlayer Opponent(EPlayer side)
{
    return side == EPlayer::USSR ? EPlayer::US : side == EPlayer::US ? EPlayer::USSR : EPlayer::NONE;
}
inline constexpr bool IsSide(EPlayer side)
{
    return side == EPlayer::USSR || side == EPlayer::US;
}
// The 1 USSR / 2 US numbering of the world record and several events; 0 for none.
inline constexpr int SideNumber(EPlayer side)
{
    return IsSide(side) ? Index(side) + 1 : 0;
}
inline constexpr int InstanceId(int card)
{
    return card == 0 ? 0 : card + k_CardInstanceOffset;
}
inline constexpr uint16_t Hint(SelectionHint hint)
{
    return static_cast<uint16_t>(hint);
}

// The card's owner as a side; NONE for neutral and scoring cards.
inline EPlayer CardOwner(const kelvorlib::data::CardData& card)
{
    switch (card.Side) {
    case kelvorlib::data::ECardSide::USSR:
        return EPlayer::USSR;
    case kelvorlib::data::ECardSide::US:
        return EPlayer::US;
    default:
        return EPlayer::NONE;
    }
}

inline EPlayer ToPlayer(kelvorlib::data::ESide side)
{
    return static_cast<EPlayer>(static_cast<int>(side));
}

// What a played card's operations are spent on; the numbers are the turn log's kinds.
enum class EOpsKind : int32_t
{
    Influence = 0,
    Coup = 1,
    Realignment = 2,
    SpaceRace = 3
};

// Flags of the game that outlast the card that set them (no card stays in play for them).
enum class EGameFlag : uint32_t
{
    NatoAllowed = 1u << 0, // Warsaw Pact Formed or Marshall Plan has occurred
    DefconTwoThisRound = 1u << 1, // DEFCON was degraded to 2 during the current round (NORAD)
    MissileEnvyDutyUSSR = 1u << 2, // the side must play Missile Envy for operations in its next round
    MissileEnvyDutyUS = 1u << 3,
    U2IncidentUsed = 1u << 4, // U2 Incident's extra VP for UN Intervention has been given
    ChineseCivilWarWon = 1u << 5, // CCW: the USSR has won the civil war; box 87 is closed
    KremlinFluRound = 1u << 6, // the USSR's action round under way is the one Kremlin Flu holds
    // Late War and Mid War events whose occurrence blocks or allows another card's event for
    // the rest of the game (the cards' "blocked_by_card" and "requires_card" values).
    CampDavidAccords = 1u << 8,
    JohnPaulIIElectedPope = 1u << 9,
    TheIronLady = 1u << 10,
    NorthSeaOil = 1u << 11,
    TearDownThisWall = 1u << 12,
    AnEvilEmpire = 1u << 13,
    AwacsSale = 1u << 14,
    // The region Chernobyl closes to USSR operations influence while it is in play.
    ChernobylEurope = 1u << 16,
    ChernobylAsia = 1u << 17,
    ChernobylMiddleEast = 1u << 18,
    ChernobylAfrica = 1u << 19,
    ChernobylCentralAmerica = 1u << 20,
    ChernobylSouthAmerica = 1u << 21,
};

// Every bit EGameFlag defines; a saved state with another bit set is not a game of these rules.
inline constexpr uint32_t k_KnownGameFlags = [] {
    uint32_t bits = 0;
    for (EGameFlag flag : { EGameFlag::NatoAllowed,
                            EGameFlag::DefconTwoThisRound,
                            EGameFlag::MissileEnvyDutyUSSR,
                            EGameFlag::MissileEnvyDutyUS,
                            EGameFlag::U2IncidentUsed,
                            EGameFlag::ChineseCivilWarWon,
                            EGameFlag::KremlinFluRound,
                            EGameFlag::CampDavidAccords,
                            EGameFlag::JohnPaulIIElectedPope,
                            EGameFlag::TheIronLady,
                            EGameFlag::NorthSeaOil,
                            EGameFlag::TearDownThisWall,
                            EGameFlag::AnEvilEmpire,
                            EGameFlag::AwacsSale,
                            EGameFlag::ChernobylEurope,
                            EGameFlag::ChernobylAsia,
                            EGameFlag::ChernobylMiddleEast,
                            EGameFlag::ChernobylAfrica,
                            EGameFlag::ChernobylCentralAmerica,
                            EGameFlag::ChernobylSouthAmerica })
        bits |= static_cast<uint32_t>(flag);
    return bits;
}();

}
