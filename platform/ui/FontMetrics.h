#pragma once

#include "platform/ui/TextLayout.h"

#include <memory>
#include <string_view>

namespace platform::ui {

struct LineMetrics
{
    float ascent { 0 };
    float descent { 0 };
    float lineHeight { 0 };
};

// How big text is in a given style, in canvas units (a style's size is its pixel height at
// scale 1). Text layout measures through the current instance; a renderer that draws runs must
// measure them the same way, so both read fonts by the style's face, a font file path, with bold
// and italic synthesised from that one file.
class FontMetrics
{
public:
    static constexpr const char* k_defaultFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    virtual ~FontMetrics() = default;

    virtual float MeasureWidth(const TextStyle& style, std::string_view utf8) = 0;
    virtual LineMetrics GetLineMetrics(const TextStyle& style) = 0;

    // The instance layout uses: by default SDL_ttf over the style's font file.
    static FontMetrics& Current();
    // Replaces it (a test's fixed-width metrics, a renderer's shared cache); null restores the default.
    static void SetCurrent(std::shared_ptr<FontMetrics> metrics);
};

}
