#pragma once

#include "platform/scene/Vector.h"

namespace tutorial {

// Where the tutorial's text panel sits: anchors as fractions of the parent (0 left or bottom, 1 right
// or top), position and size in the interface's reference units.
struct TutorialPanelLayout
{
    platform::scene::Vector2 m_AnchorMin;
    platform::scene::Vector2 m_AnchorMax;
    platform::scene::Vector2 m_AnchoredPosition;
    platform::scene::Vector2 m_SizeDelta;

    constexpr TutorialPanelLayout(float anchorMinX, float anchorMinY, float anchorMaxX, float anchorMaxY,
                                  float positionX, float positionY, float sizeX, float sizeY)
        : m_AnchorMin { anchorMinX, anchorMinY }
        , m_AnchorMax { anchorMaxX, anchorMaxY }
        , m_AnchoredPosition { positionX, positionY }
        , m_SizeDelta { sizeX, sizeY }
    { }
};

}
