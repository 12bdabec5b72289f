/*
 * Gives the rules tests compile-time names for map countries and cards, so that a position or an
 * event can be written without bare numbers. The constants are plain ints: a country number
 * indexes the influence and country tables, while a card number goes to helpers such as TakeCard
 * or Event. The two groups share values, for example 7 is both k_Finland and
 * k_SocialistGovernments, so the compiler cannot catch a country passed where a card is meant.
 */
#pragma once

#include "kelvorlib/rules/RulesIds.h"

namespace kelvorlib::rules::test {

// The countries and cards the rules tests name beside those the rules themselves name
// (kelvorlib/rules/RulesIds.h), by their shared numbers.

// Countries.
inline constexpr int k_Finland = 7;
inline constexpr int k_Greece = 13;
inline constexpr int k_Austria = 14;
inline constexpr int k_EastGermany = 16;
// Scored as a European battleground that also borders the USSR, so US control of it earns both
// bonus points.
inline constexpr int k_Poland = 17;
inline constexpr int k_Libya = 24;
inline constexpr int k_Lebanon = 27;
inline constexpr int k_Iraq = 29;
inline constexpr int k_Iran = 30;
inline constexpr int k_Jordan = 31;
inline constexpr int k_SaudiArabia = 33;
inline constexpr int k_Afghanistan = 34;
inline constexpr int k_Burma = 37;
// Lies in Asia and in Southeast Asia: a battleground for the Asia score, and worth 2 points
// instead of 1 when Southeast Asia is scored by itself.
inline constexpr int k_Thailand = 39;
inline constexpr int k_Indonesia = 43;
inline constexpr int k_NorthKorea = 48;
inline constexpr int k_Cameroon = 56;
inline constexpr int k_Zaire = 57;
inline constexpr int k_Angola = 58;
inline constexpr int k_SouthAfrica = 59;
inline constexpr int k_Botswana = 60;
inline constexpr int k_Zimbabwe = 61;
inline constexpr int k_Mexico = 67;
inline constexpr int k_Guatemala = 68;
inline constexpr int k_Honduras = 70;
inline constexpr int k_CostaRica = 71;
inline constexpr int k_Panama = 72;
inline constexpr int k_Nicaragua = 73;
inline constexpr int k_Chile = 80;
inline constexpr int k_Argentina = 81;
inline constexpr int k_Brazil = 85;
inline constexpr int k_Venezuela = 86;

// Cards.
inline constexpr int k_AsiaScoring = 1;
inline constexpr int k_EuropeScoring = 2;
inline constexpr int k_MideastScoring = 3;
inline constexpr int k_DuckAndCover = 4;
inline constexpr int k_FiveYearPlan = 5;
inline constexpr int k_SocialistGovernments = 7;
inline constexpr int k_Fidel = 8;
inline constexpr int k_Blockade = 10;
// The scenario tests run this war with a die of 4, the lowest result that wins, so that a modifier
// of -1 is enough to lose it.
inline constexpr int k_KoreanWar = 11;
inline constexpr int k_ArabIsraeliWar = 13;
inline constexpr int k_Comecon = 14;
inline constexpr int k_WarsawPactFormed = 16;
inline constexpr int k_OlympicGames = 20;
inline constexpr int k_IndoPakistaniWar = 24;
inline constexpr int k_BrushWar = 36;
inline constexpr int k_CentralAmericaScoring = 37;
inline constexpr int k_ArmsRace = 39;
inline constexpr int k_Summit = 45;
inline constexpr int k_HowILearnedToStopWorrying = 46;
inline constexpr int k_Junta = 47;
inline constexpr int k_KitchenDebates = 48;
inline constexpr int k_SouthAfricanUnrest = 53;
inline constexpr int k_MuslimRevolution = 56;
inline constexpr int k_AbmTreaty = 57;
inline constexpr int k_CulturalRevolution = 58;
inline constexpr int k_LoneGunman = 62;
inline constexpr int k_AldrichAmes = 98;
// The late war position lists this card as removed, so it stays out of the deck even when the
// optional cards are switched on.
inline constexpr int k_OurManInTehran = 108;
inline constexpr int k_NonAlignedMovement = 121;
inline constexpr int k_MobutuSeseSeko = 122;
inline constexpr int k_BerlinWall = 123;
inline constexpr int k_StanislavPetrov = 124;
inline constexpr int k_KremlinFlu = 125;
inline constexpr int k_FirstLightning = 126;
inline constexpr int k_WhoLostChina = 127;
inline constexpr int k_DontWaitForTheTranslation = 128;
inline constexpr int k_NationalistChina = 140;

}
