/*
 * Compares the card definition table with a second, hand-written copy of its contents: titles,
 * prefab names, types, factions and operations values. The fixture builds the table before each
 * test, and Row fetches one entry from it. Expected values are kept as compact lists and number
 * ranges, which the tests expand into maps keyed by card number and then compare row by row.
 * Further tests cover lookups that must fail, a repeated build, and the conversion between card
 * numbers and instance ids.
 */
#include "cards/KelvorCardDefinitions.h"
#include "game/ECard.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using cards::KelvorCardDefinition;
using cards::KelvorCardDefinitions;
using T = KelvorCardDefinition::ECardType;
using F = KelvorCardDefinition::ECardFaction;

// The table is reached through static functions, so the fixture holds no data; SetUp builds the
// table anew for each test.
class CardTableTest : public ::testing::Test
{
protected:
    void SetUp() override { KelvorCardDefinitions::CreateDefinitions(); }

    // Meant for numbers from 0 to k_RowCount - 1, where a row exists. It uses EXPECT because the
    // fatal ASSERT macros cannot be used in a function that returns a value.
    static const KelvorCardDefinition& Row(int number)
    {
        const KelvorCardDefinition* row = KelvorCardDefinitions::GetCardDefinition(number);
        EXPECT_NE(row, nullptr) << number;
        return *row;
    }
};

// Text is compared with the stored name character by character, so asterisks and quotation marks
// belong to it.
struct Title
{
    int Number;
    const char* Text;
};

// Every stored title of the card table; 111 to 120 are empty placeholders.
const Title k_Titles[] = {
    { 1, "Asia Scoring" },
    { 2, "Europe Scoring" },
    { 3, "Mideast Scoring" },
    { 4, "Duck and Cover" },
    { 5, "Five Year Plan" },
    { 6, "The China Card" },
    { 7, "Socialist Governments" },
    { 8, "Fidel*" },
    { 9, "Vietnam Revolts*" },
    { 10, "Blockade*" },
    { 11, "Korean War*" },
    { 12, "Romanian Abdication*" },
    { 13, "Arab-Israeli War" },
    { 14, "COMECON*" },
    { 15, "Nasser*" },
    { 16, "Warsaw Pact Formed*" },
    { 17, "De Gaulle Leads France*" },
    { 18, "Captured Nazi Scientist*" },
    { 19, "Truman Doctrine*" },
    { 20, "Olympic Games" },
    { 21, "NATO*" },
    { 22, "Independent Reds*" },
    { 23, "Marshall Plan*" },
    { 24, "Indo-Pakistani War" },
    { 25, "Containment*" },
    { 26, "CIA Created*" },
    { 27, "US/Japan Mutual Defense Pact*" },
    { 28, "Suez Crisis*" },
    { 29, "East European Unrest" },
    { 30, "Decolonization" },
    { 31, "Red Scare/Purge" },
    { 32, "UN Intervention" },
    { 33, "De-Stalinization*" },
    { 34, "Nuclear Test Ban" },
    { 35, "Formosan Resolution*" },
    { 36, "Brush War" },
    { 37, "Central America Scoring" },
    { 38, "Southeast Asia Scoring*" },
    { 39, "Arms Race" },
    { 40, "Cuban Missile Crisis*" },
    { 41, "Nuclear Subs*" },
    { 42, "Quagmire*" },
    { 43, "SALT Negotiations*" },
    { 44, "Bear Trap*" },
    { 45, "Summit" },
    { 46, "How I Learned To Stop Worrying*" },
    { 47, "Junta" },
    { 48, "Kitchen Debates*" },
    { 49, "Missile Envy" },
    { 50, "\"We Will Bury You\"*" },
    { 51, "Brezhnev Doctrine*" },
    { 52, "Portuguese Empire Crumbles*" },
    { 53, "South African Unrest" },
    { 54, "Allende*" },
    { 55, "Willy Brandt*" },
    { 56, "Muslim Revolution" },
    { 57, "ABM Treaty" },
    { 58, "Cultural Revolution*" },
    { 59, "Flower Power*" },
    { 60, "U2 Incident*" },
    { 61, "OPEC" },
    { 62, "\"Lone Gunman\"*" },
    { 63, "Colonial Rear Guards" },
    { 64, "Panama Canal Returned*" },
    { 65, "Camp David Accords*" },
    { 66, "Puppet Governments*" },
    { 67, "Grain Sales To Soviets" },
    { 68, "John Paul II Elected Pope*" },
    { 69, "Latin American Death Squads" },
    { 70, "OAS Founded" },
    { 71, "Nixon Plays The China Card*" },
    { 72, "Sadat Expels Soviets*" },
    { 73, "Shuttle Diplomacy" },
    { 74, "The Voice of America" },
    { 75, "Liberation Theology" },
    { 76, "Ussuri River Skirmish*" },
    { 77, "\"Ask Not What Your Country...\"*" },
    { 78, "Alliance For Progress*" },
    { 79, "Africa Scoring" },
    { 80, "\"One Small Step...\"" },
    { 81, "South America Scoring" },
    { 82, "Iranian Hostage Crisis*" },
    { 83, "The Iron Lady*" },
    { 84, "Reagan Bombs Libya*" },
    { 85, "Star Wars*" },
    { 86, "North Sea Oil*" },
    { 87, "The Reformer*" },
    { 88, "Marine Barracks Bombing*" },
    { 89, "Soviets Shoot Down KAL-007*" },
    { 90, "Glasnost*" },
    { 91, "Ortega Elected in Nicaragua*" },
    { 92, "Terrorism" },
    { 93, "Iran-Contra Scandal*" },
    { 94, "Chernobyl*" },
    { 95, "Latin American Debt Crisis" },
    { 96, "Tear Down This Wall*" },
    { 97, "\"An Evil Empire\"*" },
    { 98, "Aldrich Ames Remix*" },
    { 99, "Pershing II Deployed*" },
    { 100, "Wargames*" },
    { 101, "Solidarity*" },
    { 102, "Iran-Iraq War*" },
    { 103, "Defectors" },
    { 104, "The Cambridge Five" },
    { 105, "Special Relationship" },
    { 106, "NORAD*" },
    { 107, "Che" },
    { 108, "Our Man in Tehran*" },
    { 109, "Yuri and Samantha*" },
    { 110, "AWACS Sale To Saudis*" },
    { 121, "Non-Aligned Movement" },
    { 122, "Mobutu Sese Seko" },
    { 123, "Berlin Wall" },
    { 124, "Stanislav Petrov" },
    { 125, "Kremlin Flu" },
    { 126, "First Lightning" },
    { 127, "Who Lost China" },
    { 128, "Don't Wait for the Translation" },
    { 129, "Andropov" },
    { 130, "Khrushchev" },
    { 131, "Molotov" },
    { 132, "Beria" },
    { 133, "Dummy Card - USSR" },
    { 134, "Kennan" },
    { 135, "Acheson" },
    { 136, "Marshall" },
    { 137, "Dulles" },
    { 138, "Dummy Card - USA" },
    { 139, "Europe Scoring - Allied Berlin" },
    { 140, "Nationalist China" },
    { 141, "VE Day" },
    { 142, "Yalta and Potsdam" },
    { 143, "1945 UK Election" },
    { 144, "Israel" },
    { 145, "VJ Day" },
    { 146, "Chinese Civil War" },
};

