/*
 * Helpers that give a test its own folder on disk, fill it with files, and read back file bytes
 * and permission bits.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace platform::test {

// Returns an empty string when the file cannot be opened, just as for an empty file.
inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

inline mode_t ModeOf(const std::filesystem::path& path)
{
    // Zeroed so that a failed stat yields mode 0.
    struct stat info
    { };
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// The span borrows the string's storage, so the string must outlive it unchanged.
inline std::span<const std::uint8_t> AsBytes(const std::string& text)
{
    return { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() };
}

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder
{
public:
    TempFolder()
    {
        // mkdtemp overwrites the X characters in place, which is why this is a mutable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvor-test-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data()))
            m_Path = made;
    }
    ~TempFolder()
    {
        // The overload taking an error code keeps remove_all from throwing out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(m_Path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

    void WriteFile(const std::filesystem::path& relative, std::string_view content) const
    {
        const std::filesystem::path full = m_Path / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << content;
    }

private:
    std::filesystem::path m_Path;
};

}
