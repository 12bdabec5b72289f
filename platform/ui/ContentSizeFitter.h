#pragma once

#include "platform/scene/SceneChanges.h"
#include "platform/ui/UIBehaviour.h"

namespace platform::ui {

// Sizes its own rect to what its content needs (the content of a scroll view growing with its
// list). Runs in the layout pass before the object's own layout group places the children.
class ContentSizeFitter : public UIBehaviour
{
public:
    enum class EFit
    {
        Unconstrained,
        MinSize,
        PreferredSize
    };

    EFit GetFit(int axis) const { return axis == 0 ? m_Horizontal : m_Vertical; }
    void SetFit(EFit horizontal, EFit vertical)
    {
        scene::SceneChanges::Assign(m_Horizontal, horizontal);
        scene::SceneChanges::Assign(m_Vertical, vertical);
    }

    void Fit(int axis);

    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<ContentSizeFitter>(*this); }

private:
    EFit m_Horizontal { EFit::Unconstrained };
    EFit m_Vertical { EFit::PreferredSize };
};

}
