#include "ShippedScripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

namespace {

using namespace kelvorlib::data;
using kelvorlib::data::testing::ShippedScriptFolder;
using kelvorlib::data::testing::ShippedScripts;

TEST(ShippedScriptFolder, LoadsWithoutError)
{
    const ScriptLoader::Result result = ScriptLoader::Load(ShippedScriptFolder());
    ASSERT_TRUE(result.Ok()) << result.Error;
    EXPECT_TRUE(result.Error.empty());
}

TEST_F(ShippedScripts, MapFacts)
{
    ASSERT_EQ(m_Db.Countries.size(), 88u);
    int mapCountries = 0;
    int battlegrounds = 0;
    for (const CountryData& country : m_Db.Countries) {
        mapCountries += country.IsMapCountry() ? 1 : 0;
        battlegrounds += country.Battleground ? 1 : 0;
    }
    EXPECT_EQ(mapCountries, 84);
    EXPECT_EQ(battlegrounds, 29);

    // The superpower boxes and the countries that touch them.
    EXPECT_EQ(std::set<int>(m_Db.Countries[1].Neighbours.begin(), m_Db.Countries[1].Neighbours.end()),
              (std::set<int> { 7, 17, 21, 34, 48, 87 }));
    EXPECT_EQ(std::set<int>(m_Db.Countries[2].Neighbours.begin(), m_Db.Countries[2].Neighbours.end()),
              (std::set<int> { 3, 45, 67, 74 }));
    // Cross-border links.
    for (auto [a, b] :
         { std::pair { 10, 49 }, { 11, 50 }, { 23, 28 }, { 24, 51 }, { 25, 66 }, { 30, 34 }, { 30, 35 }, { 72, 77 } })
        EXPECT_TRUE(m_Db.Countries[a].IsAdjacentTo(b)) << a << "-" << b;

    // Region membership by value: Japan is Asia but not Southeast Asia; box 87 is in no region.
    EXPECT_TRUE(m_Db.Countries[45].InRegion(ERegion::Asia));
    EXPECT_FALSE(m_Db.Countries[45].InRegion(ERegion::SoutheastAsia));
    EXPECT_TRUE(m_Db.Countries[39].InRegion(ERegion::SoutheastAsia));
    EXPECT_TRUE(m_Db.Countries[39].InRegion(ERegion::Asia));
    EXPECT_FALSE(m_Db.Countries[87].InRegion(ERegion::Asia));
    EXPECT_TRUE(m_Db.Countries[7].InWesternEurope() && m_Db.Countries[7].InEasternEurope());
    EXPECT_TRUE(m_Db.Countries[23].InWesternEurope());
    EXPECT_FALSE(m_Db.Countries[16].InWesternEurope());
}

TEST_F(ShippedScripts, RegionScoringTables)
{
    struct Expected
    {
        ERegion Region;
        int Card;
        int Presence, Domination, Control;
        bool ControlWins;
        std::size_t Countries, Battlegrounds;
    };
    const Expected table[] = {
        { ERegion::Europe, 2, 3, 7, 0, true, 21, 5 },           { ERegion::Asia, 1, 3, 7, 9, false, 15, 6 },
        { ERegion::MiddleEast, 3, 3, 5, 7, false, 10, 6 },      { ERegion::Africa, 79, 1, 4, 6, false, 18, 5 },
        { ERegion::CentralAmerica, 37, 1, 3, 5, false, 10, 3 }, { ERegion::SouthAmerica, 81, 2, 5, 6, false, 10, 4 },
    };
    for (const Expected& want : table) {
        const RegionData* region = m_Db.Region(want.Region);
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(region->Kind, EScoringKind::Levels) << region->Name;
        EXPECT_EQ(region->ScoringCard, want.Card) << region->Name;
        EXPECT_EQ(region->PresenceVP, want.Presence) << region->Name;
        EXPECT_EQ(region->DominationVP, want.Domination) << region->Name;
        EXPECT_EQ(region->ControlWinsGame, want.ControlWins) << region->Name;
        if (!want.ControlWins) {
            EXPECT_EQ(region->ControlVP, want.Control) << region->Name;
        }
        EXPECT_EQ(region->Countries.size(), want.Countries) << region->Name;
        EXPECT_EQ(region->Battlegrounds.size(), want.Battlegrounds) << region->Name;
        EXPECT_TRUE(region->ScoredAtFinal) << region->Name;
    }
    const RegionData* southeastAsia = m_Db.Region(ERegion::SoutheastAsia);
    ASSERT_NE(southeastAsia, nullptr);
    EXPECT_EQ(southeastAsia->Kind, EScoringKind::PerCountry);
    EXPECT_EQ(southeastAsia->PerCountryVP, 1);
    EXPECT_EQ(southeastAsia->PerBattlegroundVP, 2);
    EXPECT_EQ(southeastAsia->Battlegrounds, std::vector<int> { 39 });
    EXPECT_FALSE(southeastAsia->ScoredAtFinal);
    EXPECT_EQ(m_Db.Region(ERegion::None), nullptr);

    ASSERT_EQ(m_Db.DefconRules.size(), 4u);
    for (const DefconRule& rule : m_Db.DefconRules)
        EXPECT_EQ(rule.ClosedRegions.size(), static_cast<std::size_t>(5 - rule.Defcon)) << rule.Defcon;
}

TEST_F(ShippedScripts, SpaceRaceTracks)
{
    // Box: operations, success roll, first VP, second VP.
    const int boxes[8][4] = { { 2, 3, 2, 1 }, { 2, 4, 0, 0 }, { 2, 3, 2, 0 }, { 2, 4, 0, 0 },
                              { 3, 3, 3, 1 }, { 3, 4, 0, 0 }, { 3, 3, 4, 2 }, { 4, 2, 2, 0 } };
    for (const SpaceRaceTrack* track : { &m_Db.StandardTrack, &m_Db.AlternateTrack }) {
        ASSERT_EQ(track->Boxes.size(), 8u);
        for (int box = 1; box <= 8; ++box) {
            const SpaceRaceBox& row = *track->Box(box);
            EXPECT_EQ(row.OperationsNeeded, boxes[box - 1][0]) << track->Name << box;
            EXPECT_EQ(row.MaxRoll, boxes[box - 1][1]) << track->Name << box;
            EXPECT_EQ(row.FirstVP, boxes[box - 1][2]) << track->Name << box;
            EXPECT_EQ(row.SecondVP, boxes[box - 1][3]) << track->Name << box;
        }
        EXPECT_EQ(track->Box(0), nullptr);
        EXPECT_EQ(track->Box(9), nullptr);
        EXPECT_EQ(track->AttemptsPerTurn, 1);
        EXPECT_EQ(track->Box(6)->Ability, ESpaceRaceAbility::DiscardAtTurnEnd);
        EXPECT_EQ(track->Box(8)->Ability, ESpaceRaceAbility::ExtraActionRound);
    }
    EXPECT_EQ(m_Db.StandardTrack.Box(2)->Ability, ESpaceRaceAbility::SecondAttempt);
    EXPECT_EQ(m_Db.StandardTrack.Box(4)->Ability, ESpaceRaceAbility::OpponentHeadlinesFirst);
    EXPECT_EQ(m_Db.AlternateTrack.Box(2)->Ability, ESpaceRaceAbility::InfluenceReduction);
    EXPECT_EQ(m_Db.AlternateTrack.Box(4)->Ability, ESpaceRaceAbility::CoupReroll);
}

TEST_F(ShippedScripts, CardSetsAndPeriods)
{
    const auto deckOf = [&](ECardSet set, EPeriod period) {
        std::vector<int> cards;
        for (const CardData& card : m_Db.Cards)
            if (card.Exists() && card.InDeck && card.Set == set && card.Period == period)
                cards.push_back(card.Number);
        return cards;
    };
    std::vector<int> early(35);
    std::iota(early.begin(), early.end(), 1);
    early.erase(std::find(early.begin(), early.end(), k_ChinaCard));
    early.push_back(103);
    EXPECT_EQ(deckOf(ECardSet::Standard, EPeriod::EarlyWar), early);
    EXPECT_EQ(deckOf(ECardSet::Standard, EPeriod::MidWar).size(), 46u);
    EXPECT_EQ(deckOf(ECardSet::Standard, EPeriod::LateWar).size(), 21u);
    EXPECT_EQ(deckOf(ECardSet::Optional, EPeriod::EarlyWar), (std::vector<int> { 104, 105, 106 }));
    EXPECT_EQ(deckOf(ECardSet::Optional, EPeriod::MidWar), (std::vector<int> { 107, 108 }));
    EXPECT_EQ(deckOf(ECardSet::Optional, EPeriod::LateWar), (std::vector<int> { 109, 110 }));
    EXPECT_EQ(deckOf(ECardSet::PromoPackOne, EPeriod::MidWar), (std::vector<int> { 121, 122, 123 }));
    EXPECT_EQ(deckOf(ECardSet::PromoPackOne, EPeriod::LateWar), (std::vector<int> { 124 }));
    EXPECT_EQ(deckOf(ECardSet::PromoPackTwo, EPeriod::EarlyWar), (std::vector<int> { 126, 127 }));
    EXPECT_EQ(deckOf(ECardSet::PromoPackTwo, EPeriod::MidWar), (std::vector<int> { 128 }));
    EXPECT_EQ(deckOf(ECardSet::PromoPackTwo, EPeriod::LateWar), (std::vector<int> { 125 }));

    const CardData* china = m_Db.Card(k_ChinaCard);
    ASSERT_NE(china, nullptr);
    EXPECT_FALSE(china->InDeck);
    EXPECT_EQ(m_Db.Card(115), nullptr);
    EXPECT_EQ(m_Db.Card(0), nullptr);
    EXPECT_EQ(m_Db.Card(147), nullptr);
    EXPECT_EQ(m_Db.Card(38)->ScoringRegion, ERegion::SoutheastAsia);
    EXPECT_EQ(m_Db.Card(139)->ScoringRegion, ERegion::Europe);
    EXPECT_TRUE(m_Db.Card(38)->RemovedAfterEvent);

    ASSERT_NE(m_Db.CardSet(1), nullptr);
    EXPECT_EQ(m_Db.CardSet(1)->Set, ECardSet::Optional);
    EXPECT_TRUE(m_Db.CardSet(8)->AlternateSpaceRace);
    EXPECT_EQ(m_Db.CardSet(16), nullptr);

    // Turn structure: hand size and action rounds.
    EXPECT_EQ(m_Db.Turn(3)->HandSize, 8);
    EXPECT_EQ(m_Db.Turn(3)->ActionRounds, 6);
    EXPECT_EQ(m_Db.Turn(4)->HandSize, 9);
    EXPECT_EQ(m_Db.Turn(10)->ActionRounds, 7);
    EXPECT_EQ(m_Db.Turn(8)->Period, EPeriod::LateWar);
    EXPECT_EQ(m_Db.Turn(11), nullptr);
}

int Total(const ScenarioSetup& setup, ESide side)
{
    int total = 0;
    for (const CountryInfluence& row : setup.Influence)
        total += side == ESide::USSR ? row.USSR : row.US;
    return total;
}

TEST_F(ShippedScripts, StandardSetups)
{
    const std::vector<int> eastern { 7, 14, 16, 17, 18, 19, 20, 21, 22 };
    const std::vector<int> western { 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 23 };
    for (EScenario id : { EScenario::STANDARD, EScenario::CCW, EScenario::OSTREL }) {
        const ScenarioSetup& setup = *m_Db.Scenario(id);
        EXPECT_EQ(Total(setup, ESide::USSR), 9) << setup.Name;
        EXPECT_EQ(Total(setup, ESide::US), 18) << setup.Name;
        ASSERT_EQ(setup.Placements.size(), 2u) << setup.Name;
        EXPECT_EQ(setup.Placements[0].Side, ESide::USSR);
        EXPECT_EQ(setup.Placements[0].Amount, 6);
        EXPECT_EQ(setup.Placements[0].Countries, eastern);
        EXPECT_EQ(setup.Placements[1].Side, ESide::US);
        EXPECT_EQ(setup.Placements[1].Amount, 7);
        EXPECT_EQ(setup.Placements[1].Countries, western);
        EXPECT_EQ(setup.StartTurn, 1);
        EXPECT_EQ(setup.Defcon, 5);
        EXPECT_TRUE(setup.Deck.empty());
    }
    EXPECT_EQ(m_Db.Scenario(EScenario::STANDARD)->ChinaCardHolder, static_cast<int>(ESide::USSR));
    EXPECT_EQ(m_Db.Scenario(EScenario::CCW)->ChinaCardHolder, -1);
    EXPECT_TRUE(m_Db.Scenario(EScenario::CCW)->ChineseCivilWarBox);
    EXPECT_TRUE(m_Db.Scenario(EScenario::OSTREL)->CrisisPhase);
    EXPECT_FALSE(m_Db.Scenario(EScenario::STANDARD)->CrisisPhase);
}

TEST_F(ShippedScripts, LateWarPosition)
{
    const ScenarioSetup& late = *m_Db.Scenario(EScenario::LATEWAR);
    EXPECT_EQ(late.StartTurn, 8);
    EXPECT_TRUE(late.StartsAtHeadline);
    EXPECT_EQ(late.VictoryPoints, -6);
    EXPECT_EQ(late.Defcon, 4);
    EXPECT_EQ(late.SpaceRaceUSSR, 4);
    EXPECT_EQ(late.SpaceRaceUS, 6);
    EXPECT_EQ(late.ChinaCardHolder, static_cast<int>(ESide::US));
    EXPECT_EQ(Total(late, ESide::USSR), 63);
    EXPECT_EQ(Total(late, ESide::US), 107);
    EXPECT_EQ(late.Deck.size(), 60u);
    EXPECT_EQ(late.Deck.size() + late.DeckOptional.size(), 65u);
    EXPECT_EQ(late.RemovedCards.size(), 38u);
    EXPECT_EQ(late.InPlay.size(), 4u);
    EXPECT_TRUE(late.PeriodSetsAdded);
    // Every non-placeholder card of 1 to 110 but the China card is in exactly one starting place.
    std::set<int> placed(late.Deck.begin(), late.Deck.end());
    placed.insert(late.DeckOptional.begin(), late.DeckOptional.end());
    placed.insert(late.RemovedCards.begin(), late.RemovedCards.end());
    placed.insert(late.RemovedOptionalCards.begin(), late.RemovedOptionalCards.end());
    for (const auto* list : { &late.InPlay, &late.InPlayOptional })
        for (const CardInPlayAtStart& card : *list)
            placed.insert(card.Card);
    for (int number = 1; number <= 110; ++number)
        EXPECT_EQ(placed.count(number), number == k_ChinaCard ? 0u : 1u) << number;
}

TEST_F(ShippedScripts, OstrelCards)
{
    ASSERT_EQ(m_Db.StatecraftCards.size(), 10u);
    ASSERT_EQ(m_Db.CrisisCards.size(), 6u);
    // Card, crisis, modifier.
    const int modifiers[][3] = {
        { 129, 143, -2 }, { 129, 144, -2 }, { 129, 141, -1 }, { 130, 141, -2 }, { 130, 146, -2 }, { 131, 142, -2 },
        { 131, 145, -2 }, { 132, 142, -2 }, { 132, 143, -2 }, { 133, 141, 0 },  { 134, 142, 2 },  { 134, 145, 2 },
        { 134, 146, 1 },  { 135, 143, 2 },  { 135, 146, 2 },  { 136, 141, 2 },  { 136, 146, 2 },  { 137, 144, 2 },
        { 137, 145, 2 },  { 137, 141, 1 },  { 138, 146, 0 },
    };
    for (const auto& row : modifiers)
        EXPECT_EQ(m_Db.StatecraftCard(row[0])->ModifierOn(row[1]), row[2]) << row[0] << " on " << row[1];
    EXPECT_TRUE(m_Db.StatecraftCard(133)->Dummy);
    EXPECT_EQ(m_Db.StatecraftCard(140), nullptr);

    for (const CrisisCardData& crisis : m_Db.CrisisCards) {
        ASSERT_EQ(crisis.Results.size(), 6u) << crisis.Number;
        EXPECT_EQ(crisis.ResultFor(6)->Result, 6);
        EXPECT_EQ(crisis.ResultFor(0), nullptr);
        EXPECT_EQ(crisis.ResultFor(7), nullptr);
    }
    const CrisisCardData& yalta = *m_Db.CrisisCard(142);
    EXPECT_FALSE(yalta.ResultFor(3)->AlliedBerlin);
    for (int result : { 4, 5, 6 })
        EXPECT_TRUE(yalta.ResultFor(result)->AlliedBerlin) << result;
    const CrisisCardData& election = *m_Db.CrisisCard(143);
    EXPECT_EQ(election.ResultFor(6)->VictoryPoints, 1);
    ASSERT_EQ(election.ResultFor(1)->Influence.size(), 2u);
    EXPECT_EQ(election.ResultFor(1)->Influence[0].Side, ESide::US);
    EXPECT_EQ(election.ResultFor(1)->Influence[0].Country, 4);
    EXPECT_EQ(election.ResultFor(1)->Influence[0].Amount, -2);
    const CrisisCardData& civilWar = *m_Db.CrisisCard(146);
    EXPECT_EQ(civilWar.ResultFor(3)->ChinaCard, EChinaCardStart::USSRFaceDown);
    EXPECT_EQ(civilWar.ResultFor(5)->NationalistChina, ENationalistChina::EarlyWarSet);
    EXPECT_EQ(civilWar.ResultFor(6)->NationalistChina, ENationalistChina::USHand);
    EXPECT_EQ(m_Db.CrisisCard(141)->Leaning, ECardSide::USSR);
    EXPECT_EQ(m_Db.CrisisCard(146)->Leaning, ECardSide::US);
}

}

