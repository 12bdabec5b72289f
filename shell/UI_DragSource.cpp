/*
 * Turns pointer events into a drag of the element or its copy. A press clears the old state and,
 * with PressAndHold, starts the hold test that Update judges. OnBeginDrag starts an unrestricted
 * drag at once or opens the direction test, and OnDrag settles a running test and moves the
 * dragged object. m_isStartRestriction means a test is running, m_isDragging that the drag has
 * begun; both false in mid-gesture means the test was lost and the moves are only reported.
 * OnEndDrag clears both, along with the handles.
 */
#include "shell/UI_DragSource.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace shell {

using platform::scene::Vector2;
using platform::ui::PointerEventData;

double UI_DragSource::Now() const
{
    const platform::scene::World* world = GetWorld();
    return world ? world->GetTime().GameTime() : 0;
}

void UI_DragSource::BeginTesting(Vector2 position, PressAndHoldState state)
{
    m_isStartRestriction = true;
    m_startDragPos = position;
    m_startDragTime = Now();
    m_restrictPosDelta = {};
    m_restrictPressHoldState = state;
}

bool UI_DragSource::OnPointerDown(PointerEventData& data)
{
    m_isStartRestriction = false;
    m_isDragging = false;
    m_restrictPressHoldState = PressAndHoldState::None;
    // The hold is timed from the press, not from the first move, so its test has to open here.
    if (restriction == Restriction::PressAndHold)
        BeginTesting(data.position, PressAndHoldState::Checking);
    return true;
}

void UI_DragSource::OnPointerUp(PointerEventData& data)
{
    (void)data;
    m_restrictPressHoldState = PressAndHoldState::None;
    m_isStartRestriction = false;
}

void UI_DragSource::Update()
{
    if (m_isDragging || !m_isStartRestriction || restriction != Restriction::PressAndHold)
        return;
    if (Now() - m_startDragTime > pressAndHoldDelay) {
        // The offset is the latest one OnDrag stored and stays zero if the pointer never moved.
        // The limit is a squared distance: an offset of (6, 7) gives 85 and passes, (6, 8) gives
        // 100 and fails. The verdict is renewed on each update until the test ends.
        const float squared = m_restrictPosDelta.x * m_restrictPosDelta.x + m_restrictPosDelta.y * m_restrictPosDelta.y;
        m_restrictPressHoldState = squared < k_HoldWobbleSquared ? PressAndHoldState::Ok : PressAndHoldState::Failed;
    }
}

bool UI_DragSource::OnBeginDrag(PointerEventData& data)
{
    // A running hold test must keep its start time and position, so it isn't restarted here.
    // Direction tests measure from the press position, which counts the distance covered before
    // the drag was recognised.
    if (!m_isStartRestriction) {
        m_isDragging = false;
        if (restriction == Restriction::None)
            StartDragging(data.position);
        else
            BeginTesting(data.pressPosition, PressAndHoldState::None);
    }
    if (!m_isDragging)
        m_DragStart.Invoke(*this, data);
    return true;
}

void UI_DragSource::OnDrag(PointerEventData& data)
{
    if (!m_isDragging) {
        m_DragContinue.Invoke(*this, data);
        // The flag is read again because a listener may have called StartDragging itself.
        if (!m_isDragging && m_isStartRestriction) {
            m_restrictPosDelta = data.position - m_startDragPos;
            const float dx = std::abs(m_restrictPosDelta.x);
            const float dy = std::abs(m_restrictPosDelta.y);
            switch (restriction) {
            case Restriction::PressAndHold:
                if (m_restrictPressHoldState == PressAndHoldState::Ok) {
                    m_isStartRestriction = false;
                    StartDragging(data.position);
                } else if (m_restrictPressHoldState == PressAndHoldState::Failed) {
                    m_restrictPressHoldState = PressAndHoldState::None;
                    // A lost hold ends the test without a drag; the remaining moves just go to
                    // m_DragContinue.
                    m_isStartRestriction = false;
                }
                break;
            case Restriction::Horizontal:
            case Restriction::Vertical: {
                const float along = restriction == Restriction::Horizontal ? dx : dy;
                const float across = restriction == Restriction::Horizontal ? dy : dx;
                // The first move past the distance decides once. With Horizontal, an offset of
                // (60, 20) starts the drag, while (60, 70) closes the test and leaves the gesture
                // to the listeners.
                if (along > k_RestrictionDistance) {
                    m_isStartRestriction = false;
                    if (across < along)
                        StartDragging(data.position);
                }
                break;
            }
            case Restriction::None:
                break;
            }
        }
    }
    if (m_DraggingObject.Get())
        SetDraggedPosition(data.position);
}

