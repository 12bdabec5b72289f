#pragma once

namespace kelvorlib::rules {

// The countries and cards that rules and card events name, by their shared numbers. The rules
// data holds what they are; these are only the names the code uses for them.

// Countries (ECountry values).
inline constexpr int k_UK = 4;
inline constexpr int k_France = 10;
inline constexpr int k_WestGermany = 15;
inline constexpr int k_Czechoslovakia = 18;
inline constexpr int k_Hungary = 19;
inline constexpr int k_Yugoslavia = 20;
inline constexpr int k_Romania = 21;
inline constexpr int k_Bulgaria = 22;
inline constexpr int k_Egypt = 25;
inline constexpr int k_Israel = 26;
inline constexpr int k_Pakistan = 35;
inline constexpr int k_India = 36;
inline constexpr int k_Vietnam = 40;
inline constexpr int k_Japan = 45;
inline constexpr int k_Taiwan = 46;
inline constexpr int k_SouthKorea = 47;
inline constexpr int k_Cuba = 74;
inline constexpr int k_Canada = 3;
inline constexpr int k_Turkey = 23;

// Cards (ECard numbers) whose lasting effects other rules ask about.
inline constexpr int k_VietnamRevolts = 9;
inline constexpr int k_DeGaulleLeadsFrance = 17;
inline constexpr int k_Nato = 21;
inline constexpr int k_Containment = 25;
inline constexpr int k_USJapanMutualDefensePact = 27;
inline constexpr int k_RedScarePurge = 31;
inline constexpr int k_FormosanResolution = 35;
inline constexpr int k_UNIntervention = 32;
inline constexpr int k_CubanMissileCrisis = 40;
inline constexpr int k_NuclearSubs = 41;
inline constexpr int k_Quagmire = 42;
inline constexpr int k_SaltNegotiations = 43;
inline constexpr int k_BearTrap = 44;
inline constexpr int k_MissileEnvy = 49;
inline constexpr int k_WeWillBuryYou = 50;
inline constexpr int k_FlowerPower = 59;
inline constexpr int k_U2Incident = 60;
inline constexpr int k_Norad = 106;
inline constexpr int k_BrezhnevDoctrine = 51;
inline constexpr int k_WillyBrandt = 55;
inline constexpr int k_CampDavidAccords = 65;
inline constexpr int k_JohnPaulIIElectedPope = 68;
inline constexpr int k_LatinAmericanDeathSquads = 69;
inline constexpr int k_ShuttleDiplomacy = 73;
inline constexpr int k_TheIronLady = 83;
inline constexpr int k_NorthSeaOil = 86;
inline constexpr int k_TheReformer = 87;
inline constexpr int k_IranContraScandal = 93;
inline constexpr int k_Chernobyl = 94;
inline constexpr int k_TearDownThisWall = 96;
inline constexpr int k_AnEvilEmpire = 97;
inline constexpr int k_AldrichAmesRemix = 98;
inline constexpr int k_YuriAndSamantha = 109;
inline constexpr int k_AwacsSale = 110;
inline constexpr int k_Defectors = 103;

// Cards whose feats count as achievements.
inline constexpr int k_Opec = 61;
inline constexpr int k_VoiceOfAmerica = 74;
inline constexpr int k_AllianceForProgress = 78;

}
