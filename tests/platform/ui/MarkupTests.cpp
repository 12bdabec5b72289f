/*
 * Runs markup strings through the parser and compares the styled spans that come out. Describe
 * turns a span list into one short string, so a table row can hold input and expected output side
 * by side. Tags the parser accepts change the style of the text inside them, and those it rejects
 * must remain visible as typed. Escaped text has to come back from parsing unchanged.
 */
#include "platform/ui/Markup.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

// Spans are compared against this style, so only what a tag changed shows up in the expected
// strings.
const TextStyle k_base { "Face", 20, false, false, Color::White() };

// Writes each span as "[text|b|i|colour|size]" and leaves out what equals k_base. The order is
// fixed: bold comes before italic even when the italic tag was outside. The size is cut to a whole
// number.
std::string Describe(const std::vector<StyledSpan>& spans)
{
    std::string out;
    for (const StyledSpan& span : spans) {
        out += "[" + span.text;
        if (span.style.bBold)
            out += "|b";
        if (span.style.bItalic)
            out += "|i";
        if (span.style.color != k_base.color)
            out += "|" + span.style.color.ToHex();
        if (span.style.size != k_base.size)
            out += "|" + std::to_string(static_cast<int>(span.style.size));
        out += "]";
    }
    return out;
}

struct ParseCase
{
    const char* markup;
    const char* expected;
};

TEST(MarkupTest, TagsStyleTheirSpans)
{
    // Six-digit colours get full alpha, as in #FF0000FF. Closing an inner colour returns to the
    // outer one, and a tag left open lasts to the end. Of the entities in the last row only &lt;
    // and &amp; are decoded; &gt; and &x stay as they are.
    const ParseCase cases[] = {
        { "plain", "[plain]" },
        { "a <b>bold</b> word", "[a ][bold|b][ word]" },
        { "<i>it <b>both</b></i>", "[it |i][both|b|i]" },
        { "<color=#FF0000>red</color>", "[red|#FF0000FF]" },
        { "<color=#00FF0080>half</color>", "[half|#00FF0080]" },
        { "<color=\"#0000ff\">quoted</color>", "[quoted|#0000FFFF]" },
        { "<size=30>big</size> small", "[big|30][ small]" },
        { "<color=#FF0000>a<color=#0000FF>b</color>c</color>", "[a|#FF0000FF][b|#0000FFFF][c|#FF0000FF]" },
        { "<b>open to the end", "[open to the end|b]" },
        { "&lt;b&gt; &amp; &x", "[<b&gt; & &x]" },
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(Describe(Markup::Parse(c.markup, k_base)), c.expected) << c.markup;
}

TEST(MarkupTest, UnknownMalformedAndUnbalancedTagsShowAsText)
{
    // When an opening tag is rejected its closing tag has nothing to match, so both show as text.
    // In the third row the first </b> closes the bold span and the second is left over, in the
    // base style.
    const ParseCase cases[] = {
        { "<u>x</u>", "[<u>x</u>]" },
        { "</b>x", "[</b>x]" },
        { "<b>x</b></b>", "[x|b][</b>]" },
        { "<color=red>x</color>", "[<color=red>x</color>]" },
        { "<color=#GG0000>x", "[<color=#GG0000>x]" },
        { "<size=0>x", "[<size=0>x]" },
        { "<size=abc>x", "[<size=abc>x]" },
        { "a < b > c", "[a < b > c]" },
        { "unclosed <b", "[unclosed <b]" },
        { "<", "[<]" },
        { "<>", "[<>]" },
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(Describe(Markup::Parse(c.markup, k_base)), c.expected) << c.markup;
}

TEST(MarkupTest, SizesAreClamped)
{
    // Too large a size is lowered to the maximum, unlike a size of zero, which makes the tag show
    // as text.
    EXPECT_EQ(Markup::Parse("<size=100000>x", k_base).front().style.size, Markup::k_maxSize);
}

TEST(MarkupTest, EscapedOutsideTextCanNeverOpenATag)
{
    // The entity rows check that the ampersand is escaped too: otherwise "&lt;b&gt;" would come
    // back as "<b&gt;". Decoding must also happen once only, or "&amp;lt;" would shrink.
    const char* injections[] = {
        "<color=#FF0000>Admin</color>", "</color><b>x", "&lt;b&gt;", "<size=500>HUGE", "&amp;lt;", "<<b>>",
    };
    for (const char* injection : injections) {
        const std::string label = "<b>" + EscapeMarkup(injection) + "</b> says hi";
        const auto spans = Markup::Parse(label, k_base);
        // Asserted because spans[1] is read below. A tag taking effect inside the inserted text
        // would split it or restyle it.
        ASSERT_EQ(spans.size(), 2u) << injection;
        // Shown exactly as typed, in the label's own style.
        EXPECT_EQ(spans[0].text, injection);
        EXPECT_TRUE(spans[0].style.bBold);
        EXPECT_EQ(spans[0].style.color, k_base.color);
        EXPECT_EQ(spans[0].style.size, k_base.size);
        EXPECT_EQ(spans[1].text, " says hi");
        EXPECT_FALSE(spans[1].style.bBold);
    }
}

TEST(MarkupTest, StripTagsLeavesWhatAReaderSees)
{
    EXPECT_EQ(Markup::StripTags("<b>USSR</b> wins <color=#FF0000>3</color> VP &lt;3"), "USSR wins 3 VP <3");
    // A closing tag with no opener counts as text, so stripping leaves it in place.
    EXPECT_EQ(Markup::StripTags("</i>odd"), "</i>odd");
}

TEST(MarkupTest, PlainKeepsTagsAsText)
{
    EXPECT_EQ(Describe(Markup::Plain("<b>x</b>", k_base)), "[<b>x</b>]");
}

}
}
