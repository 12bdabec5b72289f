#pragma once

// Scene: on "/uGui_HUD/HUD_Upper/VP_Round_Frame". Give it the turn and action-round labels and the four
// rows of digit objects (object i shows the digit i); any of them may be missing.

#include "board/hud/RedrawnTrack.h"
#include "game/IHUD_TurnTrack.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hud {

// The turn track of the upper heads-up bar: the turn number with its war period, the turn drawn as
// two digits, and the phase of the turn (headline, action round and who acts, end of turn).
class HUD_TurnTrack : public RedrawnTrack<game::IHUD_TurnTrack>
{
public:
    using DigitRow = std::vector<platform::scene::Handle<platform::scene::SceneObject>>;

    void UpdateTurnTrackDisplay(int32_t turn);
    // phasingPlayer counts 1 USSR, 2 US as the library reports it.
    void UpdateActionRoundDisplay(int32_t actionRound, int32_t phasingPlayer, int32_t endOfTurn);

    static std::string TurnText(int32_t turn);
    static std::string ActionRoundText(int32_t actionRound, int32_t phasingPlayer, int32_t endOfTurn);

    platform::scene::Handle<platform::ui::Text> m_ActionRoundText;
    platform::scene::Handle<platform::ui::Text> m_TurnTrackText;
    // The tens digit.
    DigitRow m_TurnTrackNumbersLeftTop;
    DigitRow m_TurnTrackNumbersLeftBottom;
    // The units digit.
    DigitRow m_TurnTrackNumbersRightTop;
    DigitRow m_TurnTrackNumbersRightBottom;

protected:
    void Redraw(const game::GameWorld& world, const game::IHudController& controller) override;

private:
    static void ShowDigit(const DigitRow& row, int32_t digit);
};

}
