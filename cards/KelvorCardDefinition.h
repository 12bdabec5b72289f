#pragma once

#include <cstdint>
#include <string>

namespace cards {

// One row of the card table: what the front end shows of a card and how it sorts it. The rules
// of the card live in the rules library; this row never changes once built.
class KelvorCardDefinition
{
public:
    enum ECardType : std::int32_t
    {
        E_CARDTYPE_NONE = 0,
        E_CARDTYPE_SCORING = 1,
        E_CARDTYPE_EVENT = 2,
        E_CARDTYPE_CRISIS = 3,
        E_CARDTYPE_STATECRAFT = 4,
    };

    enum ECardFaction : std::int32_t
    {
        E_CARDFACTION_NONE = 0,
        E_CARDFACTION_USSR = 1,
        E_CARDFACTION_USA = 2,
        E_CARDFACTION_NEUTRAL = 3,
    };

    KelvorCardDefinition(std::string name, std::string prefabNumber, ECardType cardType, ECardFaction faction,
                         std::int32_t operationsPoints)
        : Name(std::move(name))
        , PrefabNumber(std::move(prefabNumber))
        , CardType(cardType)
        , Faction(faction)
        , OperationsPoints(operationsPoints)
    { }

    bool operator==(const KelvorCardDefinition&) const = default;

    const std::string Name;
    const std::string PrefabNumber;
    const ECardType CardType { E_CARDTYPE_NONE };
    const ECardFaction Faction { E_CARDFACTION_NONE };
    const std::int32_t OperationsPoints { 0 };
};

}
