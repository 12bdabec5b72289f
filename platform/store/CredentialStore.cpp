#include "platform/store/CredentialStore.h"

#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace platform::store {

namespace {

constexpr mode_t k_ownerOnly = 0600;

}

CredentialStore::CredentialStore(std::filesystem::path file)
    : m_file(std::move(file))
{
    Load();
}

std::string CredentialStore::Get(std::string_view key) const
{
    auto it = m_secrets.find(key);
    return it == m_secrets.end() ? std::string() : it->second;
}

bool CredentialStore::Set(std::string_view key, std::string_view secret)
{
    auto it = m_secrets.find(key);
    if (it == m_secrets.end())
        m_secrets.emplace(std::string(key), std::string(secret));
    else
        it->second = secret;
    return Save();
}

bool CredentialStore::Delete(std::string_view key)
{
    auto it = m_secrets.find(key);
    if (it == m_secrets.end())
        return true;
    m_secrets.erase(it);
    return Save();
}

void CredentialStore::Load()
{
    m_secrets.clear();
    struct stat info {};
    if (::stat(m_file.c_str(), &info) != 0)
        return;
    // Someone widened the mode: close it again before reading, so the secret is exposed no longer.
    if ((info.st_mode & 0077) != 0) {
        log::Warning("Credential file {} was readable by others; restricting it to its owner", m_file.string());
        if (::chmod(m_file.c_str(), k_ownerOnly) != 0)
            log::Warning("Cannot restrict the credential file {}", m_file.string());
    }
    const std::optional<std::string> text = AtomicFile::Read(m_file);
    if (!text)
        return;
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (!document.is_object()) {
        log::Warning("Credential file {} is corrupt; nothing is remembered", m_file.string());
        return;
    }
    for (const auto& [key, value] : document.items()) {
        if (value.is_string())
            m_secrets.emplace(key, value.get<std::string>());
    }
}

bool CredentialStore::Save() const
{
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, secret] : m_secrets)
        document[key] = secret;
    const std::string text = document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    AtomicFile::WriteOptions options;
    options.mode = k_ownerOnly;
    if (AtomicFile::Write(m_file, text, options))
        return true;
    log::Error("Credentials not saved to {}", m_file.string());
    return false;
}

}
