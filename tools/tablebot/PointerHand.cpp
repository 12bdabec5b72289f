#include "tools/tablebot/PointerHand.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace tablebot {

using platform::scene::Vector2;

std::optional<std::string> PointerHand::Act(const Control& control, std::mt19937& random, bool bTapsOnly,
                                            bool bPopupOpen)
{
    if (control.m_Kind == Control::Kind::Card && (bTapsOnly ? bPopupOpen : random() % 2 == 0))
        return DragCard(control, random);
    if (control.m_Kind == Control::Kind::Scroll) {
        Stroke(control.m_Point, control.m_Point + control.m_Stroke);
        return std::nullopt;
    }
    Press(control.m_Point);
    // Magnifying a card, popup buttons, the hand-over and Undo need not choose; these must.
    static constexpr std::array k_Choosing { Control::Kind::Country, Control::Kind::MagnifyAction,
                                             Control::Kind::CardInPlay, Control::Kind::None, Control::Kind::Commit };
    if (std::find(k_Choosing.begin(), k_Choosing.end(), control.m_Kind) == k_Choosing.end())
        return std::nullopt;
    return "a press on " + control.m_Name;
}

void PointerHand::Press(Vector2 at)
{
    m_Input.MouseMove(at);
    m_Input.MouseDown(at);
    m_Step();
    m_Input.MouseUp(at);
    m_Step();
}

void PointerHand::Stroke(Vector2 from, Vector2 to)
{
    m_Input.MouseMove(from);
    m_Input.MouseDown(from);
    m_Step();
    for (int i = 1; i <= k_DragSteps; ++i) {
        m_Input.MouseMove(from + (to - from) * (static_cast<float>(i) / k_DragSteps));
        m_Step();
    }
    m_Input.MouseUp(to);
    m_Step();
}

std::optional<std::string> PointerHand::DragCard(const Control& card, std::mt19937& random)
{
    // An upward stroke picks the card up (a sideways one scrolls its row).
    const Vector2 from = card.m_Point;
    m_Input.MouseMove(from);
    m_Input.MouseDown(from);
    m_Step();
    Vector2 at = from;
    for (int i = 1; i <= 4; ++i) {
        at = from + Vector2 { 0, k_PickUpStroke * static_cast<float>(i) };
        m_Input.MouseMove(at);
        m_Step();
    }
    std::vector<Control> zones = m_View.IsDragging() ? m_View.DropZones() : std::vector<Control> {};
    // No zone for the card: it goes back where it was picked up.
    const Control* zone
        = zones.empty() ? nullptr : &zones[std::uniform_int_distribution<std::size_t>(0, zones.size() - 1)(random)];
    const Vector2 to = zone ? zone->m_Point : from;
    const Vector2 start = at;
    for (int i = 1; i <= k_DragSteps; ++i) {
        m_Input.MouseMove(start + (to - start) * (static_cast<float>(i) / k_DragSteps));
        m_Step();
    }
    m_Input.MouseUp(to);
    m_Step();
    if (!zone)
        return std::nullopt;
    return fmt::format("{} dropped on {}", card.m_Name, zone->m_Name);
}

}
