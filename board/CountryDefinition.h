#pragma once

#include "board/ECountry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace board {

// One row of the country table: names for display and for the map widget, region, stability,
// battleground flag and neighbours. The rules use their own copy of these facts; this row only
// serves the front end. Built once, never changed.
class CountryDefinition
{
public:
    CountryDefinition(std::string countryName, std::string prefabName, ECountryRegion region, std::int32_t stability,
                      bool isBattleground, std::vector<ECountry> adjacentCountries)
        : CountryName(std::move(countryName))
        , PrefabName(std::move(prefabName))
        , Region(region)
        , Stability(stability)
        , bIsBattleground(isBattleground)
        , AdjacentCountries(std::move(adjacentCountries))
    { }

    bool operator==(const CountryDefinition&) const = default;

    const std::string CountryName;
    const std::string PrefabName;
    const ECountryRegion Region { ECountryRegion::NONE };
    const std::int32_t Stability { -1 };
    const bool bIsBattleground { false };
    const std::vector<ECountry> AdjacentCountries;
};

}
