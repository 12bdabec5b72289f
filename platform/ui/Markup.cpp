/*
 * Turns marked-up text into runs of styled text in one pass from left to right. Parse offers each
 * possible tag to ApplyTag, which changes the open-tag state or refuses; text in between is
 * appended in the style that state gives at the moment. Refused tags fall through to the
 * plain-text path, so they stay visible. Stripping tags reuses the same parse, which keeps its
 * result in step with what labels show.
 */
#include "platform/ui/Markup.h"

#include <charconv>

namespace platform::ui {

namespace {

// The open tags of one parse; each closing tag pops the newest of its kind.
struct TagState
{
    TextStyle base;
    // Bold and italic are counted so nested tags close one at a time. Colours and sizes have a
    // stack each, so tags of different kinds may overlap without proper nesting.
    int bold { 0 };
    int italic { 0 };
    std::vector<Color> colors {};
    std::vector<float> sizes {};

    TextStyle Current() const
    {
        TextStyle style = base;
        // Tags can only add to the base: a bold base stays bold whatever is closed.
        style.bBold = base.bBold || bold > 0;
        style.bItalic = base.bItalic || italic > 0;
        if (!colors.empty()) {
            style.color = colors.back();
            style.bColorTagged = true;
        }
        if (!sizes.empty())
            style.size = sizes.back();
        return style;
    }
};

std::string_view Unquote(std::string_view value)
{
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<float> ParseSize(std::string_view value)
{
    float size = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // Trailing characters such as the px in 12px refuse the tag. The negated comparison also
    // refuses NaN, which a plain size < k_minSize would let through.
    if (error != std::errc() || end != value.data() + value.size() || !(size >= Markup::k_minSize))
        return std::nullopt;
    // Too small is refused, but too large is capped: 0.5 fails, 1000 becomes 512.
    return std::min(size, Markup::k_maxSize);
}

// Applies one tag's contents (between < and >); false when it is not a tag this markup knows.
bool ApplyTag(std::string_view tag, TagState& state)
{
    if (tag == "b") {
        ++state.bold;
        return true;
    }
    if (tag == "i") {
        ++state.italic;
        return true;
    }
    // With nothing open the check fails and the tag reaches the final return false, so a stray
    // closing tag is shown as text.
    if (tag == "/b" && state.bold > 0) {
        --state.bold;
        return true;
    }
    if (tag == "/i" && state.italic > 0) {
        --state.italic;
        return true;
    }
    if (tag == "/color" && !state.colors.empty()) {
        state.colors.pop_back();
        return true;
    }
    if (tag == "/size" && !state.sizes.empty()) {
        state.sizes.pop_back();
        return true;
    }
    if (tag.starts_with("color=")) {
        const auto color = Color::Parse(Unquote(tag.substr(6)));
        // A value that does not parse pushes nothing; its closing tag must then not pop either,
        // unless an outer colour is open.
        if (color)
            state.colors.push_back(*color);
        return color.has_value();
    }
    if (tag.starts_with("size=")) {
        const auto size = ParseSize(Unquote(tag.substr(5)));
        if (size)
            state.sizes.push_back(*size);
        return size.has_value();
    }
    return false;
}

// Appends text to the last span when the style is unchanged, else starts a span.
void Append(std::vector<StyledSpan>& spans, std::string_view text, const TextStyle& style)
{
    if (text.empty())
        return;
    // Merging keeps neighbouring spans different in style, even when entities or refused tags
    // split the text into several calls.
    if (!spans.empty() && spans.back().style == style)
        spans.back().text += text;
    else
        spans.push_back({ std::string(text), style });
}

// Longest tag body looked at: anything longer is text, which bounds the work on hostile input.
constexpr size_t k_maxTagLength = 32;

}

std::vector<StyledSpan> Markup::Parse(std::string_view text, const TextStyle& base)
{
    std::vector<StyledSpan> spans;
    TagState state { .base = base };
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '<') {
            const size_t close = text.find('>', i + 1);
            // The length counts only what lies between the brackets. ApplyTag comes last because
            // it changes the state when it accepts.
            if (close != std::string_view::npos && close - i - 1 <= k_maxTagLength
                && ApplyTag(text.substr(i + 1, close - i - 1), state)) {
                i = close + 1;
                continue;
            }
        } else if (c == '&') {
            if (text.substr(i).starts_with("&lt;")) {
                Append(spans, "<", state.Current());
                i += 4;
                continue;
            }
            // Decoded text is not read again: &amp;lt; yields an ampersand followed by the plain
            // characters lt;.
            if (text.substr(i).starts_with("&amp;")) {
                Append(spans, "&", state.Current());
                i += 5;
                continue;
            }
        }
        // Plain characters up to the next one that could start markup.
        size_t next = text.find_first_of("<&", i + 1);
        if (next == std::string_view::npos)
            next = text.size();
        Append(spans, text.substr(i, next - i), state.Current());
        i = next;
    }
    return spans;
}

std::vector<StyledSpan> Markup::Plain(std::string_view text, const TextStyle& base)
{
    std::vector<StyledSpan> spans;
    Append(spans, text, base);
    return spans;
}

std::string Markup::Escape(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        // Each input character is looked at once, so the ampersands written here are not escaped
        // again.
        if (c == '<')
            escaped += "&lt;";
        else if (c == '&')
            escaped += "&amp;";
        else
            escaped += c;
    }
    return escaped;
}

std::string Markup::StripTags(std::string_view text)
{
    std::string plain;
    for (const StyledSpan& span : Parse(text, {}))
        plain += span.text;
    return plain;
}

}
