#pragma once

#include "platform/scene/Handle.h"
#include "platform/ui/UIBehaviour.h"

namespace platform::ui {
class ScrollView;
}

namespace shell {

// Moves the scroll view on its object down by itself, except while a pointer is held on it.
class ScrollRect_AutoScroll : public platform::ui::UIBehaviour
{
public:
    // Normalised scroll positions per second.
    float m_bAutoScrollVelocity { 0.02f };

    void ResetScroll();
    bool IsTouching() const { return m_bTouching; }

protected:
    // Takes the press so the release comes back here; the view's drag still reaches the view.
    bool OnPointerDown(platform::ui::PointerEventData& data) override;
    void OnPointerUp(platform::ui::PointerEventData& data) override;
    void Start() override;
    void Update() override;

private:
    platform::scene::Handle<platform::ui::ScrollView> m_ScrollRect;
    bool m_bTouching { false };
};

}
