#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform::store {

// The persistent key-value settings: named integers, floats and strings, each key holding one
// value of one type. Changes stay in memory until Save() writes the file atomically. A missing
// file reads as empty, a corrupt one as empty with a logged warning, so a damaged file costs
// the settings but never the start of the app.
class PreferenceStore
{
public:
    static constexpr const char* k_fileName = "preferences.json";

    explicit PreferenceStore(std::filesystem::path file);

    // A key of another type reads as the default, as a missing key does.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    bool Save();
    // Drops unsaved changes and reads the file again.
    void Reload();

    const std::filesystem::path& File() const { return m_File; }

private:
    using Value = std::variant<int, float, std::string>;

    void Set(std::string_view key, Value value);
    template <typename T>
    const T* Find(std::string_view key) const;

    std::filesystem::path m_File;
    std::map<std::string, Value, std::less<>> m_Values;
};

}
