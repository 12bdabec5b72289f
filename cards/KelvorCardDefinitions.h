#pragma once

#include "cards/KelvorCardDefinition.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cards {

// The static card table, indexed by card number (row 0 is the card back). The card manager
// builds it when it starts; every lookup afterwards reads the same rows. Numbers outside the
// table yield nothing and never touch the rows.
class KelvorCardDefinitions
{
public:
    static constexpr int k_RowCount = 147;

    // Builds all rows into a new table and makes it the table, replacing any earlier one.
    static void CreateDefinitions();

    static const KelvorCardDefinition* GetCardDefinition(int definitionIndex);
    static std::string GetCardName(int definitionIndex);
    // Exact, case-sensitive match on PrefabNumber; -1 when no row has it.
    static int GetCardIndexFromPrefabName(std::string_view prefabName);

private:
    static std::unique_ptr<const std::vector<KelvorCardDefinition>> m_Definitions;
};

}
