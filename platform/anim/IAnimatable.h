#pragma once

#include "platform/scene/Color.h"

namespace platform::anim {

// Implemented by components whose opacity or colour an animator may drive (canvas groups,
// images, texts). The animator calls these on every component of a track's target object that
// implements them; each has a default that ignores the value, so a component takes only what
// it shows.
class IAnimatable
{
public:
    virtual ~IAnimatable() = default;

    virtual void SetAlpha(float alpha) { (void)alpha; }
    virtual void SetColor(const scene::Color& color) { (void)color; }
};

}
