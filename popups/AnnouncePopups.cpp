/*
 * Fills the announcements with game data: the setters turn turn, round, card and DEFCON numbers
 * into label texts and into parts shown or hidden. They write through handles that the Build
 * methods stored, and are meant to run before ActivatePopup starts the fade. Two of them leave
 * state behind for a later call: SetRoundNumber keeps the rounds left for SetScoreCardCount, and
 * SetEndTurnData keeps the net points for BeforeFadeOut.
 */
#include "popups/AnnouncePopups.h"

#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "engine/records/GameEvent.h"
#include "game/ECard.h"
#include "game/IMusicHandler_Kelvor.h"
#include "game/KelvorDrovik.h"
#include "game/SoundEffects.h"
#include "popups/PopupTable.h"

#include <algorithm>
#include <utility>

namespace popups {

using engine::KelvorLib;
using engine::records::GameEvent::CardInPlayStatus;
using game::ECard;
using game::GetCardInstanceId;

namespace {

std::string Decimal(int32_t value)
{
    return std::to_string(value);
}

// "1 Score Card" or "2 Score Cards".
std::string ScoreCards(int32_t count)
{
    return Decimal(count) + " Score Card" + (count >= 2 ? "s" : "");
}

// Who must own a card in play for its icon to show, seen from the player passed to SetCardIcons.
enum class EOwner
{
    Phasing,
    Opponent,
    Any
};

// One card that lights one icon. Several rows may share an icon, as Quagmire and Bear Trap share
// Trap; either card is then enough.
struct EffectIcon
{
    ECard card;
    AnnouncePopup_Round::EIcon icon;
    EOwner owner;
};

// The lasting effects shown for the phasing side: its own, the opponent's against it, and NORAD.
constexpr std::array k_EffectIcons {
    EffectIcon { ECard::VIETNAMREVOLTS, AnnouncePopup_Round::VietnamRevolts, EOwner::Phasing },
    EffectIcon { ECard::CONTAINMENT, AnnouncePopup_Round::Containment, EOwner::Phasing },
    EffectIcon { ECard::NUCLEARSUBS, AnnouncePopup_Round::NuclearSubs, EOwner::Phasing },
    EffectIcon { ECard::BREZHNEVDOCTRINE, AnnouncePopup_Round::Brezhnev, EOwner::Phasing },
    EffectIcon { ECard::REDSCAREPURGE, AnnouncePopup_Round::ScarePurge, EOwner::Opponent },
    EffectIcon { ECard::CUBANMISSILECRISIS, AnnouncePopup_Round::CubanMissile, EOwner::Opponent },
    EffectIcon { ECard::QUAGMIRE, AnnouncePopup_Round::Trap, EOwner::Opponent },
    EffectIcon { ECard::BEARTRAP, AnnouncePopup_Round::Trap, EOwner::Opponent },
    EffectIcon { ECard::WEWILLBURYYOU, AnnouncePopup_Round::WeWillBuryYou, EOwner::Opponent },
    EffectIcon { ECard::FLOWERPOWER, AnnouncePopup_Round::FlowerPower, EOwner::Opponent },
    EffectIcon { ECard::YURIANDSAMANTHA, AnnouncePopup_Round::YuriSamantha, EOwner::Opponent },
    EffectIcon { ECard::NORAD, AnnouncePopup_Round::NORAD, EOwner::Any },
};

}

void AnnouncePopup_Turn::SetTurnNumber(int32_t t, int32_t handSizeUSSR, int32_t handSizeUSA, int32_t extraRound)
{
    PopupKit::SetText(m_turnText, Decimal(t));
    // Turns up to 3 are EARLY, 4 to 7 MID and later ones LATE. The cards-added notice belongs to
    // the first turn of the two later periods, 4 and 8, and is hidden on the others.
    PopupKit::SetText(m_WarText, t <= 3 ? "EARLY" : t <= 7 ? "MID" : "LATE");
    const bool bCardsAdded = t == 4 || t == 8;
    PopupKit::SetShown(m_CardsAddedBase.Get(), bCardsAdded);
    if (bCardsAdded)
        PopupKit::SetText(m_CardsAddedText, t == 4 ? "MID WAR Cards added" : "LATE WAR Cards added");
    // The hands the library deals; a library that sends none gets the rules' hand size.
    const int32_t dealt = t <= 3 ? 8 : 9;
    // On turn 5 a size of 0 reads "9 Cards in Hand", while a size of 7 is shown as 7.
    const auto hand = [dealt](int32_t size) { return Decimal(size > 0 ? size : dealt) + " Cards in Hand"; };
    PopupKit::SetText(m_USSRCardsDrawn, hand(handSizeUSSR));
    PopupKit::SetText(m_USACardsDrawn, hand(handSizeUSA));
    // The extra round goes to one side at most: on turn 5 with extraRound 2 the USA label says 8
    // and the USSR label 7.
    const int32_t rounds = t > 3 ? 7 : 6;
    PopupKit::SetText(m_USAActionRounds, Decimal(rounds + (extraRound == 2 ? 1 : 0)) + " Action Rounds");
    PopupKit::SetText(m_USSRActionRounds, Decimal(rounds + (extraRound == 1 ? 1 : 0)) + " Action Rounds");
    PopupKit::SetShown(m_USASpaceRaceExtraAction.Get(), extraRound == 2);
    PopupKit::SetShown(m_USSRSpaceRaceExtraAction.Get(), extraRound == 1);
    // A turn without a picture of its own leaves the image's sprite as it was.
    if (platform::ui::Image* image = m_turnImage.Get(); image != nullptr && t >= 1)
        if (const auto index = static_cast<size_t>(t - 1); index < m_turnSprites.size())
            image->SetSprite(m_turnSprites[index]);
    if (game::KelvorDrovik* controller = PopupTable::FindController(*GetObject()))
        if (game::IMusicHandler_Kelvor* music = controller->m_musicHandler.Get())
            music->PlayTurnTrackAudio(t);
}

void AnnouncePopup_Round::SetRoundNumber(int32_t turnNumber, int32_t roundNumber, int32_t totalRounds, int32_t milOps,
                                         int32_t milOpsNeeded, bool bIsSpaceRaceRound)
{
    // Counts the current round too: round 6 of 7 gives 2, and round 7 of 7 gives 1, which reads
    // "Final Round!". SetScoreCardCount measures against this value, so it has to be called after
    // this method.
    m_roundsRemaining = totalRounds - roundNumber + 1;
    PopupKit::SetText(m_turnText, Decimal(turnNumber));
    PopupKit::SetText(m_roundText, Decimal(roundNumber));
    PopupKit::SetText(m_roundsRemainingText,
                      m_roundsRemaining <= 1 ? "Final Round!" : Decimal(m_roundsRemaining) + " Rounds Remaining");
    PopupKit::SetText(m_milOpsText, Decimal(milOps));
    PopupKit::SetText(m_milOpsNeededText, Decimal(milOpsNeeded));
    PopupKit::SetShown(m_spaceRaceIcon.Get(), bIsSpaceRaceRound);
}

void AnnouncePopup_Round::SetScoreCardCount(int32_t c)
{
    // Compares the scoring cards held with the rounds left, this one included. With 3 rounds left,
    // 1 card is general, 2 are a warning and 3 or more are critical. The ranges don't overlap, so
    // at most one notice shows, and a count of 0 hides all three. In the final round a single card
    // is already critical.
    const int32_t r = m_roundsRemaining;
    const bool bGeneral = c > 0 && c < r - 1;
    const bool bWarning = c > 0 && c == r - 1;
    const bool bCritical = c > 0 && c >= r;
    PopupKit::SetShown(m_ScoreCardCountGeneral.Get(), bGeneral);
    PopupKit::SetShown(m_ScoreCardCountWarning.Get(), bWarning);
    PopupKit::SetShown(m_ScoreCardCountCritical.Get(), bCritical);
    if (bGeneral)
        PopupKit::SetText(m_ScoreCardCountTextGeneralText, ScoreCards(c) + " currently in Hand");
    if (bWarning)
        PopupKit::SetText(m_ScoreCardCountTextWarningText,
                          ScoreCards(c) + " in Hand, Game LOSS at End of TURN imminent");
}

void AnnouncePopup_Round::SetCardIcons(int32_t p, bool bAffectedByMissileCrisis, bool bAffectedByKremlinFlu)
{
    // Starts all false and is written to every icon at the end, so effects that have lapsed since
    // the last call disappear. Two icons have no row in the table and take their value from the
    // caller's flags after the loop.
    std::array<bool, IconCount> shown {};
    engine::RecordBuffer buffer(k_maxDataSize);
    const int32_t count = KelvorLib::GetCardsInPlay(buffer.Data(), buffer.Size());
    // A count beyond what the buffer holds reads only the records that fit.
    for (const CardInPlayStatus& card : buffer.ReadList<CardInPlayStatus>(count))
        for (const EffectIcon& effect : k_EffectIcons) {
            if (card.sourcecard_instance_id != GetCardInstanceId(effect.card))
                continue;
            const bool bOwn = card.owner_index == p;
            // For a row that isn't Any, the icon lights when the wanted side and the real owner
            // agree. Containment (Phasing) needs bOwn true; Quagmire (Opponent) needs it false,
            // since it hinders the side that doesn't own it.
            if (effect.owner == EOwner::Any || (effect.owner == EOwner::Phasing) == bOwn)
                shown[effect.icon] = true;
        }
    shown[MissileEnvy] = bAffectedByMissileCrisis;
    shown[KremlinFlu] = bAffectedByKremlinFlu;
    for (size_t i = 0; i < IconCount; ++i)
        PopupKit::SetShown(m_CardIcons[i].Get(), shown[i]);
}

void AnnouncePopup_Headline::SetHeadlineData(bool bSpaceRace, const std::string& spaceRacePlayer,
                                             const std::string& spaceRaceOpponent)
{
    PopupKit::SetShown(m_SpaceRaceBase.Get(), bSpaceRace);
    // Without a lead the popup becomes automatic, so StartTimer will run the pause. This must come
    // before ActivatePopup, which reads the mode to decide on the Continue button, and a later
    // SetDisplayAutomatic(false) would undo it. With a lead the mode stays as it was.
    if (!bSpaceRace) {
        UseAnimator(false);
        return;
    }
    // The names are shown as typed; the labels take no markup from them.
    PopupKit::SetText(m_SpaceRacePlayer, spaceRacePlayer);
    PopupKit::SetText(m_SpaceRaceOpp, spaceRaceOpponent);
}

void AnnouncePopup_EndTurn::SetEndTurnData(int32_t d, int32_t USSROps, int32_t USAOps, int32_t s)
{
    // A side loses the points by which its operations fall short of DEFCON: at DEFCON 3, 1
    // operation loses 2 points and 4 lose none.
    const auto lost = [d](int32_t ops) { return ops < d ? d - ops : 0; };
    PopupKit::SetText(m_USA_MilOps, Decimal(USAOps));
    PopupKit::SetText(m_USA_DEFCON, Decimal(d));
    PopupKit::SetText(m_USA_PointsLost, Decimal(lost(USAOps)));
    PopupKit::SetText(m_USSR_MilOps, Decimal(USSROps));
    PopupKit::SetText(m_USSR_DEFCON, Decimal(d));
    PopupKit::SetText(m_USSR_PointsLost, Decimal(lost(USSROps)));
    PopupKit::SetShown(m_USASpaceRace.Get(), s == 2);
    PopupKit::SetShown(m_USSRSpaceRace.Get(), s == 1);
    // Positive when the USSR loses more, negative when the USA does. Losses of 3 and 1 leave 2;
    // equal losses cancel to 0, and then nothing flies.
    m_VictoryPoints = lost(USSROps) - lost(USAOps);
    if (board::MarkerVictoryPoints* marker = m_CombinedVictoryPoints.Get()) {
        // Switched on again because BeforeFadeOut hides the marker after each flight.
        marker->GetObject()->SetActive(true);
        marker->SetVictoryPoints(m_VictoryPoints);
    }
}

void AnnouncePopup_EndTurn::OnActivated()
{
    if (game::KelvorDrovik* controller = PopupTable::FindController(*GetObject()))
        controller->PlaySoundEffect(game::SoundEffects::EndTurn);
}

void AnnouncePopup_EndTurn::BeforeFadeOut()
{
    // OnActionButtonGeneric and the pause timer both call this hook, so it can run more than once.
    // Clearing the points at the end makes a repeated call stop here.
    if (m_VictoryPoints == 0)
        return;
    if (board::MarkerVictoryPoints* marker = m_CombinedVictoryPoints.Get()) {
        // The animation is given the marker's object, so it is started before the marker is
        // hidden.
        if (game::KelvorDrovik* controller = PopupTable::FindController(*GetObject()))
            controller->StartAnimationVictoryPoints(m_VictoryPoints, marker->GetObject());
        marker->GetObject()->SetActive(false);
    }
    m_VictoryPoints = 0;
}

void AnnouncePopup_Defcon::SetDefconValues(int32_t, int32_t newDefcon)
{
    // The old level isn't used. Level 3 lights index 2, and a value outside 1 to 5 matches no
    // index and leaves all lamps dark.
    for (size_t i = 0; i < m_defconActiveObjects.size(); ++i)
        PopupKit::SetShown(m_defconActiveObjects[i].Get(), static_cast<int32_t>(i) == newDefcon - 1);
}

}
