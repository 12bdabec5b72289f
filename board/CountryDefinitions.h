#pragma once

#include "board/CountryDefinition.h"

#include <memory>
#include <string>
#include <vector>

namespace board {

// The static country table, indexed by ECountry. The map's country widget class derives from
// it, so the table is reached as Country::CreateDefinitions and friends; the state mirror
// rebuilds it once per game scene, each build replacing the previous table.
class CountryDefinitions
{
public:
    static constexpr int k_RowCount = static_cast<int>(ECountry::COUNT);
    static constexpr const char* k_WidgetRoot = "/MapCanvas/Map/GameMap/CountryWidgets/";

    static void CreateDefinitions();

    // Null when the index is outside the table or the table is not built.
    static const CountryDefinition* GetDefinition(int countryIndex);
    // CountryName with "_" shown as "/"; empty outside the table.
    static std::string GetCountryDisplayName(int countryIndex);
    // The widget's scene path, by widget name (before binding) or by country name (after).
    static std::string GetPathName(int definitionIndex, bool usePrefabName);

private:
    static std::string GetRegionFolder(ECountryRegion region);

    static std::unique_ptr<const std::vector<CountryDefinition>> m_Definitions;
};

}
