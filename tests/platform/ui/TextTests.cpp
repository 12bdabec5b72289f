/*
 * Checks how a Text label breaks a string into lines and runs, and how a TrueType font is
 * measured. The label tests run on the fixture's fixed metrics, so every expected width, offset
 * and height can be worked out by hand: each makes a label on the fixture's canvas and reads its
 * layout back, fetching it again after a setting has changed. The two metrics tests at the end do
 * without the fixture and build TtfFontMetrics directly, with looser bounds where a real font is
 * measured.
 */
#include "UiTestSupport.h"

#include "platform/ui/Markup.h"
#include "platform/ui/Text.h"
#include "platform/ui/TtfFontMetrics.h"

#include <filesystem>

namespace platform::ui::testing {
namespace {

class TextTest : public UiFixture
{
protected:
    Text* MakeText(Rect rect, std::string text)
    {
        Image* holder = AddImage(canvasObject, "Label", rect);
        scene::SceneObject* object = holder->GetObject();
        object->RemoveComponentImmediate(holder);
        auto* label = object->AddComponent<Text>();
        label->SetFontSize(10);
        label->SetText(std::move(text));
        return label;
    }
};

TEST_F(TextTest, WrapsAtSpacesWithinTheRectWidth)
{
    // 5 units a character at size 10.
    Text* text = MakeText({ 0, 0, 45, 100 }, "one two three four");
    const TextLayout& layout = text->GetLayout();
    // 45 units hold nine characters. "one two" takes 35, and "three four" would take 50, so "four"
    // gets a line of its own.
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.PlainText(), "one two\nthree\nfour");
    EXPECT_FLOAT_EQ(layout.lines[0].width, 35);
    EXPECT_FLOAT_EQ(layout.lines[1].top, 12.5f);
}

TEST_F(TextTest, LongWordOverflowsOnItsOwnLineAndLineFeedsBreak)
{
    // 20 units hold four characters, so the word of twelve cannot fit on any line and is kept
    // whole. The two line feeds leave an empty line between them.
    Text* text = MakeText({ 0, 0, 20, 100 }, "a verylongword\n\nb");
    EXPECT_EQ(text->GetLayout().PlainText(), "a\nverylongword\n\nb");
    text->SetWrapping(false);
    EXPECT_EQ(text->GetLayout().PlainText(), "a verylongword\n\nb");
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRect)
{
    // The text is 20 by 12.5 in a rect of 100 by 50: centred it starts at (100 - 20) / 2 = 40,
    // right-aligned at 80. The larger y for the lower corner shows that run positions count
    // downwards from the top.
    Text* text = MakeText({ 0, 0, 100, 50 }, "abcd");
    text->SetAlignment(EAlignment::MiddleCenter);
    const TextRun& centred = text->GetLayout().lines[0].runs[0];
    EXPECT_FLOAT_EQ(centred.position.x, 40);
    EXPECT_FLOAT_EQ(centred.position.y, (50 - 12.5f) / 2);
    text->SetAlignment(EAlignment::LowerRight);
    const TextRun& corner = text->GetLayout().lines[0].runs[0];
    EXPECT_FLOAT_EQ(corner.position.x, 80);
    EXPECT_FLOAT_EQ(corner.position.y, 50 - 12.5f);
}

TEST_F(TextTest, MarkedUpRunsShareTheBaseline)
{
    // "ab" ends at 10 and "CD" at double size adds 20, so "e" starts at 30. The ascents are 16 and
    // 8, and the line takes its height from the larger size: 20 * 1.25.
    Text* text = MakeText({ 0, 0, 300, 100 }, "ab<size=20><b>CD</b></size>e");
    const TextLine& line = text->GetLayout().lines.at(0);
    ASSERT_EQ(line.runs.size(), 3u);
    EXPECT_TRUE(line.runs[1].style.bBold);
    EXPECT_FLOAT_EQ(line.runs[1].position.x, 10);
    EXPECT_FLOAT_EQ(line.runs[2].position.x, 30);
    // The size 20 run sets the line's ascent; the size 10 runs sit lower by the difference.
    EXPECT_FLOAT_EQ(line.ascent, 16);
    EXPECT_FLOAT_EQ(line.runs[0].position.y, 8);
    EXPECT_FLOAT_EQ(line.runs[1].position.y, 0);
    EXPECT_FLOAT_EQ(line.height, 25);
    EXPECT_EQ(text->GetDisplayedText(), "abCDe");
}

TEST_F(TextTest, PreferredSizeIsTheUnwrappedWidthAndTheWrappedHeight)
{
    // Nine characters make 45 units unwrapped. Wrapped at 30 they make two lines of 12.5, whatever
    // the rect's own height of 10. Empty text has no height at all, not that of one line.
    Text* text = MakeText({ 0, 0, 30, 10 }, "aaaa bbbb");
    EXPECT_FLOAT_EQ(text->GetPreferredWidth(), 45);
    EXPECT_FLOAT_EQ(text->GetPreferredHeight(), 25);
    text->SetText("");
    EXPECT_FLOAT_EQ(text->GetPreferredWidth(), 0);
    EXPECT_FLOAT_EQ(text->GetPreferredHeight(), 0);
}

TEST_F(TextTest, ColourTagsKeepTheirColourWhateverTheLabelsColour)
{
    Text* text = MakeText({ 0, 0, 300, 20 }, "<color=#FF000080>red</color> rest");
    text->SetColor({ 0, 0, 1, 0.5f });
    const TextLine& line = text->GetLayout().lines.at(0);
    ASSERT_EQ(line.runs.size(), 2u);
    EXPECT_EQ(line.runs[0].style.color, (Color { 1, 0, 0, 128 / 255.0f }));
    // The run takes the label's colour at full alpha; the label's 0.5 comes in as the tint when
    // painting, as the last check shows.
    EXPECT_EQ(line.runs[1].style.color, (Color { 0, 0, 1, 1 }));
    // A new colour recolours the runs without breaking the lines again.
    text->SetColor({ 1, 1, 0, 1 });
    EXPECT_EQ(text->GetLayout().lines.at(0).runs[1].style.color, (Color { 1, 1, 0, 1 }));
    RecordingPainter painter;
    text->SetColor({ 1, 1, 0, 0.5f });
    Canvas::PaintAll(world, painter, { 800, 600 });
    ASSERT_EQ(painter.ops.size(), 1u);
    EXPECT_FLOAT_EQ(painter.ops[0].color.a, 0.5f);
}

TEST_F(TextTest, RichTextOffShowsTagsLiterally)
{
    Text* text = MakeText({ 0, 0, 300, 20 }, "<b>x</b>");
    text->SetRichText(false);
    EXPECT_EQ(text->GetLayout().PlainText(), "<b>x</b>");
    EXPECT_EQ(text->GetDisplayedText(), "<b>x</b>");
}

TEST(TtfFontMetricsTest, MeasuresWithTheInstalledFont)
{
    if (!std::filesystem::exists(FontMetrics::k_defaultFace))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    TtfFontMetrics metrics;
    TextStyle style { "", 20, false, false, Color::White() };
    const float narrow = metrics.MeasureWidth(style, "iiii");
    const float wide = metrics.MeasureWidth(style, "WWWW");
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, narrow * 2);
    style.bBold = true;
    EXPECT_GT(metrics.MeasureWidth(style, "WWWW"), wide);
    const LineMetrics line = metrics.GetLineMetrics(style);
    EXPECT_GT(line.ascent, 10);
    EXPECT_GE(line.lineHeight, line.ascent + line.descent - 1);
    // Double the size, about double the width.
    style = { "", 40, false, false, Color::White() };
    EXPECT_NEAR(metrics.MeasureWidth(style, "WWWW"), wide * 2, wide * 0.1f);
}

TEST(TtfFontMetricsTest, MissingFontFallsBackToAnEstimate)
{
    TtfFontMetrics metrics;
    const TextStyle style { "/nonexistent/font.ttf", 20, false, false, Color::White() };
    // The estimate is 0.55 of the size for each character, here 44 units.
    EXPECT_FLOAT_EQ(metrics.MeasureWidth(style, "abcd"), 4 * 20 * 0.55f);
    EXPECT_GT(metrics.GetLineMetrics(style).lineHeight, 0);
}

}
}
