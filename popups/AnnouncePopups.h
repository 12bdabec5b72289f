#pragma once

#include "board/MarkerVictoryPoints.h"
#include "game/IAnnouncePopup_Defcon.h"
#include "game/IAnnouncePopup_EndTurn.h"
#include "game/IAnnouncePopup_Headline.h"
#include "game/IAnnouncePopup_Reshuffle.h"
#include "game/IAnnouncePopup_Round.h"
#include "game/IAnnouncePopup_Turn.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "popups/AnnouncePopup.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace popups {

using SceneHandle = platform::scene::Handle<platform::scene::SceneObject>;
using TextHandle = platform::scene::Handle<platform::ui::Text>;

// A new turn: its number and war period, the cards added to the deck, each side's hand and rounds.
class AnnouncePopup_Turn : public AnnouncePopup<game::IAnnouncePopup_Turn>
{
public:
    static AnnouncePopup_Turn* Build(platform::scene::SceneObject& slot);
    // extraRound names the side with an eighth round from the space race: 1 USSR, 2 USA, else none.
    void SetTurnNumber(int32_t turnNumber, int32_t handSizeUSSR, int32_t handSizeUSA, int32_t extraRound) override;

    TextHandle m_turnText, m_WarText, m_USACardsDrawn, m_USAActionRounds, m_USSRCardsDrawn, m_USSRActionRounds,
        m_CardsAddedText;
    SceneHandle m_USASpaceRaceExtraAction, m_USSRSpaceRaceExtraAction, m_CardsAddedBase;
    platform::scene::Handle<platform::ui::Image> m_turnImage;
    // Turn t's picture at index t - 1.
    std::vector<platform::ui::Sprite> m_turnSprites;
};

// An action round of one side: turn, round and rounds left, the military operations still needed,
// the lasting effects on the side and a notice of the scoring cards it still holds.
class AnnouncePopup_Round : public AnnouncePopup<game::IAnnouncePopup_Round>
{
public:
    static constexpr int32_t k_maxDataSize = 1024;
    // The lasting-effect icons in the order of m_CardIcons.
    enum EIcon : size_t
    {
        MissileEnvy,
        KremlinFlu,
        Trap,
        CubanMissile,
        ScarePurge,
        Containment,
        Brezhnev,
        VietnamRevolts,
        WeWillBuryYou,
        NuclearSubs,
        FlowerPower,
        YuriSamantha,
        NORAD,
        IconCount
    };

    static AnnouncePopup_Round* Build(platform::scene::SceneObject& slot, bool bUSA);
    void SetRoundNumber(int32_t turnNumber, int32_t roundNumber, int32_t totalRounds, int32_t milOps,
                        int32_t milOpsNeeded, bool bIsSpaceRaceRound) override;
    void SetCardIcons(int32_t playerID, bool bAffectedByMissileCrisis, bool bAffectedByKremlinFlu) override;
    void SetScoreCardCount(int32_t cardCount) override;

    TextHandle m_turnText, m_roundText, m_roundsRemainingText, m_milOpsText, m_milOpsNeededText;
    SceneHandle m_spaceRaceIcon;
    std::array<SceneHandle, IconCount> m_CardIcons;
    SceneHandle m_ScoreCardCountGeneral, m_ScoreCardCountWarning, m_ScoreCardCountCritical;
    TextHandle m_ScoreCardCountTextGeneralText, m_ScoreCardCountTextWarningText;

private:
    int32_t m_roundsRemaining { 0 };
};

// The headline phase; with a space race lead it names who headlines second, and otherwise it
// closes by itself.
class AnnouncePopup_Headline : public AnnouncePopup<game::IAnnouncePopup_Headline>
{
public:
    static AnnouncePopup_Headline* Build(platform::scene::SceneObject& slot);
    void SetHeadlineData(bool bSpaceRace, const std::string& spaceRacePlayer,
                         const std::string& spaceRaceOpponent) override;

    SceneHandle m_SpaceRaceBase;
    TextHandle m_SpaceRacePlayer, m_SpaceRaceOpp;
};

// The end of a turn: each side's military operations against DEFCON and the points it loses; the
// net loss flies to the victory-point counter once, on Continue or at the end of the pause.
class AnnouncePopup_EndTurn : public AnnouncePopup<game::IAnnouncePopup_EndTurn>
{
public:
    static AnnouncePopup_EndTurn* Build(platform::scene::SceneObject& slot);
    void SetEndTurnData(int32_t defcon, int32_t USSROps, int32_t USAOps, int32_t spaceRace) override;
    int32_t GetVictoryPoints() const { return m_VictoryPoints; }

    TextHandle m_USA_MilOps, m_USA_DEFCON, m_USA_PointsLost, m_USSR_MilOps, m_USSR_DEFCON, m_USSR_PointsLost;
    SceneHandle m_USASpaceRace, m_USSRSpaceRace;
    platform::scene::Handle<board::MarkerVictoryPoints> m_CombinedVictoryPoints;

protected:
    void OnActivated() override;
    void BeforeFadeOut() override;

private:
    int32_t m_VictoryPoints { 0 };
};

// A change of the DEFCON level: the new level lit.
class AnnouncePopup_Defcon : public AnnouncePopup<game::IAnnouncePopup_Defcon>
{
public:
    static AnnouncePopup_Defcon* Build(platform::scene::SceneObject& slot);
    void SetDefconValues(int32_t oldDefcon, int32_t newDefcon) override;

    // Index DEFCON - 1.
    std::array<SceneHandle, 5> m_defconActiveObjects;
};

// The discard pile shuffled into the draw pile.
class AnnouncePopup_Reshuffle : public AnnouncePopup<game::IAnnouncePopup_Reshuffle>
{
public:
    static AnnouncePopup_Reshuffle* Build(platform::scene::SceneObject& slot);
};

}
