#pragma once

#include "platform/scene/Handle.h"
#include "platform/ui/Color.h"
#include "platform/ui/Event.h"
#include "platform/ui/UIBehaviour.h"

namespace platform::ui {
struct PointerEventData;
}

namespace shell {

class UI_DragSource;

// A place a drag source can be dropped on: it asks to be highlighted while a source is over it,
// to be normal again when the pointer leaves or drops, and announces the drop with its source.
class UI_DropTarget : public platform::ui::UIBehaviour
{
public:
    platform::ui::Color normalColor { 1, 1, 1, 1 };
    platform::ui::Color highlightColor { 1, 0.92f, 0.016f, 1 };
    platform::ui::Color currentTargetColor { 1, 1, 1, 1 };

    platform::ui::Event<UI_DragSource&, UI_DropTarget&> m_OnDropEvent;
    platform::ui::Event<UI_DropTarget&, platform::ui::Color> m_OnColorChangeEvent;
    platform::ui::Event<UI_DropTarget&> m_OnPointerEnterEvent;
    platform::ui::Event<UI_DropTarget&> m_OnPointerExitEvent;

    // The drag source of the pointer's dragged element while it drags, or none.
    static UI_DragSource* GetDroppedObject(const platform::ui::PointerEventData& data);

    bool OnDrop(platform::ui::PointerEventData& data) override;
    void OnPointerEnter(platform::ui::PointerEventData& data) override;
    void OnPointerExit(platform::ui::PointerEventData& data) override;

protected:
    void OnEnable() override { currentTargetColor = normalColor; }

private:
    void Announce(platform::ui::Color color);
};

}
