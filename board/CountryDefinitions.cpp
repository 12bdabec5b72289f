/*
 * Holds the fixed facts of the map's countries and answers lookups by ECountry index.
 * CreateDefinitions copies the literal rows into a heap table; until it has run, a lookup behaves
 * as if the index were out of range. The name and path functions go through GetDefinition, so its
 * bounds check is the one place where a bad index is caught, and they turn its null into an empty
 * string. The table is a single static shared by all users of the class, and a rebuild frees the
 * old one, so a pointer handed out earlier must not be used after the next CreateDefinitions.
 */
#include "board/CountryDefinitions.h"

#include <algorithm>
#include <initializer_list>

namespace board {

// Null until the first CreateDefinitions. The vector is const once stored, so changing the table
// means building a whole new vector, not editing this one in place.
std::unique_ptr<const std::vector<CountryDefinition>> CountryDefinitions::m_Definitions;

namespace {

using C = ECountry;
using R = ECountryRegion;

// The array below takes its length from k_RowCount, so each enumerator before COUNT needs a row at
// its own position. A surplus row does not compile, but a lacking one leaves a zeroed last element
// whose null names cannot become a std::string, and two swapped rows compile and give both
// countries each other's facts.
struct Row
{
    // An underscore marks where the display name has a slash. The raw form is also the last part
    // of the widget path after binding, where a slash would read as one more folder level.
    const char* CountryName;
    // Last part of the widget path before binding. The NONE, USSR and USA rows share the text
    // NONE, so their paths do not tell them apart.
    const char* PrefabName;
    // Also picks the scene folder, so a row moved to a region with another folder is looked up in
    // another place.
    R Region;
    // -1 in the NONE, USSR and USA rows, 1 to 5 in the others.
    std::int32_t Stability;
    bool bIsBattleground;
    // Refers to an array the compiler makes from the braces. It lives as long as k_Rows because
    // the rows are initialised directly from braces; a Row assigned a braced list later would be
    // left referring to a dead array.
    std::initializer_list<C> AdjacentCountries;
};

// Row n is ECountry n. Neighbour lists are symmetric, the superpower boxes included; the
// Chinese Civil War box (87) touches only the USSR.
const Row k_Rows[CountryDefinitions::k_RowCount] = {
    { "NONE", "NONE", R::NONE, -1, false, { C::NONE } },
    { "USSR",
      "NONE",
      R::NONE,
      -1,
      false,
      { C::FINLAND, C::POLAND, C::ROMANIA, C::AFGHANISTAN, C::NORTHKOREA, C::CHINESECIVILWAR } },
    { "USA", "NONE", R::NONE, -1, false, { C::JAPAN, C::MEXICO, C::CUBA, C::CANADA } },
    { "Canada", "Country_Canada01", R::WESTERN_EUROPE, 4, false, { C::USA, C::UK } },
    { "UK", "Country_UK01", R::WESTERN_EUROPE, 5, false, { C::CANADA, C::NORWAY, C::BENELUX, C::FRANCE } },
    { "Norway", "Country_Norway01", R::WESTERN_EUROPE, 4, false, { C::UK, C::SWEDEN } },
    { "Sweden", "Country_Sweden01", R::WESTERN_EUROPE, 4, false, { C::NORWAY, C::FINLAND, C::DENMARK } },
    { "Finland", "Country_Finland01", R::EUROPE, 4, false, { C::SWEDEN, C::USSR } },
    { "Denmark", "Country_Denmark01", R::WESTERN_EUROPE, 3, false, { C::SWEDEN, C::WESTGERMANY } },
    { "Benelux", "Country_Benelux01", R::WESTERN_EUROPE, 3, false, { C::UK, C::WESTGERMANY } },
    { "France",
      "Country_France01",
      R::WESTERN_EUROPE,
      3,
      true,
      { C::UK, C::WESTGERMANY, C::SPAINPORTUGAL, C::ITALY, C::ALGERIA } },
    { "Spain_Portugal", "Country_SpainPortugal01", R::WESTERN_EUROPE, 2, false, { C::FRANCE, C::ITALY, C::MOROCCO } },
    { "Italy",
      "Country_Italy01",
      R::WESTERN_EUROPE,
      2,
      true,
      { C::FRANCE, C::SPAINPORTUGAL, C::AUSTRIA, C::YUGOSLAVIA, C::GREECE } },
    { "Greece", "Country_Greece01", R::WESTERN_EUROPE, 2, false, { C::ITALY, C::YUGOSLAVIA, C::BULGARIA, C::TURKEY } },
    { "Austria", "Country_Austria01", R::EUROPE, 4, false, { C::WESTGERMANY, C::EASTGERMANY, C::HUNGARY, C::ITALY } },
    { "West Germany",
      "Country_WGermany01",
      R::WESTERN_EUROPE,
      4,
      true,
      { C::FRANCE, C::BENELUX, C::DENMARK, C::EASTGERMANY, C::AUSTRIA } },
    { "East Germany",
      "Country_EGermany01",
      R::EASTERN_EUROPE,
      3,
      true,
      { C::WESTGERMANY, C::AUSTRIA, C::CZECHOSLOVAKIA, C::POLAND } },
    { "Poland", "Country_Poland01", R::EASTERN_EUROPE, 3, true, { C::EASTGERMANY, C::CZECHOSLOVAKIA, C::USSR } },
    { "Czechoslovakia",
      "Country_Czechoslovakia01",
      R::EASTERN_EUROPE,
      3,
      false,
      { C::EASTGERMANY, C::POLAND, C::HUNGARY } },
    { "Hungary",
      "Country_Hungary01",
      R::EASTERN_EUROPE,
      3,
      false,
      { C::AUSTRIA, C::CZECHOSLOVAKIA, C::ROMANIA, C::YUGOSLAVIA } },
    { "Yugoslavia",
      "Country_Yugoslavia01",
      R::EASTERN_EUROPE,
      3,
      false,
      { C::ITALY, C::HUNGARY, C::GREECE, C::ROMANIA } },
    { "Romania", "Country_Romania01", R::EASTERN_EUROPE, 3, false, { C::HUNGARY, C::YUGOSLAVIA, C::TURKEY, C::USSR } },
    { "Bulgaria", "Country_Bulgaria01", R::EASTERN_EUROPE, 3, false, { C::GREECE, C::TURKEY } },
    { "Turkey", "Country_Turkey01", R::WESTERN_EUROPE, 2, false, { C::GREECE, C::BULGARIA, C::ROMANIA, C::SYRIA } },
    { "Libya", "Country_Libya01", R::MIDDLE_EAST, 2, true, { C::TUNISIA, C::EGYPT } },
    { "Egypt", "Country_Egypt01", R::MIDDLE_EAST, 2, true, { C::LIBYA, C::ISRAEL, C::SUDAN } },
    { "Israel", "Country_Israel01", R::MIDDLE_EAST, 4, true, { C::LEBANON, C::SYRIA, C::JORDAN, C::EGYPT } },
    { "Lebanon", "Country_Lebanon01", R::MIDDLE_EAST, 1, false, { C::ISRAEL, C::SYRIA, C::JORDAN } },
    { "Syria", "Country_Syria01", R::MIDDLE_EAST, 2, false, { C::ISRAEL, C::LEBANON, C::TURKEY } },
    { "Iraq", "Country_Iraq01", R::MIDDLE_EAST, 3, true, { C::JORDAN, C::SAUDIARABIA, C::GULFSTATES, C::IRAN } },
    { "Iran", "Country_Iran01", R::MIDDLE_EAST, 2, true, { C::IRAQ, C::AFGHANISTAN, C::PAKISTAN } },
    { "Jordan", "Country_Jordan01", R::MIDDLE_EAST, 2, false, { C::IRAQ, C::ISRAEL, C::LEBANON, C::SAUDIARABIA } },
    { "Gulf States", "Country_GulfStates01", R::MIDDLE_EAST, 3, false, { C::IRAQ, C::SAUDIARABIA } },
    { "Saudi Arabia", "Country_SaudiArabia01", R::MIDDLE_EAST, 3, true, { C::IRAQ, C::JORDAN, C::GULFSTATES } },
    { "Afghanistan", "Country_Afghanistan01", R::ASIA, 2, false, { C::USSR, C::IRAN, C::PAKISTAN } },
    { "Pakistan", "Country_Pakistan01", R::ASIA, 2, true, { C::AFGHANISTAN, C::IRAN, C::INDIA } },
    { "India", "Country_India01", R::ASIA, 3, true, { C::PAKISTAN, C::BURMA } },
    { "Burma", "Country_Burma01", R::SOUTHEAST_ASIA, 2, false, { C::INDIA, C::LAOSCAMBODIA } },
    { "Laos_Cambodia", "Country_LaosCambodia01", R::SOUTHEAST_ASIA, 1, false, { C::BURMA, C::THAILAND, C::VIETNAM } },
    { "Thailand", "Country_Thailand01", R::SOUTHEAST_ASIA, 2, true, { C::LAOSCAMBODIA, C::VIETNAM, C::MALAYSIA } },
    { "Vietnam", "Country_Vietnam01", R::SOUTHEAST_ASIA, 1, false, { C::LAOSCAMBODIA, C::THAILAND } },
    { "Malaysia", "Country_Malaysia01", R::SOUTHEAST_ASIA, 2, false, { C::THAILAND, C::INDONESIA, C::AUSTRALIA } },
    { "Australia", "Country_Australia01", R::ASIA, 4, false, { C::MALAYSIA } },
    { "Indonesia", "Country_Indonesia01", R::SOUTHEAST_ASIA, 1, false, { C::MALAYSIA, C::PHILIPPINES } },
    { "Philippines", "Country_Philippines01", R::SOUTHEAST_ASIA, 2, false, { C::INDONESIA, C::JAPAN } },
    { "Japan", "Country_Japan01", R::ASIA, 4, true, { C::PHILIPPINES, C::TAIWAN, C::SOUTHKOREA, C::USA } },
    { "Taiwan", "Country_Taiwan01", R::ASIA, 3, false, { C::JAPAN, C::SOUTHKOREA } },
    { "South Korea", "Country_SKorea01", R::ASIA, 3, true, { C::JAPAN, C::TAIWAN, C::NORTHKOREA } },
    { "North Korea", "Country_NKorea01", R::ASIA, 3, true, { C::SOUTHKOREA, C::USSR } },
    { "Algeria", "Country_Algeria01", R::AFRICA, 2, true, { C::MOROCCO, C::SAHARANSTATES, C::TUNISIA, C::FRANCE } },
    { "Morocco", "Country_Morocco01", R::AFRICA, 3, false, { C::ALGERIA, C::WESTAFRICANSTATES, C::SPAINPORTUGAL } },
    { "Tunisia", "Country_Tunisia01", R::AFRICA, 2, false, { C::ALGERIA, C::LIBYA } },
    { "West African States", "Country_WestAfricanStates01", R::AFRICA, 2, false, { C::MOROCCO, C::IVORYCOAST } },
    { "Ivory Coast", "Country_IvoryCoast01", R::AFRICA, 2, false, { C::WESTAFRICANSTATES, C::NIGERIA } },
    { "Saharan States", "Country_SaharanStates01", R::AFRICA, 1, false, { C::ALGERIA, C::NIGERIA } },
    { "Nigeria", "Country_Nigeria01", R::AFRICA, 1, true, { C::IVORYCOAST, C::SAHARANSTATES, C::CAMEROON } },
    { "Cameroon", "Country_Cameroon01", R::AFRICA, 1, false, { C::NIGERIA, C::ZAIRE } },
    { "Zaire", "Country_Zaire01", R::AFRICA, 1, true, { C::CAMEROON, C::ANGOLA, C::ZIMBABWE } },
    { "Angola", "Country_Angola01", R::AFRICA, 1, true, { C::ZAIRE, C::BOTSWANA, C::SOUTHAFRICA } },
    { "South Africa", "Country_SouthAfrica01", R::AFRICA, 3, true, { C::ANGOLA, C::BOTSWANA } },
    { "Botswana", "Country_Botswana01", R::AFRICA, 2, false, { C::ANGOLA, C::SOUTHAFRICA, C::ZIMBABWE } },
    { "Zimbabwe", "Country_Zimbabwe01", R::AFRICA, 1, false, { C::ZAIRE, C::BOTSWANA, C::SEAFRICANSTATES } },
    { "SE African States", "Country_SEAfricanStates01", R::AFRICA, 1, false, { C::ZIMBABWE, C::KENYA } },
    { "Kenya", "Country_Kenya01", R::AFRICA, 2, false, { C::SEAFRICANSTATES, C::SOMALIA } },
    { "Somalia", "Country_Somalia01", R::AFRICA, 2, false, { C::KENYA, C::ETHIOPIA } },
    { "Ethiopia", "Country_Ethiopia01", R::AFRICA, 1, false, { C::SOMALIA, C::SUDAN } },
    { "Sudan", "Country_Sudan01", R::AFRICA, 1, false, { C::ETHIOPIA, C::EGYPT } },
    { "Mexico", "Country_Mexico01", R::CENTRAL_AMERICA, 2, true, { C::GUATEMALA, C::USA } },
    { "Guatemala", "Country_Guatemala01", R::CENTRAL_AMERICA, 1, false, { C::MEXICO, C::ELSALVADOR, C::HONDURAS } },
    { "El Salvador", "Country_ElSalvador01", R::CENTRAL_AMERICA, 1, false, { C::GUATEMALA, C::HONDURAS } },
    { "Honduras",
      "Country_Honduras01",
      R::CENTRAL_AMERICA,
      2,
      false,
      { C::GUATEMALA, C::ELSALVADOR, C::COSTARICA, C::NICARAGUA } },
    { "Costa Rica", "Country_CostaRica01", R::CENTRAL_AMERICA, 3, false, { C::HONDURAS, C::NICARAGUA, C::PANAMA } },
    { "Panama", "Country_Panama01", R::CENTRAL_AMERICA, 2, true, { C::COSTARICA, C::COLOMBIA } },
    { "Nicaragua", "Country_Nicaragua01", R::CENTRAL_AMERICA, 1, false, { C::COSTARICA, C::CUBA, C::HONDURAS } },
    { "Cuba", "Country_Cuba01", R::CENTRAL_AMERICA, 3, true, { C::NICARAGUA, C::HAITI, C::USA } },
    { "Haiti", "Country_Haiti01", R::CENTRAL_AMERICA, 1, false, { C::CUBA, C::DOMINICANREPUBLIC } },
    { "Dominican Republic", "Country_DominicanRep01", R::CENTRAL_AMERICA, 1, false, { C::HAITI } },
    { "Colombia", "Country_Colombia01", R::SOUTH_AMERICA, 1, false, { C::PANAMA, C::ECUADOR, C::VENEZUELA } },
    { "Ecuador", "Country_Ecuador01", R::SOUTH_AMERICA, 2, false, { C::COLOMBIA, C::PERU } },
    { "Peru", "Country_Peru01", R::SOUTH_AMERICA, 2, false, { C::ECUADOR, C::BOLIVIA, C::CHILE } },
    { "Chile", "Country_Chile01", R::SOUTH_AMERICA, 3, true, { C::PERU, C::ARGENTINA } },
    { "Argentina", "Country_Argentina01", R::SOUTH_AMERICA, 2, true, { C::CHILE, C::URUGUAY, C::PARAGUAY } },
    { "Uruguay", "Country_Uruguay01", R::SOUTH_AMERICA, 2, false, { C::ARGENTINA, C::PARAGUAY, C::BRAZIL } },
    { "Paraguay", "Country_Paraguay01", R::SOUTH_AMERICA, 2, false, { C::ARGENTINA, C::URUGUAY, C::BOLIVIA } },
    { "Bolivia", "Country_Bolivia01", R::SOUTH_AMERICA, 2, false, { C::PERU, C::PARAGUAY } },
    { "Brazil", "Country_Brazil01", R::SOUTH_AMERICA, 2, true, { C::URUGUAY, C::VENEZUELA } },
    { "Venezuela", "Country_Venezuela01", R::SOUTH_AMERICA, 2, true, { C::COLOMBIA, C::BRAZIL } },
    { "Chinese Civil War", "Country_China01", R::ASIA, 3, false, { C::USSR } },
};

}

// Builds the new table completely before touching m_Definitions, so a failed allocation leaves the
// old table in place.
void CountryDefinitions::CreateDefinitions()
{
    // Not const yet, so that rows can be added; it becomes const when moved into the member.
    auto definitions = std::make_unique<std::vector<CountryDefinition>>();
    // CountryDefinition has const members, so moving one really copies its strings and neighbour
    // list. Reserving the full size spares those copies as the vector grows.
    definitions->reserve(k_RowCount);
    // Appending in array order is what makes a row's position equal its ECountry value: Canada,
    // fourth in k_Rows, lands at index 3.
    for (const Row& row : k_Rows)
        definitions->emplace_back(row.CountryName, row.PrefabName, row.Region, row.Stability, row.bIsBattleground,
                                  std::vector<ECountry>(row.AdjacentCountries));
    // Frees the previous table, if there was one.
    m_Definitions = std::move(definitions);
}

const CountryDefinition* CountryDefinitions::GetDefinition(int countryIndex)
{
    // The null test comes first because the size is read through the pointer. Index 0 passes: the
    // NONE row is a real entry, so a non-null result does not by itself mean a country on the map.
    if (!m_Definitions || countryIndex < 0 || countryIndex >= static_cast<int>(m_Definitions->size()))
        return nullptr;
    // The table keeps ownership; callers only borrow the row.
    return &(*m_Definitions)[countryIndex];
}

std::string CountryDefinitions::GetCountryDisplayName(int countryIndex)
{
    const CountryDefinition* definition = GetDefinition(countryIndex);
    // The empty result is the same for a bad index and for a table not built yet.
    if (!definition)
        return {};
    // Works on a copy, since CountryName is const and GetPathName needs the underscore kept.
    std::string name = definition->CountryName;
    // Laos_Cambodia becomes Laos/Cambodia; a name without an underscore comes out unchanged.
    std::replace(name.begin(), name.end(), '_', '/');
    return name;
}

// Joins the root, the region folder and one of the row's two names. For Canada, index 3, this
// gives /MapCanvas/Map/GameMap/CountryWidgets/Europe/Country_Canada01 with usePrefabName set, and
// the same folder followed by Canada without it. The flag must match the name the widget bears at
// the time of the call.
std::string CountryDefinitions::GetPathName(int definitionIndex, bool usePrefabName)
{
    // Callers pass table rows only; anything else has no widget and no path.
    const CountryDefinition* definition = GetDefinition(definitionIndex);
    if (!definition)
        return {};
    // The string returned by GetRegionFolder makes both + operators string joins, as k_WidgetRoot
    // is only a char pointer. The parentheses limit the choice to the last part, because ?: binds
    // more loosely than +.
    return k_WidgetRoot + GetRegionFolder(definition->Region)
        + (usePrefabName ? definition->PrefabName : definition->CountryName);
}

// Each folder ends in a slash because the caller appends the widget name directly. Several regions
// share a folder, so a region cannot be read back from a path.
std::string CountryDefinitions::GetRegionFolder(ECountryRegion region)
{
    // There is no default case, so a compiler that checks switches over enums can point out a new
    // region not handled here.
    switch (region) {
    // Reached by the NONE, USSR and USA rows.
    case R::NONE:
        return "none/";
    // Canada (WESTERN_EUROPE), Poland (EASTERN_EUROPE) and Finland (EUROPE) all land in this one
    // folder.
    case R::WESTERN_EUROPE:
    case R::EASTERN_EUROPE:
    case R::EUROPE:
        return "Europe/";
    // Burma (SOUTHEAST_ASIA) and India (ASIA) share this folder.
    case R::SOUTHEAST_ASIA:
    case R::ASIA:
        return "Asia/";
    case R::MIDDLE_EAST:
        return "MiddleEast/";
    case R::AFRICA:
        return "Africa/";
    case R::CENTRAL_AMERICA:
        return "CentralAmerica/";
    case R::SOUTH_AMERICA:
        return "SouthAmerica/";
    }
    // Reached only by a value that is none of the cases above; the path then has no folder part.
    return {};
}

}
