#pragma once

#include "platform/scene/Handle.h"
#include "platform/ui/UIBehaviour.h"

#include <cstdint>
#include <memory>

namespace platform::anim {
class Animator;
}

namespace motion {

// A drop zone (an action banner, the crisis popup's statecraft slot): while a card is dragged it
// stands for one of the card's selection hints, and a drop on it hands that hint to the card.
// With hint 0 it takes no drop, and the card flies back.
class DragTargetZone : public platform::ui::UIBehaviour
{
public:
    uint16_t GetDragSelectionHint() const { return m_DragSelectionHint; }
    void SetDragSelectionHint(uint16_t hint) { m_DragSelectionHint = hint; }
    // The highlight state machine, driven by its "Highlighted" and "Normal" parameters.
    void SetDragOverGlow(platform::anim::Animator* glow);
    void Enter();

    std::unique_ptr<platform::scene::Component> Clone() const override;
    void OnCloned(const platform::scene::CloneMap& map) override;

protected:
    void OnPointerEnter(platform::ui::PointerEventData& data) override;
    void OnPointerExit(platform::ui::PointerEventData& data) override;
    bool OnDrop(platform::ui::PointerEventData& data) override;

private:
    void SetGlow(const char* parameter);

    uint16_t m_DragSelectionHint { 0 };
    platform::scene::Handle<platform::anim::Animator> m_dragOverGlow;
};

}
