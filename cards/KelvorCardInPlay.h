#pragma once

#include "cards/CardInPlay.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace cards {

// A card in play of the game: whose effect it is, how long it lasts, and the abilities it offers.
// While one of those abilities is a choice of the option list, its source card's icon glows.
class KelvorCardInPlay : public CardInPlay
{
public:
    // The library's duration code that puts a card in the side's lasting display.
    static constexpr int32_t k_DurationLasting = 1;

    void AddAbilityInstance(int32_t abilityInstanceID);
    bool IsAbilityInstance(int32_t abilityInstanceID) const;
    void UpdateSelectionState() override;

    int32_t GetOwnerPlayerIndex() const { return m_OwnerPlayerIndex; }
    void SetOwnerPlayerIndex(int32_t playerIndex) { m_OwnerPlayerIndex = playerIndex; }
    int32_t GetDuration() const { return m_Duration; }
    void SetDuration(int32_t duration) { m_Duration = duration; }

    std::unique_ptr<platform::scene::Component> Clone() const override
    {
        return std::make_unique<KelvorCardInPlay>(*this);
    }

private:
    int32_t m_OwnerPlayerIndex { 0 };
    int32_t m_Duration { 0 };
    // None until the first id is added.
    std::optional<std::vector<int32_t>> m_AbilityInstanceList;
};

}
