#pragma once

#include "cards/KelvorCardDefinition.h"
#include "game/ICrisisCardResultPanel.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

#include <array>
#include <cstdint>
#include <vector>

namespace popups {

// One of the six crisis cards of the OSTREL set-up and the side it favours.
struct CrisisCardDefinition
{
    int32_t m_CrisisCardNumber { 0 };
    cards::KelvorCardDefinition::ECardFaction m_CrisisCardFaction { cards::KelvorCardDefinition::E_CARDFACTION_NONE };
};

// One slot of the panel; the panel fills the last two fields.
struct CrisisCardResultDisplay
{
    platform::scene::Handle<platform::scene::SceneObject> m_CrisisCardResultLocator;
    platform::scene::Handle<platform::scene::SceneObject> m_ResultBase;
    platform::scene::Handle<platform::ui::Image> m_ResultBaseImage;
    platform::scene::Handle<platform::ui::Image> m_CardIconImage;
    platform::scene::Handle<platform::ui::Text> m_ResultValue;
    int32_t m_CrisisCardNumber { 0 };
    int32_t m_CrisisCardResult { 0 };
};

// The strip of the table that lists the crisis cards of the OSTREL set-up already resolved, in the
// order of resolution: each slot shows the card's icon and its result from 1 to 6 on a base whose
// colour says which side the result favours. A tap on a slot shows that crisis card magnified.
class CrisisCardResultPanel : public game::ICrisisCardResultPanel
{
public:
    static constexpr int32_t k_CrisisResultLocator = 16;
    static constexpr int32_t k_CardInstanceOffset = 100;
    static constexpr int32_t k_MaxResult = 6;
    static const std::array<CrisisCardDefinition, 6> m_CrisisCardDefinitions;

    // The panel's slots in a column under parent at rect, hidden until filled; each slot's button
    // shows its card.
    static CrisisCardResultPanel* Build(platform::scene::SceneObject& parent, float x, float y);

    // The base sprite of a result: 0 a middling result, 1 one that goes against the card's side,
    // 2 one that favours it; 0 for a card of neither side or a result outside 1 to 6.
    static int32_t GetResultBand(cards::KelvorCardDefinition::ECardFaction faction, int32_t result);

    // Slot resultIndex counts from 1; a result of 0 empties the slot.
    void SetCrisisCardResult(int32_t resultIndex, int32_t crisisCardNumber, int32_t resultValue) override;
    void UpdateAnimationLocators(game::IAnimationControl& manager) override;
    // Bound to the slot buttons, each with its slot number.
    void OnCrisisCardResultDisplayPressed(int32_t resultIndex);

    const std::vector<CrisisCardResultDisplay>& GetDisplays() const { return m_CrisisCardResultDisplays; }

    // Scene data.
    std::vector<CrisisCardResultDisplay> m_CrisisCardResultDisplays;
    std::vector<platform::ui::Sprite> m_CrisisCardResultBaseSprites;
    std::vector<platform::ui::Sprite> m_CrisisCardSprites;

private:
    CrisisCardResultDisplay* Slot(int32_t resultIndex);
};

}
