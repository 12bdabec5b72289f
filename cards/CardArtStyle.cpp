#include "cards/CardArtStyle.h"

namespace cards {

namespace {

constexpr const char* k_Sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* k_SansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* k_Serif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
constexpr const char* k_SerifBold = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";

platform::ui::Color Hex(const char* text)
{
    return platform::ui::Color::Parse(text).value_or(platform::ui::Color::White());
}

}

// Flat print: square corners, a solid title band across the top, the value in a disc.
CardArtStyle CardArtStyle::Standard()
{
    return CardArtStyle {
        .folder = "Cards/Standard",
        .letter = 'C',
        .font = k_Sans,
        .titleFont = k_SansBold,
        .paperTop = Hex("#F2EEE3"),
        .paperBottom = Hex("#F2EEE3"),
        .border = Hex("#2B2B2B"),
        .borderWidth = 2,
        .cornerRadius = 3,
        .titleOnBand = Hex("#FFFFFF"),
        .titleOnPaper = Hex("#1E1E1E"),
        .bBandAtTop = true,
        .opsBadge = EOpsBadge::Disc,
        .ussr = Hex("#C62828"),
        .usa = Hex("#1F4E9E"),
        .neutral = Hex("#7B6F8E"),
        .scoring = Hex("#E0A800"),
        .crisis = Hex("#3C3C3C"),
        .earlyWar = Hex("#3E8E41"),
        .midWar = Hex("#D9822B"),
        .lateWar = Hex("#7A1F2B"),
        .removedMark = Hex("#C62828"),
    };
}

// Collector's print: aged paper with a gilt rounded frame, serif titles on the paper, the side
// colour in a band along the foot, the value in a star.
CardArtStyle CardArtStyle::Deluxe()
{
    return CardArtStyle {
        .folder = "Cards/Deluxe",
        .letter = 'D',
        .font = k_Serif,
        .titleFont = k_SerifBold,
        .paperTop = Hex("#FBF3DC"),
        .paperBottom = Hex("#E3D3A8"),
        .border = Hex("#B08D3C"),
        .borderWidth = 5,
        .cornerRadius = 14,
        .titleOnBand = Hex("#FFF8E6"),
        .titleOnPaper = Hex("#2A1E10"),
        .bBandAtTop = false,
        .opsBadge = EOpsBadge::Star,
        .ussr = Hex("#9E1B1B"),
        .usa = Hex("#18386E"),
        .neutral = Hex("#5B5566"),
        .scoring = Hex("#C9A227"),
        .crisis = Hex("#4A3B2A"),
        .earlyWar = Hex("#5C7F3A"),
        .midWar = Hex("#B5651D"),
        .lateWar = Hex("#5E1A22"),
        .removedMark = Hex("#8C1010"),
    };
}

}
