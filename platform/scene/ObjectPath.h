#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::scene {

// A parsed scene-object path: "/KelvorDrovik" (absolute, from the roots of the loaded scenes) or
// "Button/Text" (relative to an object). Parsed once, so lookups do not re-split strings.
class ObjectPath
{
public:
    ObjectPath() = default;
    ObjectPath(std::string_view text);
    ObjectPath(const char* text) : ObjectPath(std::string_view(text)) { }
    ObjectPath(const std::string& text) : ObjectPath(std::string_view(text)) { }

    bool IsAbsolute() const { return m_bAbsolute; }
    bool IsEmpty() const { return m_Segments.empty(); }
    const std::vector<std::string>& Segments() const { return m_Segments; }
    std::string ToString() const;

private:
    bool m_bAbsolute { false };
    std::vector<std::string> m_Segments;
};

}
