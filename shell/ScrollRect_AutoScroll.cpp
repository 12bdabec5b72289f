/*
 * Lowers the view's normalised vertical position frame by frame until it reaches 0; a press pauses
 * this, and after release it goes on from wherever the view stands.
 */
#include "shell/ScrollRect_AutoScroll.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace shell {

void ScrollRect_AutoScroll::Start()
{
    m_ScrollRect = GetObject()->GetComponent<platform::ui::ScrollView>();
    if (!m_ScrollRect.Get())
        SetEnabled(false);
}

void ScrollRect_AutoScroll::Update()
{
    platform::ui::ScrollView* view = m_ScrollRect.Get();
    if (!view || m_bTouching)
        return;
    // Scaled by frame time: at 0.02 per second, the way from 1 to 0 takes 50 seconds at any frame
    // rate.
    const float position
        = view->GetVerticalNormalizedPosition() - m_bAutoScrollVelocity * GetWorld()->GetTime().DeltaTime();
    view->SetVerticalNormalizedPosition(std::max(position, 0.0f));
}

void ScrollRect_AutoScroll::ResetScroll()
{
    // A reset may come before Start has found the view, so it is looked up here too.
    if (!m_ScrollRect.Get())
        m_ScrollRect = GetObject()->GetComponent<platform::ui::ScrollView>();
    if (platform::ui::ScrollView* view = m_ScrollRect.Get())
        view->SetVerticalNormalizedPosition(1);
}

bool ScrollRect_AutoScroll::OnPointerDown(platform::ui::PointerEventData& data)
{
    (void)data;
    m_bTouching = true;
    return true;
}

void ScrollRect_AutoScroll::OnPointerUp(platform::ui::PointerEventData& data)
{
    (void)data;
    m_bTouching = false;
}

}
