#pragma once

#include "platform/render/TextRunCache.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Color.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace platform::render {

// The canvas scale of layoutToTarget: text is rasterised at its size on the target, never stretched.
inline float TextScale(const scene::Affine& layoutToTarget)
{
    return std::sqrt(std::fabs(layoutToTarget.a * layoutToTarget.d - layoutToTarget.b * layoutToTarget.c));
}

// Calls visit(run, baseline, colour) for every run of layout that rasterises to something: the
// run from cache at its pixel size on the target, where its baseline starts on the target (runs
// of different sizes share the line's baseline), and its colour times tint. Hinted runs drawn at
// another scale than the layout's come out a little wider or narrower than it measured them; a run
// starts no earlier than the drawn end of the one before it, so a space ending a run stays a space.
template <typename Visit>
void ForEachRasterisedRun(TextRunCache& cache, const ui::TextLayout& layout, const scene::Affine& layoutToTarget,
                          ui::Color tint, Visit&& visit)
{
    static const std::string k_defaultFace = ui::FontMetrics::k_defaultFace;
    const float scale = TextScale(layoutToTarget);
    for (const ui::TextLine& line : layout.lines) {
        float drawnEnd = -std::numeric_limits<float>::infinity();
        for (const ui::TextRun& run : line.runs) {
            if (run.text.empty())
                continue;
            const uint8_t style = (run.style.bBold ? k_fontBold : 0) | (run.style.bItalic ? k_fontItalic : 0);
            const std::string& face = run.style.face.empty() ? k_defaultFace : run.style.face;
            const int pixelSize = std::max(1, static_cast<int>(std::lround(run.style.size * scale)));
            const TextRun* rasterised = cache.Run(face, pixelSize, style, run.text);
            if (!rasterised)
                continue;
            const float x = std::max(run.position.x, drawnEnd);
            drawnEnd = x + static_cast<float>(rasterised->advance) / scale;
            if (rasterised->mask.IsEmpty())
                continue;
            visit(*rasterised, layoutToTarget.Apply({ x, line.top + line.ascent, 0 }), run.style.color * tint);
        }
    }
}

}
