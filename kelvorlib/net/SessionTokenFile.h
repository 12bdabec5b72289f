#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kelvorlib::net {

// The session token of the last login, kept between runs in the library's data folder so that a
// remembered login resumes without the password ever being stored. The file holds the e-mail the
// token belongs to and the token, is readable by its owner only (mode 0600) and is written
// atomically; a file that is not as written counts as absent.
class SessionTokenFile
{
public:
    static constexpr const char* k_FileName = "OnlineSession.dat";

    struct Session
    {
        std::string email;
        std::string token;
    };

    explicit SessionTokenFile(std::filesystem::path file) : m_File(std::move(file)) { }

    std::optional<Session> Load() const;
    bool Save(std::string_view email, std::string_view token) const;
    // Forgets the session: a refused token must not be offered again.
    void Remove() const;

    const std::filesystem::path& File() const { return m_File; }

private:
    std::filesystem::path m_File;
};

}
