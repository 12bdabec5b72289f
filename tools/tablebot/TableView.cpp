/*
 * Turns the present state of the scene into a list of things a pointer could press, tap or drag,
 * and tells whether the table is at rest. The listing methods pass their candidates through
 * AddControl, which keeps an object only when a ray at one of a few points on it lands on that
 * object or something inside it. Points come from world corners and go to the event system's ray
 * unchanged, so both must share one coordinate space. Nothing is cached between calls: paths and
 * handles are looked up afresh, and a list describes only the moment it was made.
 */
#include "tools/tablebot/TableView.h"

#include "board/Country.h"
#include "cards/KelvorCard.h"
#include "game/KelvorDrovik.h"
#include "motion/AnimationManager.h"
#include "motion/DragManager.h"
#include "motion/DragTargetZone.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace tablebot {

using platform::scene::SceneObject;
using platform::scene::Vector2;

namespace {

// The table's own buttons by scene path.
struct TableButton
{
    // An absolute scene path, searched for each time the controls are listed; a path that finds
    // nothing simply adds no control.
    const char* m_Path;
    Control::Kind m_Kind;
};
// The order here is the order in which these controls enter the list, ahead of cards and
// countries.
constexpr std::array<TableButton, 4> k_TableButtons { { { TableView::k_CommitPath, Control::Kind::Commit },
                                                        { "/uGui_HUD/ButtonUndo", Control::Kind::Undo },
                                                        { TableView::k_ContinuePath, Control::Kind::Continue },
                                                        { "/uGui_HUD/ButtonNone", Control::Kind::None } } };

// Where on an object a player may put the pointer: the centre first, then across its face, since
// a neighbour (a card overlapping in its row) may cover the centre.
constexpr std::array<Vector2, 5> k_TouchPoints {
    { { 0.5f, 0.5f }, { 0.3f, 0.5f }, { 0.7f, 0.5f }, { 0.5f, 0.75f }, { 0.15f, 0.5f } }
};

// Walks from the hit object up through its parents, because a ray usually lands on a label or
// image inside a button rather than on the button itself. A null hit, where the ray met nothing,
// falls through to false.
bool IsInside(const SceneObject* hit, const SceneObject& object)
{
    for (; hit; hit = hit->GetParent())
        if (hit == &object)
            return true;
    return false;
}

}

Vector2 TableView::Centre(const SceneObject& object)
{
    // An object without a RectTransform has no corners, so its world position stands in, with z
    // dropped.
    const auto* rect = object.GetComponent<platform::ui::RectTransform>();
    if (!rect) {
        const auto position = object.GetWorldPosition();
        return { position.x, position.y };
    }
    // Corners 0 and 2 are diagonal opposites, so their mean is the middle: (100, 200) and (300,
    // 500) give (200, 350).
    const auto corners = rect->GetWorldCorners();
    return (corners.corners[0] + corners.corners[2]) * 0.5f;
}

std::string TableView::NameOf(const SceneObject& object)
{
    // Empty labels are skipped, so a blank text placed before the real caption does not hide it.
    for (const platform::ui::Text* text : object.GetComponentsInChildren<platform::ui::Text>())
        if (!text->GetText().empty())
            return text->GetText();
    return object.GetName();
}

std::optional<std::string> TableView::OpenPopup() const
{
    const SceneObject* slots = m_World.Find(k_PopupSlotsPath);
    if (!slots || !slots->IsActiveInHierarchy())
        return std::nullopt;
    // A popup counts as open when an active slot has an active child; an active but empty slot
    // does not count. The first match in child order wins, and the slot's name is returned rather
    // than the child's, which is what Controls appends to the slots path to find it again.
    for (std::size_t i = 0; i < slots->GetChildCount(); ++i) {
        const SceneObject* slot = slots->GetChild(i);
        for (std::size_t j = 0; slot->IsActiveInHierarchy() && j < slot->GetChildCount(); ++j)
            if (slot->GetChild(j)->IsActiveInHierarchy())
                return slot->GetName();
    }
    return std::nullopt;
}

bool TableView::IsAnnouncementShown() const
{
    const std::optional<std::string> popup = OpenPopup();
    return popup && popup->starts_with(k_AnnouncementSlotPrefix);
}

SceneObject* TableView::HandOverScreen() const
{
    // The screen is returned even while it is inactive, so callers must test both for null and for
    // being active in the hierarchy.
    auto* screen = m_Controller.m_HotseatScreen.Get();
    return screen ? screen->GetObject() : nullptr;
}

bool TableView::IsHandOverShown() const
{
    const SceneObject* screen = HandOverScreen();
    return screen && screen->IsActiveInHierarchy();
}

bool TableView::IsDragging() const
{
    const auto* drags = m_Controller.GetObject()->GetComponent<motion::DragManager>();
    return drags && drags->IsDraggingObject();
}

