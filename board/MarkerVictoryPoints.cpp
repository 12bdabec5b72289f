/*
 * Turns a signed victory-point change into one visible token and its text. The sign picks the side
 * and the text carries the amount without it, so -3 shows the USSR token with "+3" and 2 the US
 * token with "+2".
 */
#include "board/MarkerVictoryPoints.h"

#include <string>

namespace board {

void MarkerVictoryPoints::SetVictoryPoints(int32_t vp)
{
    // Both tokens are set on every call, so a change of side hides the earlier one and 0 hides
    // both.
    if (m_VictoryPointsBase_USSR)
        m_VictoryPointsBase_USSR->SetActive(vp < 0);
    if (m_VictoryPointsBase_US)
        m_VictoryPointsBase_US->SetActive(vp > 0);
    // Widened so the most negative count still reads as its gain.
    const int64_t points = vp;
    if (vp < 0 && m_VictoryPointsText_USSR)
        m_VictoryPointsText_USSR->SetText("+" + std::to_string(-points));
    if (vp > 0 && m_VictoryPointsText_US)
        m_VictoryPointsText_US->SetText("+" + std::to_string(points));
}

// The texts keep their last amount, since SetVictoryPoints rewrites a side's text whenever it
// shows that side.
void MarkerVictoryPoints::SetOff()
{
    if (m_VictoryPointsBase_USSR)
        m_VictoryPointsBase_USSR->SetActive(false);
    if (m_VictoryPointsBase_US)
        m_VictoryPointsBase_US->SetActive(false);
}

std::unique_ptr<platform::scene::Component> MarkerVictoryPoints::Clone() const
{
    auto copy = std::make_unique<MarkerVictoryPoints>();
    copy->m_VictoryPointsBase_USSR = m_VictoryPointsBase_USSR;
    copy->m_VictoryPointsText_USSR = m_VictoryPointsText_USSR;
    copy->m_VictoryPointsBase_US = m_VictoryPointsBase_US;
    copy->m_VictoryPointsText_US = m_VictoryPointsText_US;
    return copy;
}

void MarkerVictoryPoints::OnCloned(const platform::scene::CloneMap& map)
{
    m_VictoryPointsBase_USSR = map.Remap(m_VictoryPointsBase_USSR);
    m_VictoryPointsText_USSR = map.Remap(m_VictoryPointsText_USSR);
    m_VictoryPointsBase_US = map.Remap(m_VictoryPointsBase_US);
    m_VictoryPointsText_US = map.Remap(m_VictoryPointsText_US);
}

}
