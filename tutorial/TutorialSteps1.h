#pragma once

#include "game/TutorialStep.h"

#include <vector>

namespace tutorial {

// The script of the tutorial game: 280 rows, in the order the game meets them. The tutorial start
// hands the rows the library plays by itself (draw order, dice, set-up, the computer's choices) to
// the library; the sequencer walks the others. Built once, on first use, and never changed.
struct TutorialSteps1
{
    static constexpr const char* TEXTBEGIN_KEYWORD = "<color=#f0f0f0ff><b>";
    static constexpr const char* TEXTEND_KEYWORD = "</b></color>";
    static constexpr const char* TEXTBEGIN_CARDNAME = "<color=#98f066ff><b>";
    static constexpr const char* TEXTEND_CARDNAME = "</b></color>";
    static constexpr const char* TEXTBEGIN_COUNTRYNAME = "<color=#ffa500ff><b>";
    static constexpr const char* TEXTEND_COUNTRYNAME = "</b></color>";
    static constexpr const char* TEXTBEGIN_INTERNALNOTE = "<color=#ff00ffff>[<i>";
    static constexpr const char* TEXTEND_INTERNALNOTE = "</i>]</color>";
    static constexpr const char* TEXT_click = "tap";
    static constexpr const char* TEXT_Click = "Tap";
    static constexpr const char* TEXT_clicking = "tapping";
    static constexpr const char* TEXT_clickanddrag = "drag";
    static constexpr const char* TEXT_ClickAndDrag = "Drag";

    static const std::vector<game::TutorialStep> m_TutorialSteps;
};

}
