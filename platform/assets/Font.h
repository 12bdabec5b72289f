#pragma once

#include <filesystem>
#include <memory>

struct _TTF_Font;

namespace platform::assets {

// A TrueType or OpenType face opened at one point size through SDL_ttf. The text renderer
// draws with Handle(); the asset manager keeps one Font per file and size.
class Font
{
public:
    // Null (and a warning) when the file is no font SDL_ttf can open.
    static std::shared_ptr<const Font> Open(const std::filesystem::path& file, int pointSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    _TTF_Font* Handle() const { return m_Font; }
    int PointSize() const { return m_PointSize; }
    const std::filesystem::path& File() const { return m_File; }

private:
    Font(_TTF_Font* font, std::filesystem::path file, int pointSize);

    _TTF_Font* m_Font { nullptr };
    std::filesystem::path m_File;
    int m_PointSize { 0 };
};

}
