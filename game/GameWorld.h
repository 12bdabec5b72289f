#pragma once

#include "board/ECountry.h"
#include "engine/records/ECardLocation.h"
#include "engine/records/EPlayer.h"
#include "engine/records/GameParameters.h"
#include "game/ECard.h"
#include "game/IHUD_PlayerDisplay.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

#include <array>
#include <cstdint>
#include <vector>

namespace board {
class Country;
}

namespace game {

class IAnimationControl;
class IKelvorCardManager;
class KelvorDrovik;

// The controller's copy of the game state that the screen needs between two library events, and
// the registry of the country widgets and card objects. The event dispatch writes each change as
// the library reports it; Rebuild reloads all of it for the view of one player. Cards change tray
// here only without flights: filing a location moves the object only when the placement is forced
// (the library's animation events fly it otherwise). Sides are EPlayer (USSR 0, US 1) unless a
// field says it counts 1 USSR, 2 US.
class GameWorld
{
public:
    static constexpr int32_t k_maxDataSize = 256;
    static constexpr int32_t k_FirstMapCountry = static_cast<int32_t>(board::ECountry::CANADA);
    static constexpr int32_t k_LastCountry = static_cast<int32_t>(board::ECountry::COUNT) - 1;
    static constexpr int32_t k_ChineseCivilWar = static_cast<int32_t>(board::ECountry::CHINESECIVILWAR);
    static constexpr int32_t k_LastCard = static_cast<int32_t>(ECard::COUNT) - 1;
    static constexpr int32_t k_CardInstanceOffset = k_CardInstanceIdOffset;
    static constexpr int32_t k_CardInPlayStatusSize = 20;

    using EPlayer = engine::records::EPlayer;
    using ECardLocation = engine::records::ECardLocation;
    using ObjectHandle = platform::scene::Handle<platform::scene::SceneObject>;

    // One lasting card effect and the object that shows it.
    struct CardInPlay
    {
        int32_t m_CardInPlayInstanceID { 0 };
        int32_t m_SourceCardInstanceID { 0 };
        int32_t m_OwnerPlayerIndex { 0 };
        int32_t m_Duration { 0 };
        ObjectHandle m_Object;
    };

    explicit GameWorld(KelvorDrovik& kd);

    void CreateMap();
    void Initialize();
    void Rebuild(int32_t playerID);

    EPlayer GetSuperpowerFromPlayerID(int32_t playerID) const;

    // Countries: nothing below 3, above 87 or without a widget.
    board::Country* GetCountry(int32_t id) const;
    platform::scene::SceneObject* GetCountryObject(int32_t id) const;
    void SetCountryBattleground(int32_t id, bool bBattleground);
    void SetCountryStabilityValue(int32_t id, int32_t stability);
    void SetCountryInfluence(int32_t id, int32_t ussrInfluence, int32_t usInfluence);
    void MakeCountrySelectable(int32_t id, int32_t selectionHint, bool bSelectable);
    // Every country, card and card in play with a visible option becomes selectable, all others not.
    void UpdateSelectionStatus();

    // Cards: numbers 1 to 146; one without an object changes nothing.
    void SetCardLocation(int32_t cardNumber, ECardLocation newLocation, bool bForceSetParent);
    platform::scene::SceneObject* GetCardObject(int32_t cardNumber) const;
    ECardLocation GetCardLocation(int32_t cardNumber) const;
    const std::vector<int32_t>& GetCardList(ECardLocation location) const;
    void PushResolveCard(int32_t cardNumber, bool bForceSetParent);
    void PopResolveCard(int32_t cardNumber);
    bool CardIsResolving(int32_t cardNumber) const;
    const std::vector<int32_t>& GetResolvingCards() const { return m_ResolvingCards; }
    void PushRevealedCard(int32_t cardNumber, bool bForceSetParent);
    void PopRevealedCard(int32_t cardNumber);
    void MakeCardSelectable(int32_t cardNumber, int32_t selectionHint, bool bSelectable);
    // player: 1 USSR, 2 US, 0 none. The China card is always card 6.
    void SetChinaCard(int32_t instanceID, int32_t player, bool bFaceup, bool bForceSetParent);

