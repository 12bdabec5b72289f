/*
 * Splits a slash-separated path into names and joins them back in a normal form: "/A//B/" is
 * absolute with segments A and B, and prints as "/A/B".
 */
#include "platform/scene/ObjectPath.h"

namespace platform::scene {

ObjectPath::ObjectPath(std::string_view text)
{
    m_bAbsolute = !text.empty() && text.front() == '/';
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string_view::npos)
            end = text.size();
        // Empty segments ("//", a leading or trailing slash) carry no name and are skipped.
        if (end > start)
            m_Segments.emplace_back(text.substr(start, end - start));
        // When no slash is left, end is the text size, so this step passes it and ends the loop.
        start = end + 1;
    }
}

std::string ObjectPath::ToString() const
{
    std::string text = m_bAbsolute ? "/" : "";
    for (size_t i = 0; i < m_Segments.size(); ++i) {
        if (i)
            text += '/';
        text += m_Segments[i];
    }
    return text;
}

}
