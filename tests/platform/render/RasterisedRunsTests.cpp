#include "platform/render/RasterisedRuns.h"
#include "platform/ui/Markup.h"
#include "platform/ui/TextLayouter.h"
#include "platform/ui/TtfFontMetrics.h"

#include <gtest/gtest.h>

namespace platform::render {
namespace {

// Marked-up text is laid out once, in canvas units, and drawn at the window's scale, where the
// hinted runs come out a little wider or narrower than the scaled layout. However they come out,
// a run must never start inside the one before it: a space at the end of a run would be covered
// by the next run and two words would read as one ("theUSSR").
TEST(RasterisedRuns, ARunNeverStartsInsideTheRunBeforeItAtAnyScale)
{
    ui::TtfFontMetrics metrics;
    ui::TextStyle base;
    base.face = ui::FontMetrics::k_defaultFace;
    base.size = 34;
    const std::vector<ui::StyledSpan> spans = ui::Markup::Parse(
        "Remove the <b>USSR</b> influence of <color=#D03020>Marshall Plan</color> from <i>Western Europe</i> now",
        base);
    const ui::TextLayout layout = ui::TextLayouter::Build(spans, base, {}, metrics);
    ASSERT_EQ(layout.lines.size(), 1u);
    ASSERT_GE(layout.lines[0].runs.size(), 6u);

    TextRunCache cache;
    for (const float scale : { 0.5f, 0.6f, 2.0f / 3.0f, 0.75f, 0.9f, 1.0f, 1.25f, 1.5f }) {
        SCOPED_TRACE(scale);
        const scene::Affine toTarget { scale, 0, 0, scale, 10, 20, 0 };
        std::vector<std::pair<float, int>> drawn;
        ForEachRasterisedRun(cache, layout, toTarget, ui::Color::White(),
                             [&](const TextRun& run, scene::Vector3 baseline, ui::Color) {
                                 drawn.emplace_back(baseline.x, run.advance);
                             });
        ASSERT_EQ(drawn.size(), layout.lines[0].runs.size());
        EXPECT_FLOAT_EQ(drawn[0].first, 10 + scale * layout.lines[0].runs[0].position.x);
        for (std::size_t i = 1; i < drawn.size(); ++i)
            EXPECT_GE(drawn[i].first, drawn[i - 1].first + static_cast<float>(drawn[i - 1].second) - 0.01f)
                << "run " << i << " '" << layout.lines[0].runs[i].text << "'";
    }
}

}
}
