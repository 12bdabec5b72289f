#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace motion {

class AnimateObject;

// Marks a placeholder (a flight's gap in its destination row, or a drag's return gap) with the
// object it stands for, so a sort over a row can treat the gap as that object.
class AnimatePlaceholder : public platform::scene::Component
{
public:
    void SetOwner(AnimateObject* owner) { m_Owner = owner; }
    AnimateObject* GetOwner() const { return m_Owner.Get(); }

private:
    platform::scene::Handle<AnimateObject> m_Owner;
};

}
