#pragma once

#include "platform/scene/Handle.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/UIBehaviour.h"

namespace platform::ui {

class Graphic;

// Base of the widgets a player operates (buttons, toggles, sliders, text input): it follows
// hover, press and selection, tints its target graphic by state from its colour block, and knows
// whether it can be used now (its own flag and the canvas groups above). Tab stops take part in
// Tab / Shift-Tab navigation, in hierarchy order unless an explicit next or previous is set.
class Selectable : public UIBehaviour
{
public:
    enum class EState
    {
        Normal,
        Highlighted,
        Pressed,
        Selected,
        Disabled
    };

    bool GetInteractableFlag() const { return m_bInteractable; }
    void SetInteractable(bool bInteractable);
    // The flag, canvas groups allowing it, and active and enabled.
    bool IsInteractable() const;
    Graphic* GetTargetGraphic() const { return m_TargetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& GetColors() const { return m_Colors; }
    void SetColors(const ColorBlock& colors);
    EState GetState() const;
    bool IsPointerInside() const { return m_bPointerInside; }
    bool IsPressed() const { return m_bPointerDown; }
    bool IsSelected() const { return m_bSelected; }

    bool IsTabStop() const { return m_bTabStop; }
    void SetTabStop(bool bTabStop) { m_bTabStop = bTabStop; }
    Selectable* GetTabNext() const { return m_TabNext.Get(); }
    Selectable* GetTabPrevious() const { return m_TabPrevious.Get(); }
    void SetTabNext(Selectable* next) { m_TabNext = next; }
    void SetTabPrevious(Selectable* previous) { m_TabPrevious = previous; }

    void OnCloned(const scene::CloneMap& map) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    bool OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

    // Re-tints the target graphic for the current state.
    void ApplyState();

private:
    bool m_bInteractable { true };
    scene::Handle<Graphic> m_TargetGraphic;
    ColorBlock m_Colors {};
    bool m_bPointerInside { false };
    bool m_bPointerDown { false };
    bool m_bSelected { false };
    bool m_bTabStop { false };
    scene::Handle<Selectable> m_TabNext;
    scene::Handle<Selectable> m_TabPrevious;
};

}
