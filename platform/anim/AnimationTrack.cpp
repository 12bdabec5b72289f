/*
 * Turns typed keyframe lists into one common four-number form and reads a value from them at any
 * time. Each factory fixes the property together with the matching layout of the numbers, and the
 * private constructor sorts the keys, an order on which the binary search in Sample depends. Lerp
 * blends keys within a track and is open to other callers for blending whole samples.
 */
#include "platform/anim/AnimationTrack.h"

#include <algorithm>

namespace platform::anim {

namespace {

template <typename T, typename Convert>
std::vector<AnimationTrack::Keyframe> ToKeys(const std::vector<std::pair<float, T>>& keys, Convert convert)
{
    std::vector<AnimationTrack::Keyframe> result;
    result.reserve(keys.size());
    for (const auto& [time, value] : keys)
        result.push_back({ time, convert(value) });
    return result;
}

TrackValue FromVector(scene::Vector3 v)
{
    return { v.x, v.y, v.z, 0 };
}

}

AnimationTrack::AnimationTrack(EAnimatedProperty property, std::string_view target, std::vector<Keyframe> keys)
    : m_Property(property), m_Target(target), m_Keys(std::move(keys))
{
    // Keys with equal times keep the order they were given in. Sample then treats such a pair as a
    // jump: the earlier one ends the run before that time, the later one starts the run after it.
    std::stable_sort(m_Keys.begin(), m_Keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationTrack AnimationTrack::OfPosition(const std::vector<std::pair<float, scene::Vector3>>& keys,
                                          std::string_view target)
{
    return { EAnimatedProperty::Position, target, ToKeys(keys, FromVector) };
}

AnimationTrack AnimationTrack::OfScale(const std::vector<std::pair<float, scene::Vector3>>& keys,
                                       std::string_view target)
{
    return { EAnimatedProperty::Scale, target, ToKeys(keys, FromVector) };
}

AnimationTrack AnimationTrack::OfAlpha(const std::vector<std::pair<float, float>>& keys, std::string_view target)
{
    return { EAnimatedProperty::Alpha, target, ToKeys(keys, [](float alpha) {
                 return TrackValue { alpha, 0, 0, 0 };
             }) };
}

AnimationTrack AnimationTrack::OfColor(const std::vector<std::pair<float, scene::Color>>& keys, std::string_view target)
{
    return { EAnimatedProperty::Color, target, ToKeys(keys, [](const scene::Color& c) {
                 return TrackValue { c.r, c.g, c.b, c.a };
             }) };
}

AnimationTrack AnimationTrack::OfActive(const std::vector<std::pair<float, bool>>& keys, std::string_view target)
{
    return { EAnimatedProperty::Active, target, ToKeys(keys, [](bool bActive) {
                 return TrackValue { bActive ? 1.0f : 0.0f, 0, 0, 0 };
             }) };
}

// With alpha keys 0 at 0 s and 10 at 2 s, sampling at 0.5 s finds the second key as the next one,
// a span of 2 and a fraction of 0.25, and returns 2.5. A track without keys returns all zeros.
TrackValue AnimationTrack::Sample(float seconds) const
{
    if (m_Keys.empty())
        return {};
    // Finds the first key strictly later than the asked time, so a time that falls exactly on a
    // key already takes that key's value.
    auto after = std::upper_bound(m_Keys.begin(), m_Keys.end(), seconds,
                                  [](float time, const Keyframe& key) { return time < key.time; });
    if (after == m_Keys.begin())
        return m_Keys.front().value;
    if (after == m_Keys.end())
        return m_Keys.back().value;
    const Keyframe& before = *(after - 1);
    // A flag has no values in between, so it keeps the earlier key's value until the next key is
    // reached.
    if (m_Property == EAnimatedProperty::Active)
        return before.value;
    const float span = after->time - before.time;
    return Lerp(before.value, after->value, span > 0 ? (seconds - before.time) / span : 1.0f);
}

// Does not clamp t; a caller that passes a value outside 0 to 1 gets a result beyond the two ends.
TrackValue Lerp(const TrackValue& from, const TrackValue& to, float t)
{
    return { from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t,
             from.w + (to.w - from.w) * t };
}

}
