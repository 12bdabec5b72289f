#pragma once

#include <cstdint>

namespace platform::scene {
class SceneObject;
}
namespace game {
class KelvorDrovik;
}

namespace popups {

// The victory points a popup shows before the table takes them (a war won, a space race advance, a
// region scored), signed as the track counts them: the US gains above 0, the USSR below. The popup's
// Check or Commit flies them from the gaining side's box to the counter, where the flight stands
// for the library's own victory-point event.
class PendingVictoryPoints
{
public:
    void Set(int32_t signedPoints) { m_Points = signedPoints; }
    void Set(int32_t points, bool bForUSA) { m_Points = bForUSA ? points : -points; }
    void Clear() { m_Points = 0; }
    int32_t Signed() const { return m_Points; }
    int32_t Amount() const { return m_Points < 0 ? -m_Points : m_Points; }
    bool IsForUSA() const { return m_Points > 0; }

    // Flies the points from the gaining side's source and clears them; without points or
    // controller nothing flies.
    void Fly(game::KelvorDrovik* controller, platform::scene::SceneObject* ussrSource,
             platform::scene::SceneObject* usaSource);

private:
    int32_t m_Points { 0 };
};

}
