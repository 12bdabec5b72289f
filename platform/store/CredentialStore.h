#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace platform::store {

// The remembered secrets (the login password), kept apart from the preferences in a file of
// their own that only the user can read (mode 0600). Each change is written at once. Secrets
// are never logged: warnings name the file, never its content.
class CredentialStore
{
public:
    static constexpr const char* k_fileName = "credentials.json";

    explicit CredentialStore(std::filesystem::path file);
    CredentialStore(const CredentialStore&) = delete;
    CredentialStore& operator=(const CredentialStore&) = delete;

    // Empty when nothing is remembered under the key.
    std::string Get(std::string_view key) const;
    bool Set(std::string_view key, std::string_view secret);
    bool Delete(std::string_view key);

    const std::filesystem::path& File() const { return m_File; }

private:
    void Load();
    bool Save() const;

    std::filesystem::path m_File;
    std::map<std::string, std::string, std::less<>> m_Secrets;
};

}
