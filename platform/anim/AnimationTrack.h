#pragma once

#include "platform/scene/Color.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/Vector.h"

#include <string_view>
#include <utility>
#include <vector>

namespace platform::anim {

enum class EAnimatedProperty
{
    Position,
    Scale,
    Alpha,
    Color,
    Active
};

// A sampled value of any animated property: position and scale use x, y, z; alpha x; a colour
// x, y, z, w as r, g, b, a; active x (0 or 1).
struct TrackValue
{
    float x { 0 };
    float y { 0 };
    float z { 0 };
    float w { 0 };
};

// The keyframes of one property of one object, in seconds from the start of a state. Values run
// linearly between keys and hold before the first and after the last; the active flag steps.
// The target is a path relative to the animator's object ("Panel/Title"); empty is the object.
class AnimationTrack
{
public:
    struct Keyframe
    {
        float time { 0 };
        TrackValue value {};
    };

    static AnimationTrack OfPosition(const std::vector<std::pair<float, scene::Vector3>>& keys,
                                     std::string_view target = {});
    static AnimationTrack OfScale(const std::vector<std::pair<float, scene::Vector3>>& keys,
                                  std::string_view target = {});
    static AnimationTrack OfAlpha(const std::vector<std::pair<float, float>>& keys, std::string_view target = {});
    static AnimationTrack OfColor(const std::vector<std::pair<float, scene::Color>>& keys,
                                  std::string_view target = {});
    static AnimationTrack OfActive(const std::vector<std::pair<float, bool>>& keys, std::string_view target = {});

    EAnimatedProperty GetProperty() const { return m_Property; }
    const scene::ObjectPath& GetTarget() const { return m_Target; }
    const std::vector<Keyframe>& GetKeys() const { return m_Keys; }

    TrackValue Sample(float seconds) const;

private:
    AnimationTrack(EAnimatedProperty property, std::string_view target, std::vector<Keyframe> keys);

    EAnimatedProperty m_Property;
    scene::ObjectPath m_Target;
    std::vector<Keyframe> m_Keys;
};

TrackValue Lerp(const TrackValue& from, const TrackValue& to, float t);

}
