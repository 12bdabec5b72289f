#pragma once

#include "game/IActionPopup_Crisis.h"
#include "motion/DragTargetZone.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "popups/PopupPark.h"

#include <array>
#include <cstdint>

namespace cards {
class KelvorCard;
}

namespace popups {

// The table of the OSTREL set-up's crisis phase: the crisis card being resolved, each side's
// statecraft slot with its discard place, both modifiers, the die and the final result. The local
// player answers by dropping a statecraft card on his side's zone, which the popup installs while it
// is open; the library moves the cards through the places the popup registers. The opponent's card
// shows its back until the library reveals it.
class ActionPopup_Crisis : public game::IActionPopup_Crisis
{
public:
    static constexpr int32_t k_maxDataSize = 256;
    static constexpr int32_t k_StatecraftLocator = 13;
    static constexpr int32_t k_CrisisDiscardLocator = 14;
    static constexpr int32_t k_CrisisCardLocator = 15;
    static constexpr int32_t k_StatecraftZone = 12;

    // The prefab: the crisis table and the park under the popup's slot, hidden.
    static ActionPopup_Crisis* Build(platform::scene::SceneObject& slot);

    void DisplayModifierUSSR(bool bDisplay, int32_t modifier) override;
    void DisplayModifierUS(bool bDisplay, int32_t modifier) override;
    void DisplayCrisisCardResult(int32_t dieRoll, int32_t finalResult) override;
    void SetResolveCrisisCard(cards::KelvorCard* crisisCard) override;
    void SetHiddenStatecraftCards(bool bHideOpponent) override;
    void UpdateAnimationLocators();

    bool GetIsHidden() override { return m_park.IsHidden(); }
    void ActivatePopup() override;
    void DismissPopup() override;
    void RebuildPopup() override;
    bool BlockGameUpdate() override;
    void OnActionButtonCheck() override;
    // The popup stays open over the whole crisis phase and its backdrop covers the table's Commit
    // and Undo: it shows them itself while the table does, and they do what the table's do.
    void OnCommitPressed();
    void OnUndoPressed();

    cards::KelvorCard* GetCurrentCrisisCard() const { return m_CurrentCrisisCard.Get(); }

    // Scene data; the park's buttons park and show the popup.
    PopupPark m_park;
    platform::scene::Handle<motion::DragTargetZone> m_StatecraftTargetUSSR;
    platform::scene::Handle<motion::DragTargetZone> m_StatecraftTargetUS;
    platform::scene::Handle<platform::scene::SceneObject> m_StatecraftLocatorUSSR;
    platform::scene::Handle<platform::scene::SceneObject> m_StatecraftLocatorUS;
    platform::scene::Handle<platform::scene::SceneObject> m_DiscardLocatorUSSR;
    platform::scene::Handle<platform::scene::SceneObject> m_DiscardLocatorUS;
    platform::scene::Handle<platform::scene::SceneObject> m_CrisisCardLocator;
    platform::scene::Handle<platform::scene::SceneObject> m_ModifierDisplayUSSR;
    platform::scene::Handle<platform::ui::Text> m_ModifierTextUSSR;
    platform::scene::Handle<platform::scene::SceneObject> m_ModifierDisplayUS;
    platform::scene::Handle<platform::ui::Text> m_ModifierTextUS;
    platform::scene::Handle<platform::scene::SceneObject> m_ResultDisplay;
    platform::scene::Handle<platform::ui::Image> m_ResultDie;
    platform::scene::Handle<platform::ui::Text> m_ResultValue;
    std::array<platform::ui::Sprite, 6> m_dieSprites {};
    platform::scene::Handle<platform::scene::SceneObject> m_ActionButton_Check;
    platform::scene::Handle<platform::scene::SceneObject> m_ActionButton_Commit;
    platform::scene::Handle<platform::scene::SceneObject> m_ActionButton_Undo;

protected:
    void LateUpdate() override;

private:
    void SetActive(bool bActive);
    void SetStatecraftZone(motion::DragTargetZone* zone);

    platform::scene::Handle<cards::KelvorCard> m_CurrentCrisisCard;
};

}
