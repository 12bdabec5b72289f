#pragma once

#include "platform/ui/Color.h"

#include <string>

namespace cards {

// The look of one art set: where its templates are registered, its fonts, its paper and border,
// where the side band sits and how the operations value is framed. The two sets share the card
// sizes so that locators and rows fit either; everything a player sees differs.
struct CardArtStyle
{
    using Color = platform::ui::Color;

    enum class EOpsBadge
    {
        Disc,
        Star
    };

    static constexpr float k_FullWidth = 180;
    static constexpr float k_FullHeight = 252;
    static constexpr float k_HalfHeight = 126;
    static constexpr float k_DoubleHalfHeight = 190;
    static constexpr float k_IconSize = 64;

    std::string folder;
    // The leading letter of every template name in the folder.
    char letter { 'C' };
    std::string font;
    std::string titleFont;
    Color paperTop;
    Color paperBottom;
    Color border;
    float borderWidth { 2 };
    float cornerRadius { 0 };
    Color titleOnBand;
    Color titleOnPaper;
    // The side band carries the title (top) or the period and side (bottom).
    bool bBandAtTop { true };
    EOpsBadge opsBadge { EOpsBadge::Disc };

    Color ussr;
    Color usa;
    Color neutral;
    Color scoring;
    Color crisis;
    Color earlyWar;
    Color midWar;
    Color lateWar;
    Color removedMark;

    static CardArtStyle Standard();
    static CardArtStyle Deluxe();
};

}