bool TableView::IsSettled() const
{
    // The rest of a batch waits while a popup, the hand-over screen, a magnified card or the
    // table's Commit or Continue holds the game: the controller pumps no event meanwhile.
    const auto shown = [this](const char* path) {
        const SceneObject* button = m_World.Find(path);
        return button != nullptr && button->IsActiveInHierarchy();
    };
    // Each of these waits for the player. If remaining events alone meant unsettled, a wait for
    // the table to settle would last as long as the robot waited for it, since the events move on
    // only after the robot acts.
    const bool bHeld = OpenPopup() || IsHandOverShown() || m_Controller.m_MagnifiedCard.Get() != nullptr
        || shown(k_CommitPath) || shown(k_ContinuePath);
    // A drag in progress is unsettled whether or not the game is held; the hold excuses only the
    // events still to process.
    if ((m_Controller.GetEventsRemainingToProcess() != 0 && !bHeld) || IsDragging())
        return false;
    // Queued animations count as well as running ones, otherwise the table would look still in the
    // gap before the next one starts.
    if (const auto* animations = m_Controller.GetObject()->GetComponent<motion::AnimationManager>())
        if (animations->GetRunningCount() != 0 || animations->GetQueuedCount() != 0)
            return false;
    const SceneObject* magnified = m_Controller.m_MagnifiedCard.Get();
    const auto* card = magnified ? magnified->GetComponent<cards::KelvorCard>() : nullptr;
    // With no magnified card, or one without a KelvorCard, nothing can be growing and the table
    // counts as settled.
    return !card || !card->IsMagnifying();
}

bool TableView::IsReachable(const SceneObject& object, Vector2 point) const
{
    // Without a current event system nothing is reachable, so every list comes out empty.
    const platform::ui::EventSystem* events = platform::ui::EventSystem::Current();
    return events && IsInside(events->Raycast(point), object);
}

// Adds at most one control, at the first touch point that is reachable. It adds nothing, and
// reports nothing, for an object that is null, inactive, without a RectTransform or covered at all
// the points; callers that need to know compare the list before and after.
void TableView::AddControl(SceneObject* object, Control::Kind kind, std::vector<Control>& controls) const
{
    if (!object || !object->IsActiveInHierarchy())
        return;
    const auto* rect = object->GetComponent<platform::ui::RectTransform>();
    if (!rect)
        return;
    const auto corners = rect->GetWorldCorners();
    const Vector2 low = corners.corners[0];
    const Vector2 size = corners.corners[2] - low;
    for (const Vector2 at : k_TouchPoints) {
        // Touch points are fractions of the rectangle: with corners (100, 200) and (300, 500), {
        // 0.5, 0.75 } becomes (200, 425).
        const Vector2 point { low.x + size.x * at.x, low.y + size.y * at.y };
        if (IsReachable(*object, point)) {
            controls.push_back({ kind, object, point, NameOf(*object) });
            return;
        }
    }
}

void TableView::AddButtons(const SceneObject& root, Control::Kind kind, std::vector<Control>& controls) const
{
    for (platform::ui::Button* button : root.GetComponentsInChildren<platform::ui::Button>())
        if (button->IsInteractable())
            AddControl(button->GetObject(), kind, controls);
}

void TableView::AddTableControls(std::vector<Control>& controls) const
{
    for (const TableButton& button : k_TableButtons)
        AddControl(m_World.Find(button.m_Path), button.m_Kind, controls);
    if (const SceneObject* hud = m_World.Find(k_HudPath))
        for (const cards::KelvorCard* card : hud->GetComponentsInChildren<cards::KelvorCard>()) {
            // The icon glow is tested first, so a card showing both glows is listed once, as
            // CardInPlay.
            if (card->IsGlowIconActive())
                AddControl(card->GetObject(), Control::Kind::CardInPlay, controls);
            else if (card->IsGlowActive()) {
                // The ray is tested against the display the card currently shows, with the card's
                // own object as the fallback.
                SceneObject* face = card->GetActiveCardDisplay() ? card->GetActiveCardDisplay() : card->GetObject();
                // An unchanged size means no touch point of the face could be reached; only then
                // is a scroll of its row considered.
                const std::size_t before = controls.size();
                AddControl(face, Control::Kind::Card, controls);
                if (controls.size() == before)
                    AddScrollTo(*face, controls);
            }
        }
    // A glowing card of a hand row that another row hides wants the hand tray shown.
    if (const SceneObject* hand = m_World.Find(k_HandRowPath); hand && !hand->IsActiveInHierarchy()) {
        const auto cards = hand->GetComponentsInChildren<cards::KelvorCard>(true);
        if (std::any_of(cards.begin(), cards.end(), [](const cards::KelvorCard* card) { return card->IsGlowActive(); }))
            AddControl(m_World.Find(k_HandButtonPath), Control::Kind::HandTray, controls);
    }
    if (const SceneObject* map = m_World.Find(k_MapPath))
        for (const board::Country* country : map->GetComponentsInChildren<board::Country>())
            if (country->IsColliderEnabled()) {
                const auto* collider = country->m_Collider.Get();
                // The collider's object is preferred as the tap target, and the country's own
                // object serves when the handle is empty.
                AddControl(collider ? collider->GetObject() : country->GetObject(), Control::Kind::Country, controls);
                if (!controls.empty() && controls.back().m_Kind == Control::Kind::Country)
                    controls.back().m_Name = country->GetObject()->GetName();
            }
}