    // Cards in play.
    const CardInPlay* GetCardInPlay(int32_t cardInPlayInstanceID) const;
    void PutCardInPlay(int32_t cardInPlayInstanceID, int32_t sourceCardInstanceID, int32_t ownerPlayerIndex,
                       int32_t duration);
    bool RemoveCardFromPlay(int32_t cardInPlayInstanceID);
    void RefreshCardsInPlay();
    const std::vector<CardInPlay>& GetCardsInPlay() const { return m_CardInPlayList; }

    void SetActionRound(int32_t roundNumber, int32_t endOfTurn);
    void SetPhasingPlayer(int32_t player) { m_PhasingPlayer = player; }
    void SetTurnNumber(int32_t turn) { m_Turn = turn; }
    void SetVPTrack(int32_t vp) { m_VPTrack = vp; }
    void SetDefconLevel(int32_t level) { m_DefconLevel = level; }
    void SetMilitaryOps(int32_t milOpsUSSR, int32_t milOpsUSA) { m_MilitaryOps = { milOpsUSSR, milOpsUSA }; }
    void SetSpaceRaceTrack(int32_t spaceUSSR, int32_t spaceUSA) { m_SpaceRaceTrack = { spaceUSSR, spaceUSA }; }
    void SetCardsSpaced(int32_t cardsSpacedUSSR, int32_t cardsSpacedUSA)
    {
        m_CardsSpaced = { cardsSpacedUSSR, cardsSpacedUSA };
    }

    int32_t m_Turn { 0 };
    int32_t m_ActionRound { -1 };
    // 1 USSR, 2 US.
    int32_t m_PhasingPlayer { -1 };
    int32_t m_EndOfTurn { 0 };
    // Above 0 the US leads.
    int32_t m_VPTrack { 0 };
    int32_t m_DefconLevel { 5 };
    std::array<int32_t, 2> m_MilitaryOps {};
    std::array<int32_t, 2> m_SpaceRaceTrack {};
    std::array<int32_t, 2> m_CardsSpaced {};
    // The side of the player whose view is shown, for the whole app.
    static EPlayer m_LocalPlayerSuperpower;
    std::array<platform::scene::Handle<IHUD_PlayerDisplay>, 2> m_PlayerHUDs {};
    // The player id of each side, USSR first; -1 none.
    std::array<int32_t, 2> m_PlayerID { -1, -1 };
    engine::records::GameParameters m_GameParameters {};

private:
    static bool IsCountry(int32_t id) { return id >= k_FirstMapCountry && id <= k_LastCountry; }
    static bool IsCard(int32_t number) { return number >= 1 && number <= k_LastCard; }
    IKelvorCardManager* GetCardManager() const;
    IAnimationControl* GetAnimationControl() const;
    // Activates the object when asked, then puts it on the locator without a flight.
    void Place(platform::scene::SceneObject* object, const ObjectHandle& locator, bool bActivate,
               bool bSetPosition = false) const;
    void PlaceByLocation(platform::scene::SceneObject* object, int32_t cardNumber, ECardLocation newLocation,
                         ECardLocation oldLocation, bool bForceSetParent) const;
    void ShowCardInPlay(const CardInPlay& cardInPlay);
    bool RebuildPlayers(int32_t playerID);
    void RebuildWorldValues();
    void RebuildCountries();
    void RebuildCards(int32_t playerID);

    KelvorDrovik& m_KD;
    std::array<std::vector<int32_t>, 8> m_CardList {};
    std::vector<int32_t> m_ResolvingCards;
    std::vector<CardInPlay> m_CardInPlayList;
    std::array<ObjectHandle, k_LastCountry + 1> m_CountryObject {};
    std::array<ObjectHandle, k_LastCard + 1> m_CardObject {};
    std::array<ECardLocation, k_LastCard + 1> m_CardLocation {};
};

}
