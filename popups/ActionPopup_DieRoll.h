#pragma once

#include "game/Popup_Base.h"
#include "platform/scene/Handle.h"
#include "popups/DiceDisplay.h"

#include <cstdint>
#include <string>

namespace popups {

// A die display on its own panel: one die tinted for a side, or one die per side, and a message
// line. No registry id opens it; it stands ready for a roll that has no popup of its own.
class ActionPopup_DieRoll : public game::Popup_Base
{
public:
    static ActionPopup_DieRoll* Build(platform::scene::SceneObject& slot);

    void DisplaySingle(int32_t dieResult, bool bIsUSA, const std::string& message);
    void DisplayDouble(int32_t dieResultUS, int32_t dieResultUSSR, const std::string& message);

    // Scene data.
    platform::scene::Handle<DiceDisplay> m_dice;
};

}
