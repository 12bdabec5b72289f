#pragma once

#include "motion/AnimationLocator.h"
#include "motion/EKelvorCardDisplayState.h"
#include "motion/EKelvorCardDragType.h"

namespace motion {

// A card locator: besides being a place, it tells the cards that arrive how to show themselves
// (drawing, scale, whether they can be dragged, whether horizontal drags scroll their row) and
// whether the local player may see them; hidden cards show their back.
class KelvorAnimationLocator : public AnimationLocator
{
public:
    bool IsHiddenToLocalPlayer() const { return m_bHidden && !m_bVisibleToLocalPlayer; }
    bool InterceptHorizontalCardDrag() const { return m_bInterceptHorizontalCardDrag; }
    EKelvorCardDisplayState GetCardDisplayState() const { return m_CardDisplayState; }
    float GetCardDisplayScale() const { return m_CardDisplayScale; }
    EKelvorCardDragType GetCardDragType() const { return m_CardDragType; }
    // Turns every active card below this locator to its back or its face to match.
    void SetVisibleToLocalPlayer(bool bVisible);

    // Scene settings.
    bool IsHidden() const { return m_bHidden; }
    void SetHidden(bool bHidden) { m_bHidden = bHidden; }
    bool IsVisibleToLocalPlayer() const { return m_bVisibleToLocalPlayer; }
    void SetInterceptHorizontalCardDrag(bool bIntercept) { m_bInterceptHorizontalCardDrag = bIntercept; }
    void SetCardDisplayState(EKelvorCardDisplayState state) { m_CardDisplayState = state; }
    void SetCardDisplayScale(float scale) { m_CardDisplayScale = scale; }
    void SetCardDragType(EKelvorCardDragType dragType) { m_CardDragType = dragType; }

    std::unique_ptr<platform::scene::Component> Clone() const override;

protected:
    void CopySettingsTo(KelvorAnimationLocator& copy) const;

private:
    bool m_bHidden { false };
    bool m_bVisibleToLocalPlayer { false };
    bool m_bInterceptHorizontalCardDrag { false };
    EKelvorCardDisplayState m_CardDisplayState { EKelvorCardDisplayState::DISPLAY_HALF };
    float m_CardDisplayScale { 1.0f };
    EKelvorCardDragType m_CardDragType { EKelvorCardDragType::Never };
};

}
