/*
 * Turns styled spans into aligned lines in three steps. SplitPieces cuts the spans into words,
 * spaces and line feeds; LineBreaker gathers them into lines and gives each run a position
 * relative to its line; Build then sums the line sizes and shifts everything into the area.
 * Alignment has to come last, because it needs the finished width of each line and the height of
 * them all. Pieces point at the styles in the spans, and pending spaces point at the pieces, so
 * both inputs must stay alive and unmoved while lines are built.
 */
#include "platform/ui/TextLayouter.h"

#include "platform/ui/FontMetrics.h"

#include <algorithm>

namespace platform::ui {

namespace {

enum class EPiece
{
    Word,
    Space,
    LineFeed
};

struct Piece
{
    EPiece kind;
    std::string text;
    // Points into the span the piece was cut from; not owned.
    const TextStyle* style;
};

std::vector<Piece> SplitPieces(const std::vector<StyledSpan>& spans)
{
    std::vector<Piece> pieces;
    for (const StyledSpan& span : spans) {
        const std::string& text = span.text;
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '\n') {
                pieces.push_back({ EPiece::LineFeed, {}, &span.style });
                ++i;
                continue;
            }
            const bool bSpace = text[i] == ' ' || text[i] == '\t';
            size_t end = i;
            // Extends the piece while characters are of the same kind. "ab  c" gives a word, one
            // piece of two spaces, and a word. A piece also ends with its span, so a word styled
            // in two halves arrives as two adjacent word pieces.
            while (end < text.size() && text[end] != '\n' && (text[end] == ' ' || text[end] == '\t') == bSpace)
                ++end;
            pieces.push_back({ bSpace ? EPiece::Space : EPiece::Word, text.substr(i, end - i), &span.style });
            i = end;
        }
    }
    return pieces;
}

// Builds lines from pieces: consecutive words with no space between are one unbreakable group.
class LineBreaker
{
public:
    LineBreaker(const TextStyle& base, const TextLayoutSettings& settings, FontMetrics& metrics)
        : m_Base(base), m_Settings(settings), m_Metrics(metrics)
    { }

    std::vector<TextLine> Run(const std::vector<Piece>& pieces)
    {
        size_t i = 0;
        while (i < pieces.size()) {
            const Piece& piece = pieces[i];
            if (piece.kind == EPiece::LineFeed) {
                EndLine(piece.style);
                ++i;
            } else if (piece.kind == EPiece::Space) {
                m_PendingSpaces.push_back(&piece);
                ++i;
            } else {
                size_t end = i;
                float width = 0;
                // Measures the whole group before placing any of it, so a change of style inside a
                // word cannot become a line break.
                while (end < pieces.size() && pieces[end].kind == EPiece::Word)
                    width += Measure(pieces[end++]);
                PlaceGroup(pieces, i, end, width);
                i = end;
            }
        }
        // Closes the last line even when it is empty: "a\n" gives two lines, the second blank and
        // as tall as the line feed's style makes it.
        EndLine(pieces.empty() ? &m_Base : pieces.back().style);
        // Moves the result out, so a breaker serves for one run.
        return std::move(m_Lines);
    }

private:
    float Measure(const Piece& piece) { return m_Metrics.MeasureWidth(*piece.style, piece.text); }

    void PlaceGroup(const std::vector<Piece>& pieces, size_t begin, size_t end, float width)
    {
        float spaces = 0;
        for (const Piece* space : m_PendingSpaces)
            spaces += Measure(*space);
        // With a wrap width of 100, m_X at 70 and a space of 5, a word of 25 still fits at exactly
        // 100, while one of 30 reaches 105 and wraps. An empty current line never wraps, so an
        // overlong group is placed anyway instead of producing blank lines.
        const bool bWraps
            = m_Settings.wrapWidth > 0 && !m_Current.empty() && m_X + spaces + width > m_Settings.wrapWidth;
        if (bWraps) {
            // The spaces at a wrap are dropped.
            m_PendingSpaces.clear();
            // The pending spaces must be gone by now, since EndLine would append them to the line
            // it closes.
            EndLine(pieces[begin].style);
        }
        for (const Piece* space : m_PendingSpaces)
            Append(*space);
        m_PendingSpaces.clear();
        for (size_t i = begin; i < end; ++i)
            Append(pieces[i]);
    }

