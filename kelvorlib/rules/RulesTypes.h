#pragma once

#include "engine/records/ECardLocation.h"
#include "engine/records/EPlayer.h"
#include "engine/records/GameOverType.h"
#include "engine/records/SelectionHint.h"
#include "kelvorlib/data/RulesDatabase.h"

#include <cstdint>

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

inline constexpr int Index(EPlayer side) { return static_cast<int>(side); }
inline constexpr EPlayer SideAt(int index) { return static_cast<EPlayer>(index); }
inline constexpr EPlayer Opponent(EPlayer side)
{
    return side == EPlayer::USSR ? EPlayer::US : side == EPlayer::US ? EPlayer::USSR : EPlayer::NONE;
}
inline constexpr bool IsSide(EPlayer side) { return side == EPlayer::USSR || side == EPlayer::US; }
// The 1 USSR / 2 US numbering of the world record and several events; 0 for none.
inline constexpr int SideNumber(EPlayer side) { return IsSide(side) ? Index(side) + 1 : 0; }
inline constexpr int InstanceId(int card) { return card == 0 ? 0 : card + k_CardInstanceOffset; }
inline constexpr uint16_t Hint(SelectionHint hint) { return static_cast<uint16_t>(hint); }

// The card's owner as a side; NONE for neutral and scoring cards.
inline EPlayer CardOwner(const kelvorlib::data::CardData& card)
{
    switch (card.Side) {
    case kelvorlib::data::ECardSide::USSR: return EPlayer::USSR;
    case kelvorlib::data::ECardSide::US: return EPlayer::US;
    default: return EPlayer::NONE;
    }
}

inline EPlayer ToPlayer(kelvorlib::data::ESide side) { return static_cast<EPlayer>(static_cast<int>(side)); }

// What a played card's operations are spent on; the numbers are the turn log's kinds.
enum class EOpsKind : int32_t { Influence = 0, Coup = 1, Realignment = 2, SpaceRace = 3 };

// Flags of the game that outlast the card that set them (no card stays in play for them).
enum class EGameFlag : uint32_t {
    NatoAllowed = 1u << 0, // Warsaw Pact Formed or Marshall Plan has occurred
};

}
