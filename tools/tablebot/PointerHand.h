#pragma once

#include "platform/input/InputQueue.h"
#include "platform/scene/Vector.h"
#include "tools/tablebot/TableView.h"

#include <functional>
#include <optional>
#include <random>
#include <string>

namespace tablebot {

// The robot's mouse: the presses, strokes and card drags a player's hand makes on the table, each
// over the frames a hand takes. The owner of the table steps its frames.
class PointerHand
{
public:
    using StepFrame = std::function<void()>;

    // Frames that each step of a stroke or a drag takes.
    static constexpr int k_DragSteps = 8;
    static constexpr float k_PickUpStroke = 20.0f;

    PointerHand(platform::input::InputQueue& input, const TableView& view, StepFrame step)
        : m_Input(input), m_View(view), m_Step(std::move(step))
    { }

    // Acts on the chosen control as a player would: a card is dragged (onto one of the zones its
    // drag shows) or tapped, a row scrolled, everything else pressed. What it did, when that must
    // choose: a drop on a zone, a press of a choosing control. bTapsOnly drags a card only onto
    // a popup's drop zone (bPopupOpen), as a popup asking for a card of the table takes it only there.
    std::optional<std::string> Act(const Control& control, std::mt19937& random, bool bTapsOnly, bool bPopupOpen);
    void Press(platform::scene::Vector2 at);
    // The pointer pressed at from, moved to to and let go there.
    void Stroke(platform::scene::Vector2 from, platform::scene::Vector2 to);
    // Picks the card up and lets it go on a zone its drag shows, or where it was when none shows.
    std::optional<std::string> DragCard(const Control& card, std::mt19937& random);

private:
    platform::input::InputQueue& m_Input;
    const TableView& m_View;
    StepFrame m_Step;
};

}