void TableView::AddScrollTo(const SceneObject& card, std::vector<Control>& controls) const
{
    const platform::ui::ScrollView* row = nullptr;
    // The loop stops at the nearest ScrollView above the card, so in nested views the innermost
    // one is scrolled.
    for (const SceneObject* above = card.GetParent(); above && !row; above = above->GetParent())
        row = above->GetComponent<platform::ui::ScrollView>();
    const platform::ui::RectTransform* viewport = row ? row->GetViewport() : nullptr;
    if (!viewport || !row->IsHorizontal() || !card.IsActiveInHierarchy())
        return;
    const auto corners = viewport->GetWorldCorners();
    const float left = corners.corners[0].x;
    const float right = corners.corners[2].x;
    const float x = Centre(card).x;
    // A card whose centre lies within the viewport is hidden by something other than the row's
    // edge, and scrolling is not offered for it.
    if (x >= left && x <= right)
        return;
    // Content follows the pointer: a card beyond the right edge wants a stroke to the left.
    const float reach = (right - left) * 0.4f;
    // The card's centre is outside the viewport here, so it is more than half a width from the
    // middle and the clamp limits the stroke to 0.4 of the width. With edges 400 and 1400, a card
    // at 1600 asks for -700 and gets -400, so a distant card may take several strokes.
    const float stroke = std::clamp((left + right) * 0.5f - x, -reach, reach);
    // A list of its own lets the name and stroke be filled in before the control joins the others,
    // and shows by staying empty that the row cannot be touched.
    std::vector<Control> start;
    AddControl(row->GetObject(), Control::Kind::Scroll, start);
    if (start.empty())
        return;
    start.front().m_Name = "the row of " + NameOf(card);
    start.front().m_Stroke = { stroke, 0 };
    controls.push_back(start.front());
}

std::vector<Control> TableView::Controls() const
{
    std::vector<Control> controls;
    if (SceneObject* screen = HandOverScreen(); screen && screen->IsActiveInHierarchy()) {
        AddButtons(*screen, Control::Kind::HandOver, controls);
        // A screen with no button that can be reached is offered as a whole, to be tapped anywhere
        // it is reachable.
        if (controls.empty())
            AddControl(screen, Control::Kind::HandOver, controls);
        return controls;
    }
    // The table's controls are gathered too, and the ray test in AddControl drops those the popup
    // covers.
    if (const std::optional<std::string> popup = OpenPopup()) {
        const SceneObject* slot = m_World.Find(std::string(k_PopupSlotsPath) + "/" + *popup);
        for (std::size_t i = 0; slot && i < slot->GetChildCount(); ++i)
            if (slot->GetChild(i)->IsActiveInHierarchy())
                AddButtons(*slot->GetChild(i), Control::Kind::PopupButton, controls);
        // A popup may ask for a card or a zone on the table beside its buttons (the crisis
        // popup's statecraft slot); the glowing cards stay reachable then, and a card magnified
        // from its row is put back by a tap.
        AddTableControls(controls);
        if (SceneObject* magnified = m_Controller.m_MagnifiedCard.Get()) {
            const auto* card = magnified->GetComponent<cards::KelvorCard>();
            AddControl(card && card->GetActiveCardDisplay() ? card->GetActiveCardDisplay() : magnified,
                       Control::Kind::CloseMagnify, controls);
        }
        return controls;
    }
    // While a card is magnified with no popup open, the table beneath is not listed: the choices
    // are the panel's buttons, then putting the card back.
    if (SceneObject* magnified = m_Controller.m_MagnifiedCard.Get()) {
        if (SceneObject* actions = m_Controller.m_MagnifiedCardActionButtonPanel.Get())
            AddButtons(*actions, Control::Kind::MagnifyAction, controls);
        const auto* card = magnified->GetComponent<cards::KelvorCard>();
        AddControl(card && card->GetActiveCardDisplay() ? card->GetActiveCardDisplay() : magnified,
                   Control::Kind::CloseMagnify, controls);
        return controls;
    }
    AddTableControls(controls);
    return controls;
}

std::vector<Control> TableView::DropZones() const
{
    std::vector<Control> zones;
    if (const SceneObject* hud = m_World.Find(k_HudPath))
        for (const motion::DragTargetZone* zone : hud->GetComponentsInChildren<motion::DragTargetZone>())
            if (zone->GetDragSelectionHint() != 0)
                AddControl(zone->GetObject(), Control::Kind::Card, zones);
    return zones;
}

std::string TableView::Layout(const std::vector<Control>& controls)
{
    std::string layout;
    for (const Control& control : controls)
        layout += fmt::format("{}:{}@{:.0f},{:.0f} ", static_cast<int>(control.m_Kind), control.m_Name,
                              control.m_Point.x, control.m_Point.y);
    return layout;
}

}