// One group stands for all cards that share a side and an operations value, so moving a card to
// another value means moving its number to another list.
struct EventGroup
{
    F Faction;
    int Operations;
    std::vector<int> Cards;
};

// The event cards grouped by side and operations value.
const EventGroup k_EventGroups[] = {
    { F::E_CARDFACTION_USSR, 1, { 10, 12, 15, 54, 62, 127 } },
    { F::E_CARDFACTION_USSR, 2, { 8, 9, 11, 13, 30, 52, 53, 55, 75, 88, 91, 93, 95, 104, 109, 123, 126 } },
    { F::E_CARDFACTION_USSR, 3, { 7, 14, 16, 17, 28, 33, 42, 51, 58, 60, 61, 82, 87, 98, 99, 107 } },
    { F::E_CARDFACTION_USSR, 4, { 50, 56, 59, 90 } },
    { F::E_CARDFACTION_USA, 1, { 19, 26, 48, 64, 70, 72 } },
    { F::E_CARDFACTION_USA, 2, { 22, 35, 41, 63, 65, 66, 67, 68, 71, 74, 84, 85, 101, 103, 105, 108, 122, 125, 140 } },
    { F::E_CARDFACTION_USA, 3, { 4, 5, 25, 29, 44, 73, 76, 77, 78, 83, 86, 94, 96, 97, 106, 110, 128 } },
    { F::E_CARDFACTION_USA, 4, { 21, 23, 27, 89 } },
    { F::E_CARDFACTION_NEUTRAL, 1, { 18, 32, 45, 121 } },
    { F::E_CARDFACTION_NEUTRAL, 2, { 20, 24, 46, 47, 49, 69, 80, 92, 102 } },
    { F::E_CARDFACTION_NEUTRAL, 3, { 36, 39, 40, 43, 124 } },
    { F::E_CARDFACTION_NEUTRAL, 4, { 6, 31, 34, 57, 100 } },
};

