/*
 * Turns an event type known only at run time into a call of one record type's Read. The public
 * function holds the list of record types and hands it to a fold that compares each k_Type in turn
 * and stops at the first match. The record is then thrown away, so what a caller gets is the run
 * of the reader itself.
 */
#pragma once

#include "engine/records/GameEvent.h"

namespace fuzz {

namespace detail {

template <typename... Records>
void ReadAs(engine::records::GameEvent::EventType type, engine::records::ConstByteSpan record)
{
    // Each record is read by its own type only, as the dispatcher does.
    (void)((type == Records::k_Type ? ((void)Records::Read(record), true) : false) || ...);
}

}

// Reads a game event's record as the record type its event type names.
inline void ReadRecord(engine::records::GameEvent::EventType type, engine::records::ConstByteSpan record)
{
    using namespace engine::records::GameEvent;
    // An event type whose record is not listed here is passed over without a read or an error.
    detail::ReadAs<AchievementData, ActionRound, AssignSides, BiddingResult, CardInPlayStatus, CardLocation,
                   CardsSpaced, ChinaCard, CommitPlayerDecision, CountryDefinition, CountryInfluence, CoupRoll,
                   CrisisCardRoll, DefconLevel, EffectRoll, EndTurn, FinalScoring, GameOver, HeadlineAnnounce,
                   LoadProgress, LogUpdated, MilitaryOps, Ostrel, OstrelCrisisCard, OutputEventAnimationAddInfluence,
                   OutputEventAnimationCard, OutputEventAnimationRemoveInfluence, OutputEventAnimationTargetCountry,
                   OutputEventAnimationVictoryPoints, OutputEventPause, PauseForRevealedCards, PhasingPlayer,
                   PopResolveCard, PopRevealCard, PushResolveCard, PushRevealCard, Realignment, ScoringCardPlayed,
                   SetHeadlineCardRevealed, SetRevealCardPlayer, SetStatecraftCardRevealed, ShuffledDiscardIntoDeck,
                   SpaceRaceRoll, SpaceRaceTrack, TrapRoll, TurnNumber, TutorialAISelectedOption, VPTrack, WarRoll>(
        type, record);
}

}