    void Append(const Piece& piece)
    {
        m_X += Measure(piece);
        // Joins neighbours of equal style into one run. The comparison includes the colour and the
        // colour tag, so differently coloured text stays apart.
        if (!m_Current.empty() && m_Current.back().style == *piece.style)
            m_Current.back().text += piece.text;
        else
            m_Current.push_back({ piece.text, *piece.style, {}, 0 });
    }

    void EndLine(const TextStyle* emptyLineStyle)
    {
        // Spaces before a line feed still count on a line that has text; a blank line has none.
        if (!m_Current.empty())
            for (const Piece* space : m_PendingSpaces)
                Append(*space);
        m_PendingSpaces.clear();
        TextLine line;
        float x = 0;
        for (TextRun& run : m_Current) {
            // Measured again as a whole, because joined text need not be as wide as the sum of its
            // pieces; the positions and the line width use this figure, m_X only decides wrapping.
            run.width = m_Metrics.MeasureWidth(run.style, run.text);
            run.position.x = x;
            x += run.width;
            const LineMetrics metrics = m_Metrics.GetLineMetrics(run.style);
            line.ascent = std::max(line.ascent, metrics.ascent);
            // Spacing scales the height but not the ascent, so extra spacing falls below the text.
            line.height = std::max(line.height, metrics.lineHeight * m_Settings.lineSpacing);
        }
        if (m_Current.empty()) {
            const LineMetrics metrics = m_Metrics.GetLineMetrics(*emptyLineStyle);
            line.ascent = metrics.ascent;
            line.height = metrics.lineHeight * m_Settings.lineSpacing;
        }
        // Needs a second pass, as the largest ascent is known only now. Runs with ascents 16 and
        // 10 get y offsets 0 and 6, which puts both baselines at 16.
        for (TextRun& run : m_Current)
            run.position.y = line.ascent - m_Metrics.GetLineMetrics(run.style).ascent;
        line.width = x;
        line.runs = std::move(m_Current);
        m_Lines.push_back(std::move(line));
        // A moved-from vector has no guaranteed contents, so it is cleared before the next line
        // uses it.
        m_Current.clear();
        m_X = 0;
    }

    const TextStyle& m_Base;
    const TextLayoutSettings& m_Settings;
    FontMetrics& m_Metrics;
    std::vector<TextLine> m_Lines;
    std::vector<TextRun> m_Current;
    std::vector<const Piece*> m_PendingSpaces;
    float m_X { 0 };
};

}

TextLayout TextLayouter::Build(const std::vector<StyledSpan>& spans, const TextStyle& base,
                               const TextLayoutSettings& settings, FontMetrics& metrics)
{
    TextLayout layout;
    // No spans means no lines and zero size, whereas a span with empty text still yields one blank
    // line.
    if (spans.empty())
        return layout;
    layout.lines = LineBreaker(base, settings, metrics).Run(SplitPieces(spans));
    for (const TextLine& line : layout.lines) {
        layout.size.x = std::max(layout.size.x, line.width);
        layout.size.y += line.height;
    }
    // With an area 100 high, 40 of text and a fraction of 0.5, the top is 30. Text taller than the
    // area gives a negative top for any fraction above 0, so it sticks out upwards as well.
    const float top = (settings.area.y - layout.size.y) * VerticalFraction(settings.alignment);
    float y = top;
    for (TextLine& line : layout.lines) {
        line.top = y;
        const float left = (settings.area.x - line.width) * HorizontalFraction(settings.alignment);
        for (TextRun& run : line.runs)
            run.position = { run.position.x + left, run.position.y + y };
        y += line.height;
    }
    return layout;
}

}