// Derives the prefab name from the number in three runs: 0 to 120 are plain digits, 121 to 140
// restart at P001, and 141 to 146 use the crisis names. So 7 gives 007, 139 gives P019 and 141
// gives CC05.
std::string ExpectedPrefab(int number)
{
    // The crisis names do not follow the card numbers, so they are listed in card order, starting
    // with card 141.
    static const char* const k_Crisis[] = { "CC05", "CC02", "CC03", "CC04", "CC06", "CC01" };
    const auto threeDigits = [](int value) {
        const std::string digits = std::to_string(value);
        // Pads with zeros on the left. The value must have at most three digits, as the unsigned
        // subtraction would wrap around for more.
        return std::string(3 - digits.size(), '0') + digits;
    };
    if (number <= 120)
        return threeDigits(number);
    if (number <= 140)
        return "P" + threeDigits(number - 120);
    // Valid for 141 to 146 alone, which become indices 0 to 5.
    return k_Crisis[number - 141];
}

TEST_F(CardTableTest, EveryTitleMatchesItsNumber)
{
    // A map keyed by number folds duplicates together: a number typed twice would leave another
    // one out, and the size check below would notice.
    std::map<int, std::string> titles;
    for (const Title& title : k_Titles)
        titles[title.Number] = title.Text;
    // The placeholders are real rows with empty names, so they are added here to be checked like
    // the others.
    for (int number = 111; number <= 120; ++number)
        titles[number] = "";
    // 136 listed titles and 10 placeholders make 146. Row 0 is not in the map and is checked
    // separately.
    ASSERT_EQ(titles.size(), 146u);
    EXPECT_EQ(Row(0).Name, "Cardback");
    for (const auto& [number, title] : titles)
        EXPECT_EQ(Row(number).Name, title) << number;
}

TEST_F(CardTableTest, PrefabNumbersFollowTheirRuns)
{
    EXPECT_EQ(Row(0).PrefabNumber, "000");
    // Starts at 1 because row 0 has its own check above; the last number is 146.
    for (int number = 1; number < KelvorCardDefinitions::k_RowCount; ++number)
        EXPECT_EQ(Row(number).PrefabNumber, ExpectedPrefab(number)) << number;
}

TEST_F(CardTableTest, TypesFactionsAndOperationsOfEveryRow)
{
    struct Expected
    {
        // These defaults are the expected result for row 0 and for the placeholders 111 to 120,
        // which no later step changes.
        T Type { T::E_CARDTYPE_NONE };
        F Faction { F::E_CARDFACTION_NONE };
        int Operations { 0 };
    };
    std::map<int, Expected> expected;
    for (int number = 0; number < KelvorCardDefinitions::k_RowCount; ++number)
        expected[number] = {};
    // Scoring cards, like the crisis cards below, set just the type, so they are expected to have
    // no faction and no operations value.
    for (int number : { 1, 2, 3, 37, 38, 79, 81, 139 })
        expected[number].Type = T::E_CARDTYPE_SCORING;
    // Ten cards split evenly: 129 to 133 belong to the USSR and 134 to 138 to the USA, all with
    // zero operations.
    for (int number = 129; number <= 138; ++number)
        expected[number]
            = { T::E_CARDTYPE_STATECRAFT, number <= 133 ? F::E_CARDFACTION_USSR : F::E_CARDFACTION_USA, 0 };
    for (int number = 141; number <= 146; ++number)
        expected[number].Type = T::E_CARDTYPE_CRISIS;
    std::set<int> events;
    for (const EventGroup& group : k_EventGroups)
        for (int number : group.Cards) {
            // insert reports false for a number already present, which catches a card listed in
            // two groups before the later entry silently replaces the earlier one.
            EXPECT_TRUE(events.insert(number).second) << number << " listed twice";
            expected[number] = { T::E_CARDTYPE_EVENT, group.Faction, group.Operations };
        }
    // Every row from 4 to 110 that is not a scoring card, 121 to 128 and 140 is an event.
    EXPECT_EQ(events.size(), 107u - 4u + 9u);

    // Goes through every row, including those left at the defaults, so a value in a row that
    // should be blank fails too.
    for (const auto& [number, want] : expected) {
        const KelvorCardDefinition& row = Row(number);
        EXPECT_EQ(row.CardType, want.Type) << number;
        EXPECT_EQ(row.Faction, want.Faction) << number;
        EXPECT_EQ(row.OperationsPoints, want.Operations) << number;
    }
}

