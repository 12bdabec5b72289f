/*
 * Lights a superpower box through its animator while its side is phasing, polling the board
 * controller each frame, and switches off the linked countries' adjacency glows on pointer enter
 * and exit.
 */
#include "board/Country_SuperpowerHighlight.h"

#include "board/IBoardController.h"

namespace board {

void Country_SuperpowerHighlight::Update()
{
    const IBoardController* controller = IBoardController::Find(GetWorld());
    if (!controller)
        return;
    const std::optional<int32_t> phasing = controller->GetPhasingPlayer();
    // With no controller or no phasing player, the animator keeps its last state.
    if (!phasing)
        return;
    SetIsActivePlayer(*phasing == (m_bIsUSA ? k_PhasingUSA : k_PhasingUSSR));
}

void Country_SuperpowerHighlight::SetIsActivePlayer(bool bIsActive)
{
    if (m_animator)
        m_animator->SetBool(k_IsOnParameter, bIsActive);
}

void Country_SuperpowerHighlight::HideAdjacentGlows()
{
    // Handles are tested one by one, so an empty entry is skipped.
    for (const auto& country : m_adjacentCountries)
        if (country && country->m_adjacentGlow)
            country->m_adjacentGlow->SetActive(false);
}

void Country_SuperpowerHighlight::HandleEnter()
{
    HideAdjacentGlows();
}

void Country_SuperpowerHighlight::HandleExit()
{
    HideAdjacentGlows();
}

void Country_SuperpowerHighlight::OnPointerEnter(platform::ui::PointerEventData&)
{
    HandleEnter();
}

void Country_SuperpowerHighlight::OnPointerExit(platform::ui::PointerEventData&)
{
    HandleExit();
}

}