void UI_DragSource::OnEndDrag(PointerEventData& data)
{
    m_DragEnd.Invoke(*this, data);
    platform::scene::SceneObject* dragged = m_DraggingObject.Get();
    // A dragged object other than this element is the copy and is destroyed. The element itself
    // returns to its old parent only while it still hangs under the canvas, so one moved elsewhere
    // during the drag stays there.
    if (dragged && dragged != GetObject()) {
        dragged->Destroy();
    } else if (dragged && mParent.Get() && dragged->GetParent() == mCanvas.Get()) {
        dragged->SetParent(mParent.Get(), true);
        if (auto* group = dragged->GetComponent<platform::ui::CanvasGroup>())
            group->SetBlocksRaycasts(true);
    }
    m_isDragging = false;
    m_DraggingObject.Reset();
    m_isStartRestriction = false;
    m_restrictPressHoldState = PressAndHoldState::None;
    mParent.Reset();
    mCanvas.Reset();
    m_DraggingPlane.Reset();
}

void UI_DragSource::StartDragging(Vector2 position)
{
    m_isDragging = true;
    platform::ui::Canvas* canvas = GetObject()->GetComponentInParent<platform::ui::Canvas>();
    if (!canvas)
        return;
    platform::scene::SceneObject* canvasObject = canvas->GetObject();
    m_DraggingPlane = canvasObject->GetComponent<platform::ui::RectTransform>();
    mCanvas = canvasObject;
    platform::scene::SceneObject* dragged = GetObject();
    if (cloneOnDrag) {
        dragged = canvasObject->AdoptChild(GetObject()->Clone());
        dragged->SetLocalScale({ 1, 1, 1 });
        auto* copy = dragged->GetComponent<platform::ui::RectTransform>();
        const auto* original = GetObject()->GetComponent<platform::ui::RectTransform>();
        if (copy && original) {
            copy->SetAnchors(original->GetAnchorMin(), original->GetAnchorMax());
            copy->SetSizeDelta(original->GetSizeDelta());
            copy->SetAnchoredPosition(original->GetAnchoredPosition());
        }
        // The copy must not start a drag of its own.
        if (auto* source = dragged->GetComponent<UI_DragSource>())
            source->SetEnabled(false);
    } else {
        mParent = GetObject()->GetParent();
        dragged->SetParent(canvasObject, false);
    }
    dragged->SetAsLastSibling();
    platform::ui::CanvasGroup* group = dragged->GetComponent<platform::ui::CanvasGroup>();
    if (!group)
        group = dragged->AddComponent<platform::ui::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    m_DraggingObject = dragged;
    SetDraggedPosition(position);
}

void UI_DragSource::SetDraggedPosition(Vector2 position)
{
    platform::scene::SceneObject* dragged = m_DraggingObject.Get();
    const platform::ui::RectTransform* plane = m_DraggingPlane.Get();
    auto* rect = dragged ? dragged->GetComponent<platform::ui::RectTransform>() : nullptr;
    if (!plane || !rect)
        return;
    const auto corners = rect->GetWorldCorners().corners;
    const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    // Both points are converted into the canvas's local space, so their difference is the shift
    // that brings the centre under the pointer: pointer (120, 80) and centre (100, 90) give (20,
    // -10).
    const Vector2 delta = plane->ScreenToLocal(position) - plane->ScreenToLocal(centre);
    rect->SetAnchoredPosition(rect->GetAnchoredPosition() + delta);
}

}