namespace {

TEST_F(ShippedScripts, EventParametersKeepTheirTypes)
{
    const EventParameters& koreanWar = m_Db.Card(11)->Event;
    EXPECT_EQ(koreanWar.GetInt("war_country"), 47);
    EXPECT_EQ(koreanWar.GetIntList("war_country"), EventParameters::IntList {}); // an integer, not a list
    EXPECT_EQ(koreanWar.GetInt("missing", -7), -7);
    EXPECT_EQ(m_Db.Card(24)->Event.GetIntList("war_countries"), (EventParameters::IntList { 35, 36 }));
    EXPECT_EQ(m_Db.Card(43)->Event.GetInt("coup_die_modifier"), -1);
    EXPECT_TRUE(m_Db.Card(8)->Event.GetBool("remove_all_us"));
    EXPECT_EQ(m_Db.Card(82)->Event.GetText("lasts"), "GAME");
    EXPECT_EQ(m_Db.Card(82)->Event.GetInt("lasts", -1), -1); // a text, not an integer
    EXPECT_EQ(m_Db.Card(123)->Event.GetInt("blocked_by_card"), 96);
    EXPECT_TRUE(m_Db.Card(1)->Event.Empty());

    // War cards: target number, VP and military operations of their entries.
    const int wars[][4] = { { 11, 4, 2, 2 }, { 13, 4, 2, 2 }, { 24, 4, 2, 2 }, { 36, 3, 1, 3 }, { 102, 4, 2, 2 } };
    for (const auto& war : wars) {
        const EventParameters& event = m_Db.Card(war[0])->Event;
        EXPECT_EQ(event.GetInt("war_roll"), war[1]) << war[0];
        EXPECT_EQ(event.GetInt("war_vp"), war[2]) << war[0];
        EXPECT_EQ(event.GetInt("war_milops"), war[3]) << war[0];
    }
    // Cards that stay in play say for how long.
    for (int number : { 9,  17, 21, 25, 27, 31, 35, 40, 41, 42, 43,  44,  50,  51, 55,
                        59, 60, 69, 73, 82, 86, 87, 93, 94, 98, 106, 109, 124, 125 })
        EXPECT_FALSE(m_Db.Card(number)->Event.GetText("lasts").empty()) << number;
}

}
