#pragma once

#include "platform/scene/SceneChanges.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Color.h"
#include "platform/ui/UIBehaviour.h"

namespace platform::ui {

class Painter;
class RectTransform;

// Something the canvas draws: a colour, whether the pointer can hit it, and a Paint method the
// canvas walk calls in hierarchy order. Needs a RectTransform on its object (added if missing).
class Graphic : public UIBehaviour
{
public:
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { scene::SceneChanges::Assign(m_Color, color); }
    // The tint a selectable's state puts on top of the colour (highlighted, pressed, ...).
    Color GetStateTint() const { return m_StateTint; }
    void SetStateTint(Color tint) { scene::SceneChanges::Assign(m_StateTint, tint); }
    // The colour as drawn: colour times state tint (canvas groups fade it further).
    Color GetDrawColor() const { return m_Color * m_StateTint; }
    bool IsRaycastTarget() const { return m_bRaycastTarget; }
    void SetRaycastTarget(bool bTarget) { m_bRaycastTarget = bTarget; }

    // Drawn at all: enabled, on an active object, and not fully transparent after canvas groups.
    bool IsVisible() const;
    // The drawn colour's alpha times every canvas group above.
    float GetEffectiveAlpha() const;

    // The size this graphic would like in a layout (a sprite's pixels, a text's extent).
    virtual Vector2 GetPreferredSize() const { return {}; }

    // localToTarget maps the object's own space (the space of its rect) to target pixels.
    virtual void Paint(Painter& painter, const scene::Affine& localToTarget) = 0;

protected:
    void Awake() override;

private:
    Color m_Color {};
    Color m_StateTint {};
    bool m_bRaycastTarget { true };
};

}
