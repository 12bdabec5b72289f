#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "tutorial/TutorialInterfaceCallouts.h"

namespace tutorial {

// An interface callout of the lessons on the heads-up layer: a frame with its words that keeps itself
// around the element it marks, frame by frame, so it stays on that element at every window size and
// follows a magnified card to its place.
class TutorialCalloutMarker : public platform::scene::Component
{
public:
    // Reference units between the marked element and the frame.
    static constexpr float k_Margin = 6;

    explicit TutorialCalloutMarker(const TutorialInterfaceCallout& callout) : m_Callout(callout) { }

    const TutorialInterfaceCallout& GetCallout() const { return m_Callout; }
    // The element marked now; none while it does not show (no card magnified, say).
    platform::scene::SceneObject* FindTarget() const;
    // Puts the frame around the marked element.
    void Place();

protected:
    void LateUpdate() override { Place(); }
    void OnEnable() override { Place(); }

private:
    TutorialInterfaceCallout m_Callout;
};

}
