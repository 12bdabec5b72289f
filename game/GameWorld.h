#pragma once

#include "engine/records/ECardLocation.h"
#include "engine/records/EPlayer.h"
#include "engine/records/GameParameters.h"

#include <array>
#include <cstdint>
#include <set>
#include <vector>

namespace game {

class KelvorDrovik;

// The controller's copy of the game state that the screen needs between two library events. The
// event dispatch writes each change as the library reports it; Rebuild reloads all of it from the
// library's queries for the view of one player. Sides are EPlayer (USSR 0, US 1) unless a field
// says it counts 1 USSR, 2 US.
class GameWorld
{
public:
    static constexpr int32_t k_maxDataSize = 256;
    static constexpr int32_t k_FirstMapCountry = 3;
    static constexpr int32_t k_LastCountry = 87;
    static constexpr int32_t k_LastCard = 146;
    static constexpr int32_t k_CardInstanceOffset = 100;

    using EPlayer = engine::records::EPlayer;
    using ECardLocation = engine::records::ECardLocation;

    struct CountryState
    {
        bool m_bBattleground { false };
        int32_t m_Stability { 0 };
        int32_t m_USSRInfluence { 0 };
        int32_t m_USInfluence { 0 };
    };

    struct CardInPlay
    {
        int32_t m_InstanceID { 0 };
        int32_t m_SourceCardInstanceID { 0 };
        int32_t m_OwnerPlayerIndex { 0 };
        int32_t m_Duration { 0 };
    };

    explicit GameWorld(KelvorDrovik& controller) : m_Controller(controller) { }

    // The country table and its widgets are the board's; here only the states are reset.
    void CreateMap();
    void Rebuild(int32_t playerID);

    EPlayer GetSuperpowerFromPlayerID(int32_t playerID) const;

    // Country ids below 3 or above 87 are ignored.
    void SetCountryBattleground(int32_t id, bool bBattleground);
    void SetCountryStabilityValue(int32_t id, int32_t stability);
    void SetCountryInfluence(int32_t id, int32_t ussrInfluence, int32_t usInfluence);
    const CountryState* GetCountry(int32_t id) const;

    // Card numbers outside 1 to 146 are ignored. The objects' placement belongs to the board; the
    // force flag is kept for its callers.
    void SetCardLocation(int32_t cardNumber, ECardLocation location, bool bForceSetParent);
    ECardLocation GetCardLocation(int32_t cardNumber) const;
    void PutCardInPlay(int32_t cardInPlayInstanceID, int32_t sourceCardInstanceID, int32_t ownerPlayerIndex,
                       int32_t duration);
    void RemoveCardFromPlay(int32_t cardInPlayInstanceID);
    const std::vector<CardInPlay>& GetCardsInPlay() const { return m_CardsInPlay; }
    void PushResolveCard(int32_t cardNumber, bool bForceSetParent);
    void PopResolveCard(int32_t cardNumber);
    void PushRevealedCard(int32_t cardNumber, bool bForceSetParent);
    void PopRevealedCard(int32_t cardNumber);
    const std::vector<int32_t>& GetResolvingCards() const { return m_ResolvingCards; }
    const std::vector<int32_t>& GetRevealedCards() const { return m_RevealedCards; }

    void SetMilitaryOps(int32_t ussr, int32_t us) { m_MilitaryOps = { ussr, us }; }
    void SetSpaceRaceTrack(int32_t ussr, int32_t us) { m_SpaceRace = { ussr, us }; }
    void SetCardsSpaced(int32_t ussr, int32_t us) { m_CardsSpaced = { ussr, us }; }
    // player: 1 USSR, 2 US, 0 none.
    void SetChinaCard(int32_t instanceID, int32_t player, bool bFaceup, bool bForceSetParent);
    void SetActionRound(int32_t roundNumber, int32_t endOfTurn);

    // Every country and card with a visible option becomes selectable, all others not.
    void UpdateSelectionStatus();
    bool IsSelectable(int32_t instanceID) const { return m_Selectable.contains(instanceID); }

    int32_t m_Turn { 0 };
    int32_t m_ActionRound { 0 };
    int32_t m_EndOfTurn { 0 };
    int32_t m_DefconLevel { 5 };
    std::array<int32_t, 2> m_MilitaryOps {};
    std::array<int32_t, 2> m_SpaceRace {};
    std::array<int32_t, 2> m_CardsSpaced {};
    // Above 0 the US leads.
    int32_t m_VPTrack { 0 };
    // 1 USSR, 2 US.
    int32_t m_PhasingPlayer { 0 };
    int32_t m_ChinaCardPlayer { 0 };
    bool m_bChinaCardFaceUp { false };
    // The player id of each side, USSR first; -1 none.
    std::array<int32_t, 2> m_PlayerID { -1, -1 };
    engine::records::GameParameters m_GameParameters {};

    // The side of the player whose view is shown, for the whole app.
    static EPlayer m_LocalPlayerSuperpower;

private:
    static bool IsCountry(int32_t id) { return id >= k_FirstMapCountry && id <= k_LastCountry; }
    static bool IsCard(int32_t number) { return number >= 1 && number <= k_LastCard; }
    void ResetCardLocations();
    bool RebuildPlayers(int32_t playerID);
    void RebuildWorldValues();
    void RebuildCountries();
    void RebuildCards(int32_t playerID);

    KelvorDrovik& m_Controller;
    std::array<CountryState, k_LastCountry + 1> m_Countries {};
    std::array<ECardLocation, k_LastCard + 1> m_CardLocations {};
    std::vector<CardInPlay> m_CardsInPlay;
    std::vector<int32_t> m_ResolvingCards;
    std::vector<int32_t> m_RevealedCards;
    std::set<int32_t> m_Selectable;
};

}
