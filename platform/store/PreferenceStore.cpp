/*
 * Keeps typed settings in a map and translates them to and from JSON. Each key becomes an object
 * with one member named after the type, for example {"volume": {"float": 0.5}}. The getters and
 * Set work on the map alone. Save writes the whole map; Reload, which the constructor also calls,
 * clears it and fills it from the file, leaving out single entries it cannot read.
 */
#include "platform/store/PreferenceStore.h"

#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace platform::store {

namespace {

// Each value is stored with its type, so an int and a float of equal value stay apart.
constexpr const char* k_intTag = "int";
constexpr const char* k_floatTag = "float";
constexpr const char* k_stringTag = "string";

// The parser stores non-negative integers as unsigned, so they are compared unsigned: 2147483648
// is one too large and fails. Read as signed, 18446744073709551615 would turn into -1 and pass.
bool FitsInt(const nlohmann::json& value)
{
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    return value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min()
        && value.get<std::int64_t>() <= std::numeric_limits<int>::max();
}

}

PreferenceStore::PreferenceStore(std::filesystem::path file) : m_File(std::move(file))
{
    Reload();
}

// Null stands for a missing key and for a value of another type, so the getters treat both alike.
// The pointer leads into the map and must not be kept across a change.
template <typename T>
const T* PreferenceStore::Find(std::string_view key) const
{
    auto it = m_Values.find(key);
    return it == m_Values.end() ? nullptr : std::get_if<T>(&it->second);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const
{
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const
{
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void PreferenceStore::Set(std::string_view key, Value value)
{
    // An existing key takes the new type along with the value: once a string replaces an int,
    // GetInt returns its default.
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        m_Values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

bool PreferenceStore::HasKey(std::string_view key) const
{
    return m_Values.find(key) != m_Values.end();
}

void PreferenceStore::DeleteKey(std::string_view key)
{
    auto it = m_Values.find(key);
    if (it != m_Values.end())
        m_Values.erase(it);
}

void PreferenceStore::DeleteAll()
{
    m_Values.clear();
}

bool PreferenceStore::Save()
{
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : m_Values) {
        nlohmann::json entry;
        // The double braces build an object with one pair. A NaN or infinite float is stored as 0,
        // since JSON has no such numbers and the null written instead would be dropped on the next
        // load.
        if (const int* i = std::get_if<int>(&value))
            entry = { { k_intTag, *i } };
        else if (const float* f = std::get_if<float>(&value))
            entry = { { k_floatTag, std::isfinite(*f) ? *f : 0.0f } };
        else
            entry = { { k_stringTag, std::get<std::string>(value) } };
        document[key] = std::move(entry);
    }
    // Keys and values from outside (player names) must not break the file: invalid UTF-8 is replaced.
    const std::string text = document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    if (AtomicFile::Write(m_File, text))
        return true;
    log::Error("Preferences not saved to {}", m_File.string());
    return false;
}

void PreferenceStore::Reload()
{
    m_Values.clear();
    const std::optional<std::string> text = AtomicFile::Read(m_File);
    if (!text)
        return;
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (!document.is_object()) {
        log::Warning("Preferences file {} is corrupt; using defaults", m_File.string());
        return;
    }
    std::size_t dropped = 0;
    for (const auto& [key, entry] : document.items()) {
        // A bare value such as 5, or an object with two tags, has no single type; it is skipped
        // and the rest still load.
        if (!entry.is_object() || entry.size() != 1) {
            ++dropped;
            continue;
        }
        const std::string& tag = entry.begin().key();
        const nlohmann::json& value = entry.begin().value();
        // The int branch refuses fractions and numbers out of range. The float branch takes whole
        // numbers too, so a 2 under the float tag loads as 2.0.
        if (tag == k_intTag && FitsInt(value))
            m_Values.emplace(key, value.get<int>());
        else if (tag == k_floatTag && value.is_number())
            m_Values.emplace(key, value.get<float>());
        else if (tag == k_stringTag && value.is_string())
            m_Values.emplace(key, value.get<std::string>());
        else
            ++dropped;
    }
    if (dropped > 0)
        log::Warning("Preferences file {}: {} unreadable entries dropped", m_File.string(), dropped);
}

}
