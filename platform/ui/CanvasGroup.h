#pragma once

#include "platform/scene/SceneChanges.h"
#include "platform/ui/UIBehaviour.h"

namespace platform::scene {
class SceneObject;
}

namespace platform::ui {

// Fades, disables or makes click-through a whole subtree. Groups multiply down the hierarchy
// unless one ignores the groups above it.
class CanvasGroup : public UIBehaviour
{
public:
    float GetAlpha() const { return m_Alpha; }
    void SetAlpha(float alpha);
    bool IsInteractable() const { return m_bInteractable; }
    void SetInteractable(bool bInteractable) { m_bInteractable = bInteractable; }
    bool GetBlocksRaycasts() const { return m_bBlocksRaycasts; }
    void SetBlocksRaycasts(bool bBlocks) { m_bBlocksRaycasts = bBlocks; }
    bool GetIgnoreParentGroups() const { return m_bIgnoreParentGroups; }
    void SetIgnoreParentGroups(bool bIgnore) { scene::SceneChanges::Assign(m_bIgnoreParentGroups, bIgnore); }

    // The combined effect of the enabled groups on object and above it.
    static float EffectiveAlpha(const scene::SceneObject& object);
    static bool AllowsInteraction(const scene::SceneObject& object);
    static bool AllowsRaycasts(const scene::SceneObject& object);

    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<CanvasGroup>(*this); }

private:
    float m_Alpha { 1 };
    bool m_bInteractable { true };
    bool m_bBlocksRaycasts { true };
    bool m_bIgnoreParentGroups { false };
};

}