TEST_F(CardTableTest, LookupsOutsideTheTableYieldNothing)
{
    // -1 and 147 are the nearest numbers outside the table, whose rows run from 0 to 146.
    EXPECT_EQ(KelvorCardDefinitions::GetCardDefinition(-1), nullptr);
    EXPECT_EQ(KelvorCardDefinitions::GetCardDefinition(147), nullptr);
    EXPECT_EQ(KelvorCardDefinitions::GetCardName(-1), "");
    EXPECT_EQ(KelvorCardDefinitions::GetCardName(147), "");
    // Row 115 exists but has an empty name, so by name alone it looks the same as a number outside
    // the table.
    EXPECT_EQ(KelvorCardDefinitions::GetCardName(115), "");
    EXPECT_EQ(KelvorCardDefinitions::GetCardName(50), "\"We Will Bury You\"*");
    EXPECT_EQ(KelvorCardDefinitions::GetCardName(80), "\"One Small Step...\"");
}

TEST_F(CardTableTest, PrefabLookupIsExact)
{
    // Each run is tested at or near its ends. The failing names show that matching respects case
    // (p019), needs the full padding (01) and rejects other prefixes (C001, D050); a failed search
    // gives -1.
    const std::pair<const char*, int> cases[] = {
        { "000", 0 },    { "001", 1 },    { "120", 120 },  { "P001", 121 }, { "P019", 139 },
        { "P020", 140 }, { "CC05", 141 }, { "CC01", 146 }, { "C001", -1 },  { "D050", -1 },
        { "", -1 },      { "p019", -1 },  { "01", -1 },
    };
    for (const auto& [prefab, number] : cases)
        EXPECT_EQ(KelvorCardDefinitions::GetCardIndexFromPrefabName(prefab), number) << prefab;
}

TEST_F(CardTableTest, RebuildingGivesOneEqualTable)
{
    // Holds copies, not references, so the old values remain for comparison after the table is
    // rebuilt.
    std::vector<KelvorCardDefinition> before;
    for (int number = 0; number < KelvorCardDefinitions::k_RowCount; ++number)
        before.push_back(Row(number));
    // SetUp has already built the table once, so this is the second build.
    KelvorCardDefinitions::CreateDefinitions();
    for (int number = 0; number < KelvorCardDefinitions::k_RowCount; ++number)
        EXPECT_EQ(Row(number), before[number]) << number;
    // If the second build had appended its rows to the first, this number would now find one.
    EXPECT_EQ(KelvorCardDefinitions::GetCardDefinition(KelvorCardDefinitions::k_RowCount), nullptr);
}

// Needs no fixture because it does not read the definition table. The pinned values guard the enum
// against an inserted or removed entry, which would shift the numbers after it.
TEST(CardNumbering, EnumAndInstanceIds)
{
    using game::ECard;
    EXPECT_EQ(static_cast<int>(ECard::FIRST), 1);
    EXPECT_EQ(static_cast<int>(ECard::ASIASCORING), 1);
    EXPECT_EQ(static_cast<int>(ECard::AWACSSALE), 110);
    EXPECT_EQ(static_cast<int>(ECard::PLACEHOLDER_010), 120);
    EXPECT_EQ(static_cast<int>(ECard::NonAlignedMovement), 121);
    EXPECT_EQ(static_cast<int>(ECard::NATIONALISTCHINA), 140);
    EXPECT_EQ(static_cast<int>(ECard::CRISIS_CHINESE_CIVIL_WAR), 146);
    EXPECT_EQ(static_cast<int>(ECard::COUNT), 147);
    // An instance id is the card number plus 100: card 6 gives 106, and 246 leads back to card
    // 146.
    EXPECT_EQ(game::GetCardInstanceId(ECard::THECHINACARD), 106);
    EXPECT_EQ(game::GetCardFromInstanceId(246), ECard::CRISIS_CHINESE_CIVIL_WAR);
    EXPECT_EQ(game::GetCardFromInstanceId(101), ECard::ASIASCORING);
    // Id 100 would mean number 0 and 247 would mean 147; both lie just outside the cards 1 to 146,
    // so they give NONE, as does 0.
    EXPECT_EQ(game::GetCardFromInstanceId(100), ECard::NONE);
    EXPECT_EQ(game::GetCardFromInstanceId(247), ECard::NONE);
    EXPECT_EQ(game::GetCardFromInstanceId(0), ECard::NONE);
}

}
