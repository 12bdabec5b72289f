/*
 * Holds secrets in a map and mirrors them to one JSON object of strings. The constructor loads the
 * file; Get then answers from memory, while Set, and a Delete that removes something, rewrite the
 * whole file through Save. A failed write returns false but leaves the change in memory.
 */
#include "platform/store/CredentialStore.h"

#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace platform::store {

namespace {

constexpr mode_t k_ownerOnly = 0600;

}

CredentialStore::CredentialStore(std::filesystem::path file) : m_File(std::move(file))
{
    Load();
}

std::string CredentialStore::Get(std::string_view key) const
{
    auto it = m_Secrets.find(key);
    return it == m_Secrets.end() ? std::string() : it->second;
}

bool CredentialStore::Set(std::string_view key, std::string_view secret)
{
    auto it = m_Secrets.find(key);
    if (it == m_Secrets.end())
        m_Secrets.emplace(std::string(key), std::string(secret));
    else
        it->second = secret;
    return Save();
}

bool CredentialStore::Delete(std::string_view key)
{
    // An unknown key counts as success and causes no write.
    auto it = m_Secrets.find(key);
    if (it == m_Secrets.end())
        return true;
    m_Secrets.erase(it);
    return Save();
}

void CredentialStore::Load()
{
    m_Secrets.clear();
    struct stat info
    { };
    // With no file yet, as on a first run, the map stays empty and nothing is logged.
    if (::stat(m_File.c_str(), &info) != 0)
        return;
    // Someone widened the mode: close it again before reading, so the secret is exposed no longer.
    if ((info.st_mode & 0077) != 0) {
        log::Warning("Credential file {} was readable by others; restricting it to its owner", m_File.string());
        if (::chmod(m_File.c_str(), k_ownerOnly) != 0)
            log::Warning("Cannot restrict the credential file {}", m_File.string());
    }
    const std::optional<std::string> text = AtomicFile::Read(m_File);
    if (!text)
        return;
    // The false turns exceptions off: broken text gives a discarded value, which the object test
    // below catches.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (!document.is_object()) {
        log::Warning("Credential file {} is corrupt; nothing is remembered", m_File.string());
        return;
    }
    for (const auto& [key, value] : document.items()) {
        if (value.is_string())
            m_Secrets.emplace(key, value.get<std::string>());
    }
}

bool CredentialStore::Save() const
{
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, secret] : m_Secrets)
        document[key] = secret;
    // Strict dumping throws on invalid UTF-8; with replace, U+FFFD takes the place of bad bytes,
    // so they cannot make Save throw.
    const std::string text = document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    AtomicFile::WriteOptions options;
    options.mode = k_ownerOnly;
    if (AtomicFile::Write(m_File, text, options))
        return true;
    log::Error("Credentials not saved to {}", m_File.string());
    return false;
}

}
