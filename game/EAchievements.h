/*
 * Numbers the achievements handed to the controller's IncrementAchievement. The event dispatcher
 * names AdvanceSpaceRaceFirst itself, but casts the id in a library achievement event straight to
 * this type, so a value of this type need not match a named entry.
 */
#pragma once

#include <cstdint>

namespace game {

// The achievement ids the in-game code queues; the library's achievement events carry their own.
enum class EAchievements : int32_t
{
    // Kept below the run from 0 to 30, because 0 is already WinTutorial.
    NONE = -1,
    WinTutorial = 0,
    WinAsUSSR = 1,
    WinAsUSA = 2,
    WinByFinalScoring = 3,
    WinBy20VP = 4,
    WinByEuropeControl = 5,
    WinByDEFCON1 = 6,
    WinByWargames = 7,
    WinByCubanMissileCrisis = 8,
    WinAgainstAI = 9,
    LoseToAI = 10,
    LoseToAIByFinalScoring = 11,
    WinAnOnlineGame = 12,
    WinAnOnlineGameWith300RatingDiff = 13,
    WinInEarlyWar = 14,
    WinByVPWhenOppDominates4Regions = 15,
    DominateAnyRegion = 16,
    AdvanceSpaceRaceFirst = 17,
    PlayChinaCard = 18,
    HeadlineScoringCard = 19,
    WinWithoutPlayingChinaCard = 20,
    WinWithoutSpaceRaceAttempt = 21,
    WinAfterMaxingSpaceRace = 22,
    WinAfterOppHas18VP = 23,
    Score8VPFromSoutheastAsiaScoring = 24,
    Gain3VPFromArmsRaceForcedMissileEnvy = 25,
    Gain3VPFromWeWillBuryYouWhileU2InPlay = 26,
    Gain6VPFromOPEC = 27,
    Gain7VPFromAllianceForProgress = 28,
    PlayVoiceOfAmerica3TimesInOneGame = 29,
    PlayVoiceOfAmericaAtTurn10AR8 = 30,
};

}
