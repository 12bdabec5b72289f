#include "platform/ui/TextLayouter.h"

#include "platform/ui/FontMetrics.h"

#include <algorithm>

namespace platform::ui {

namespace {

enum class EPiece { Word, Space, LineFeed };

struct Piece {
    EPiece kind;
    std::string text;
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
            while (end < text.size() && text[end] != '\n' && (text[end] == ' ' || text[end] == '\t') == bSpace)
                ++end;
            pieces.push_back({ bSpace ? EPiece::Space : EPiece::Word, text.substr(i, end - i), &span.style });
            i = end;
        }
    }
    return pieces;
}

// Builds lines from pieces: consecutive words with no space between are one unbreakable group.
class LineBreaker {
public:
    LineBreaker(const TextStyle& base, const TextLayoutSettings& settings, FontMetrics& metrics)
        : m_base(base)
        , m_settings(settings)
        , m_metrics(metrics)
    {
    }

    std::vector<TextLine> Run(const std::vector<Piece>& pieces)
    {
        size_t i = 0;
        while (i < pieces.size()) {
            const Piece& piece = pieces[i];
            if (piece.kind == EPiece::LineFeed) {
                EndLine(piece.style);
                ++i;
            } else if (piece.kind == EPiece::Space) {
                m_pendingSpaces.push_back(&piece);
                ++i;
            } else {
                size_t end = i;
                float width = 0;
                while (end < pieces.size() && pieces[end].kind == EPiece::Word)
                    width += Measure(pieces[end++]);
                PlaceGroup(pieces, i, end, width);
                i = end;
            }
        }
        EndLine(pieces.empty() ? &m_base : pieces.back().style);
        return std::move(m_lines);
    }

private:
    float Measure(const Piece& piece) { return m_metrics.MeasureWidth(*piece.style, piece.text); }

    void PlaceGroup(const std::vector<Piece>& pieces, size_t begin, size_t end, float width)
    {
        float spaces = 0;
        for (const Piece* space : m_pendingSpaces)
            spaces += Measure(*space);
        const bool bWraps = m_settings.wrapWidth > 0 && !m_current.empty() && m_x + spaces + width > m_settings.wrapWidth;
        if (bWraps) {
            // The spaces at a wrap are dropped.
            m_pendingSpaces.clear();
            EndLine(pieces[begin].style);
        }
        for (const Piece* space : m_pendingSpaces)
            Append(*space);
        m_pendingSpaces.clear();
        for (size_t i = begin; i < end; ++i)
            Append(pieces[i]);
    }

    void Append(const Piece& piece)
    {
        m_x += Measure(piece);
        if (!m_current.empty() && m_current.back().style == *piece.style)
            m_current.back().text += piece.text;
        else
            m_current.push_back({ piece.text, *piece.style, {}, 0 });
    }

    void EndLine(const TextStyle* emptyLineStyle)
    {
        // Spaces before a line feed still count on a line that has text; a blank line has none.
        if (!m_current.empty())
            for (const Piece* space : m_pendingSpaces)
                Append(*space);
        m_pendingSpaces.clear();
        TextLine line;
        float x = 0;
        for (TextRun& run : m_current) {
            run.width = m_metrics.MeasureWidth(run.style, run.text);
            run.position.x = x;
            x += run.width;
            const LineMetrics metrics = m_metrics.GetLineMetrics(run.style);
            line.ascent = std::max(line.ascent, metrics.ascent);
            line.height = std::max(line.height, metrics.lineHeight * m_settings.lineSpacing);
        }
        if (m_current.empty()) {
            const LineMetrics metrics = m_metrics.GetLineMetrics(*emptyLineStyle);
            line.ascent = metrics.ascent;
            line.height = metrics.lineHeight * m_settings.lineSpacing;
        }
        for (TextRun& run : m_current)
            run.position.y = line.ascent - m_metrics.GetLineMetrics(run.style).ascent;
        line.width = x;
        line.runs = std::move(m_current);
        m_lines.push_back(std::move(line));
        m_current.clear();
        m_x = 0;
    }

    const TextStyle& m_base;
    const TextLayoutSettings& m_settings;
    FontMetrics& m_metrics;
    std::vector<TextLine> m_lines;
    std::vector<TextRun> m_current;
    std::vector<const Piece*> m_pendingSpaces;
    float m_x { 0 };
};

}

TextLayout TextLayouter::Build(const std::vector<StyledSpan>& spans, const TextStyle& base, const TextLayoutSettings& settings, FontMetrics& metrics)
{
    TextLayout layout;
    if (spans.empty())
        return layout;
    layout.lines = LineBreaker(base, settings, metrics).Run(SplitPieces(spans));
    for (const TextLine& line : layout.lines) {
        layout.size.x = std::max(layout.size.x, line.width);
        layout.size.y += line.height;
    }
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
