/*
 * Holds one row of display data for each card number and answers lookups by number or by prefab
 * code. CreateDefinitions turns the compile-time rows into a heap table held by one static
 * pointer, and it has to run before the lookups can find anything. GetCardDefinition does the
 * bounds check that GetCardName relies on, while the search by prefab code walks the table itself.
 * A row's position is its card number, so the order of the rows is part of the data. Pointers
 * handed out point into the table and last only until it is built again.
 */
#include "cards/KelvorCardDefinitions.h"

namespace cards {

// Null until CreateDefinitions runs, which the lookups check before they touch a row. The vector
// is const, so a table can only be replaced whole, never edited in place.
std::unique_ptr<const std::vector<KelvorCardDefinition>> KelvorCardDefinitions::m_Definitions;

namespace {

using T = KelvorCardDefinition::ECardType;
using F = KelvorCardDefinition::ECardFaction;

// A plain aggregate lets the whole table be constexpr, which KelvorCardDefinition cannot be
// because its constructor is not. The initializers below are positional: swapping the two string
// fields here without swapping them in each row would still compile and exchange titles and codes.
struct Row
{
    // Points at a string literal, which lives as long as the program; the table gets its own
    // std::string copy. It must not be null, because std::string cannot be built from a null
    // pointer. A k_RowCount larger than the number of rows written below would compile and leave
    // exactly such nulls at the end, so the two have to change together.
    const char* Name;
    // The lookup key for art, and not always the row number in digits. Rows 0 to 120 use the
    // number padded to three digits, rows 121 to 140 use P001 to P020, and rows 141 to 146 use CC
    // codes out of numeric order: CC05 is row 141 and CC01 is row 146. Codes must stay unique,
    // since the search returns the first row that matches.
    const char* PrefabNumber;
    // First sort key of the tray, by enumerator value: scoring rows (1) come before events (2),
    // then crisis (3) and statecraft (4). Rows 111 to 120 have type none and hold their numbers
    // open; removing them would shift Non-Aligned Movement from 121 to 111.
    T CardType;
    // Scoring and crisis rows belong to no faction, statecraft rows to USSR or USA. Events are
    // USSR, USA or neutral, and neutral is a value of its own that sorts last, not the same as
    // none.
    F Faction;
    // Between 1 and 4 for event rows and 0 for all others; Summit has 1 and NATO* has 4.
    std::int32_t OperationsPoints;
};

// Row n is card n; titles are stored as shown in the turn log, "*" included.
constexpr Row k_Rows[KelvorCardDefinitions::k_RowCount] = {
    { "Cardback", "000", T::E_CARDTYPE_NONE, F::E_CARDFACTION_NONE, 0 }, // 0
    { "Asia Scoring", "001", T::E_CARDTYPE_SCORING, F::E_CARDFACTION_NONE, 0 }, // 1
    { "Europe Scoring", "002", T::E_CARDTYPE_SCORING, F::E_CARDFACTION_NONE, 0 }, // 2
    { "Mideast Scoring", "003", T::E_CARDTYPE_SCORING, F::E_CARDFACTION_NONE, 0 }, // 3
    { "Duck and Cover", "004", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 3 }, // 4
    { "Five Year Plan", "005", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 3 }, // 5
    { "The China Card", "006", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_NEUTRAL, 4 }, // 6
    { "Socialist Governments", "007", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 3 }, // 7
    { "Fidel*", "008", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 2 }, // 8
    { "Vietnam Revolts*", "009", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 2 }, // 9
    { "Blockade*", "010", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 1 }, // 10
    { "Korean War*", "011", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 2 }, // 11
    { "Romanian Abdication*", "012", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 1 }, // 12
    { "Arab-Israeli War", "013", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 2 }, // 13
    { "COMECON*", "014", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 3 }, // 14
    { "Nasser*", "015", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 1 }, // 15
    { "Warsaw Pact Formed*", "016", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 3 }, // 16
    { "De Gaulle Leads France*", "017", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 3 }, // 17
    { "Captured Nazi Scientist*", "018", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_NEUTRAL, 1 }, // 18
    { "Truman Doctrine*", "019", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 1 }, // 19
    { "Olympic Games", "020", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_NEUTRAL, 2 }, // 20
    { "NATO*", "021", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 4 }, // 21
    { "Independent Reds*", "022", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 2 }, // 22
    { "Marshall Plan*", "023", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 4 }, // 23
    { "Indo-Pakistani War", "024", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_NEUTRAL, 2 }, // 24
    { "Containment*", "025", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 3 }, // 25
    { "CIA Created*", "026", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 1 }, // 26
    { "US/Japan Mutual Defense Pact*", "027", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 4 }, // 27
    { "Suez Crisis*", "028", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 3 }, // 28
    { "East European Unrest", "029", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 3 }, // 29
    { "Decolonization", "030", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 2 }, // 30
    { "Red Scare/Purge", "031", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_NEUTRAL, 4 }, // 31
    { "UN Intervention", "032", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_NEUTRAL, 1 }, // 32
    { "De-Stalinization*", "033", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 3 }, // 33
    { "Nuclear Test Ban", "034", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_NEUTRAL, 4 }, // 34
    { "Formosan Resolution*", "035", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 2 }, // 35
    { "Brush War", "036", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_NEUTRAL, 3 }, // 36
    { "Central America Scoring", "037", T::E_CARDTYPE_SCORING, F::E_CARDFACTION_NONE, 0 }, // 37
    { "Southeast Asia Scoring*", "038", T::E_CARDTYPE_SCORING, F::E_CARDFACTION_NONE, 0 }, // 38
    { "Arms Race", "039", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_NEUTRAL, 3 }, // 39
    { "Cuban Missile Crisis*", "040", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_NEUTRAL, 3 }, // 40
    { "Nuclear Subs*", "041", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 2 }, // 41
    { "Quagmire*", "042", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 3 }, // 42
    { "SALT Negotiations*", "043", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_NEUTRAL, 3 }, // 43
    { "Bear Trap*", "044", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 3 }, // 44
    { "Summit", "045", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_NEUTRAL, 1 }, // 45
    { "How I Learned To Stop Worrying*", "046", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_NEUTRAL, 2 }, // 46
    { "Junta", "047", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_NEUTRAL, 2 }, // 47
    { "Kitchen Debates*", "048", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 1 }, // 48
    { "Missile Envy", "049", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_NEUTRAL, 2 }, // 49
    { "\"We Will Bury You\"*", "050", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 4 }, // 50
    { "Brezhnev Doctrine*", "051", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 3 }, // 51
    { "Portuguese Empire Crumbles*", "052", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 2 }, // 52
    { "South African Unrest", "053", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 2 }, // 53
    { "Allende*", "054", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 1 }, // 54
    { "Willy Brandt*", "055", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 2 }, // 55
    { "Muslim Revolution", "056", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 4 }, // 56
    { "ABM Treaty", "057", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_NEUTRAL, 4 }, // 57
    { "Cultural Revolution*", "058", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 3 }, // 58
    { "Flower Power*", "059", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 4 }, // 59
    { "U2 Incident*", "060", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 3 }, // 60
    { "OPEC", "061", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 3 }, // 61
    { "\"Lone Gunman\"*", "062", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 1 }, // 62
    { "Colonial Rear Guards", "063", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 2 }, // 63
    { "Panama Canal Returned*", "064", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 1 }, // 64
    { "Camp David Accords*", "065", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 2 }, // 65
    { "Puppet Governments*", "066", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 2 }, // 66
    { "Grain Sales To Soviets", "067", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 2 }, // 67
    { "John Paul II Elected Pope*", "068", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 2 }, // 68
    { "Latin American Death Squads", "069", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_NEUTRAL, 2 }, // 69
    { "OAS Founded", "070", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 1 }, // 70
    { "Nixon Plays The China Card*", "071", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 2 }, // 71
    { "Sadat Expels Soviets*", "072", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 1 }, // 72
    { "Shuttle Diplomacy", "073", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 3 }, // 73
    { "The Voice of America", "074", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 2 }, // 74
    { "Liberation Theology", "075", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 2 }, // 75
    { "Ussuri River Skirmish*", "076", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 3 }, // 76
    { "\"Ask Not What Your Country...\"*", "077", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 3 }, // 77
    { "Alliance For Progress*", "078", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 3 }, // 78
    { "Africa Scoring", "079", T::E_CARDTYPE_SCORING, F::E_CARDFACTION_NONE, 0 }, // 79
    { "\"One Small Step...\"", "080", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_NEUTRAL, 2 }, // 80
    { "South America Scoring", "081", T::E_CARDTYPE_SCORING, F::E_CARDFACTION_NONE, 0 }, // 81
    { "Iranian Hostage Crisis*", "082", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 3 }, // 82
    { "The Iron Lady*", "083", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 3 }, // 83
    { "Reagan Bombs Libya*", "084", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 2 }, // 84
    { "Star Wars*", "085", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 2 }, // 85
    { "North Sea Oil*", "086", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 3 }, // 86
    { "The Reformer*", "087", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 3 }, // 87
    { "Marine Barracks Bombing*", "088", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 2 }, // 88
    { "Soviets Shoot Down KAL-007*", "089", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 4 }, // 89
    { "Glasnost*", "090", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 4 }, // 90
    { "Ortega Elected in Nicaragua*", "091", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 2 }, // 91
    { "Terrorism", "092", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_NEUTRAL, 2 }, // 92
    { "Iran-Contra Scandal*", "093", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 2 }, // 93
    { "Chernobyl*", "094", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 3 }, // 94
    { "Latin American Debt Crisis", "095", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 2 }, // 95
    { "Tear Down This Wall*", "096", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 3 }, // 96
    { "\"An Evil Empire\"*", "097", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 3 }, // 97
    { "Aldrich Ames Remix*", "098", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 3 }, // 98
    { "Pershing II Deployed*", "099", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 3 }, // 99
    { "Wargames*", "100", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_NEUTRAL, 4 }, // 100
    { "Solidarity*", "101", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 2 }, // 101
    { "Iran-Iraq War*", "102", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_NEUTRAL, 2 }, // 102
    { "Defectors", "103", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 2 }, // 103
    { "The Cambridge Five", "104", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 2 }, // 104
    { "Special Relationship", "105", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 2 }, // 105
    { "NORAD*", "106", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 3 }, // 106
    { "Che", "107", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 3 }, // 107
    { "Our Man in Tehran*", "108", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 2 }, // 108
    { "Yuri and Samantha*", "109", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 2 }, // 109
    { "AWACS Sale To Saudis*", "110", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 3 }, // 110
    { "", "111", T::E_CARDTYPE_NONE, F::E_CARDFACTION_NONE, 0 }, // 111
    { "", "112", T::E_CARDTYPE_NONE, F::E_CARDFACTION_NONE, 0 }, // 112
    { "", "113", T::E_CARDTYPE_NONE, F::E_CARDFACTION_NONE, 0 }, // 113
    { "", "114", T::E_CARDTYPE_NONE, F::E_CARDFACTION_NONE, 0 }, // 114
    { "", "115", T::E_CARDTYPE_NONE, F::E_CARDFACTION_NONE, 0 }, // 115
    { "", "116", T::E_CARDTYPE_NONE, F::E_CARDFACTION_NONE, 0 }, // 116
    { "", "117", T::E_CARDTYPE_NONE, F::E_CARDFACTION_NONE, 0 }, // 117
    { "", "118", T::E_CARDTYPE_NONE, F::E_CARDFACTION_NONE, 0 }, // 118
    { "", "119", T::E_CARDTYPE_NONE, F::E_CARDFACTION_NONE, 0 }, // 119
    { "", "120", T::E_CARDTYPE_NONE, F::E_CARDFACTION_NONE, 0 }, // 120
    { "Non-Aligned Movement", "P001", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_NEUTRAL, 1 }, // 121
    { "Mobutu Sese Seko", "P002", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 2 }, // 122
    { "Berlin Wall", "P003", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 2 }, // 123
    { "Stanislav Petrov", "P004", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_NEUTRAL, 3 }, // 124
    { "Kremlin Flu", "P005", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 2 }, // 125
    { "First Lightning", "P006", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 2 }, // 126
    { "Who Lost China", "P007", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USSR, 1 }, // 127
    { "Don't Wait for the Translation", "P008", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 3 }, // 128
    { "Andropov", "P009", T::E_CARDTYPE_STATECRAFT, F::E_CARDFACTION_USSR, 0 }, // 129
    { "Khrushchev", "P010", T::E_CARDTYPE_STATECRAFT, F::E_CARDFACTION_USSR, 0 }, // 130
    { "Molotov", "P011", T::E_CARDTYPE_STATECRAFT, F::E_CARDFACTION_USSR, 0 }, // 131
    { "Beria", "P012", T::E_CARDTYPE_STATECRAFT, F::E_CARDFACTION_USSR, 0 }, // 132
    { "Dummy Card - USSR", "P013", T::E_CARDTYPE_STATECRAFT, F::E_CARDFACTION_USSR, 0 }, // 133
    { "Kennan", "P014", T::E_CARDTYPE_STATECRAFT, F::E_CARDFACTION_USA, 0 }, // 134
    { "Acheson", "P015", T::E_CARDTYPE_STATECRAFT, F::E_CARDFACTION_USA, 0 }, // 135
    { "Marshall", "P016", T::E_CARDTYPE_STATECRAFT, F::E_CARDFACTION_USA, 0 }, // 136
    { "Dulles", "P017", T::E_CARDTYPE_STATECRAFT, F::E_CARDFACTION_USA, 0 }, // 137
    { "Dummy Card - USA", "P018", T::E_CARDTYPE_STATECRAFT, F::E_CARDFACTION_USA, 0 }, // 138
    { "Europe Scoring - Allied Berlin", "P019", T::E_CARDTYPE_SCORING, F::E_CARDFACTION_NONE, 0 }, // 139
    { "Nationalist China", "P020", T::E_CARDTYPE_EVENT, F::E_CARDFACTION_USA, 2 }, // 140
    { "VE Day", "CC05", T::E_CARDTYPE_CRISIS, F::E_CARDFACTION_NONE, 0 }, // 141
    { "Yalta and Potsdam", "CC02", T::E_CARDTYPE_CRISIS, F::E_CARDFACTION_NONE, 0 }, // 142
    { "1945 UK Election", "CC03", T::E_CARDTYPE_CRISIS, F::E_CARDFACTION_NONE, 0 }, // 143
    { "Israel", "CC04", T::E_CARDTYPE_CRISIS, F::E_CARDFACTION_NONE, 0 }, // 144
    { "VJ Day", "CC06", T::E_CARDTYPE_CRISIS, F::E_CARDFACTION_NONE, 0 }, // 145
    { "Chinese Civil War", "CC01", T::E_CARDTYPE_CRISIS, F::E_CARDFACTION_NONE, 0 }, // 146
};

}

// Copies the constexpr rows in order, so the position in the vector equals the position in k_Rows
// and with it the card number. The new table is filled completely before it replaces the static
// one: if an allocation throws halfway, the earlier table stays in use. Calling it again yields
// equal rows at new addresses.
void KelvorCardDefinitions::CreateDefinitions()
{
    auto definitions = std::make_unique<std::vector<KelvorCardDefinition>>();
    // Makes room for all 147 rows at once. Without it the vector would grow in steps, and each
    // growth would copy the strings of the rows so far, because const members cannot be moved
    // from.
    definitions->reserve(k_RowCount);
    for (const Row& row : k_Rows)
        definitions->emplace_back(row.Name, row.PrefabNumber, row.CardType, row.Faction, row.OperationsPoints);
    // Frees the earlier table, if there was one, so pointers that GetCardDefinition returned from
    // it are no longer valid. Code that needs a card across a rebuild has to keep the index and
    // look it up again.
    m_Definitions = std::move(definitions);
}

// Gives a pointer into the table, which stays its owner; the caller must not delete it and must
// expect null. Valid indexes run from 0 to 146, so 146 gives Chinese Civil War while 147 and -1
// give null.
const KelvorCardDefinition* KelvorCardDefinitions::GetCardDefinition(int definitionIndex)
{
    // The null test has to come first, as size() is read through the same pointer. The size is
    // cast to int so that the comparison is signed on both sides.
    if (!m_Definitions || definitionIndex < 0 || definitionIndex >= static_cast<int>(m_Definitions->size()))
        return nullptr;
    return &(*m_Definitions)[definitionIndex];
}

// Returns a copy, so the name stays usable after the table is replaced. An index outside the
// table, or a call before the table exists, gives an empty string instead of an error.
std::string KelvorCardDefinitions::GetCardName(int definitionIndex)
{
    const KelvorCardDefinition* definition = GetCardDefinition(definitionIndex);
    return definition ? definition->Name : std::string();
}

// Walks the rows from 0 upward and compares whole codes, so 006 gives 6, P001 gives 121 and CC01
// gives 146, while 6 without its zeros gives -1. The scan costs up to 147 string comparisons a
// call, which LoadArtSet in the card manager pays once per usable template name.
int KelvorCardDefinitions::GetCardIndexFromPrefabName(std::string_view prefabName)
{
    // Without a table the answer is the same as for an unknown code, so a caller that runs too
    // early cannot tell the two apart.
    if (!m_Definitions)
        return -1;
    for (std::size_t index = 0; index < m_Definitions->size(); ++index)
        if ((*m_Definitions)[index].PrefabNumber == prefabName)
            return static_cast<int>(index);
    return -1;
}

}
