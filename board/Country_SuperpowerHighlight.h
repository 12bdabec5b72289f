#pragma once

#include "board/Country.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UIBehaviour.h"

#include <vector>

namespace board {

// A superpower box beside the map: it lights while its side is the phasing player, following
// the state mirror each frame, and clears the adjacency glows of the countries that touch it when
// the pointer enters or leaves it.
class Country_SuperpowerHighlight : public platform::ui::UIBehaviour
{
public:
    static constexpr const char* k_IsOnParameter = "IsOn";
    static constexpr int32_t k_PhasingUSSR = 1;
    static constexpr int32_t k_PhasingUSA = 2;

    void SetIsActivePlayer(bool bIsActive);
    void HandleEnter();
    void HandleExit();

    // Scene data.
    std::vector<platform::scene::Handle<Country>> m_adjacentCountries;
    platform::scene::Handle<platform::anim::Animator> m_animator;
    bool m_bIsUSA { false };

protected:
    void Update() override;
    void OnPointerEnter(platform::ui::PointerEventData& data) override;
    void OnPointerExit(platform::ui::PointerEventData& data) override;

private:
    void HideAdjacentGlows();
};

}
