#pragma once

#include "platform/localization/SpreadsheetLibrary.h"
#include "platform/ui/Event.h"

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform::store {
class PreferenceStore;
}

namespace shell {

// The app-wide dictionary from key to text in the current language, read from the six tables
// shipped with the app, with "${key}" references expanded. The language is the preference
// "localization" ("EN" when unset), read when the service is first used. A reference that leads
// back to itself, directly or through other keys, ends at k_MaxReferenceDepth with an empty text.
class LocalizationService
{
public:
    static constexpr const char* DefaultLocalizationLanguage = "EN";
    static constexpr const char* k_PreferenceKey = "localization";
    static constexpr int k_MaxReferenceDepth = 16;
    static constexpr size_t k_BuilderCapacity = 1024;

    struct Table
    {
        const char* document;
        const char* sheet;
    };
    // Read in this order: a key of an earlier table wins over the same key later.
    static constexpr std::array<Table, 6> k_Tables = { { { "Common_Strings", "Sheet1" },
                                                         { "Common_Ingame", "Sheet1" },
                                                         { "Lab_Strings", "Sheet1" },
                                                         { "Lab_Ingame", "Sheet1" },
                                                         { "Lab_Cards", "Cards" },
                                                         { "Lab_RulesTutorial", "Sheet1" } } };

    // Where the tables and the preference are; the next use of Instance creates the service on them.
    static void Configure(std::filesystem::path tablesFolder, platform::store::PreferenceStore* preferences);
    // The service, created on first use with the preferred language.
    static LocalizationService& Instance();
    // The service if it exists, without creating it.
    static LocalizationService* Existing();
    // Drops the service (at app exit); labels still alive stop listening to it.
    static void Release();

    const std::string& LocalizationLanguage() const { return m_localizationLanguage; }
    // Rebuilds the dictionary for the code, stores the preference and announces the change.
    void LocalizationLanguage(std::string code);
    void Initialize() { LocalizationLanguage(GetLocalizationLanguage()); }
    void LoadDefault() { LocalizationLanguage(DefaultLocalizationLanguage); }
    std::string GetLocalizationLanguage() const;
    void SetLocalizationLanguage(std::string_view code) const;

    // "" for an empty key and for a key not in the dictionary.
    std::string GetTextByKey(std::string_view key) const;
    std::string ConvertLocalizationKeysWithStringBuilder(std::string_view text);
    size_t GetEntryCount() const { return m_LocalizationLibrary.size(); }

    // Adds one table's column of the language; a missing document, sheet or language adds nothing.
    void LoadLocalizationTextFromGoogleSheet(std::map<std::string, std::string, std::less<>>& library,
                                             std::string_view document, std::string_view sheet,
                                             std::string_view language);

    platform::ui::Event<> OnChangeLocalization;

private:
    LocalizationService(std::filesystem::path tablesFolder, platform::store::PreferenceStore* preferences);
    void Append(std::string_view text, int depth);

    platform::localization::SpreadsheetLibrary m_tables;
    platform::store::PreferenceStore* m_preferences;
    std::string m_localizationLanguage { DefaultLocalizationLanguage };
    std::map<std::string, std::string, std::less<>> m_LocalizationLibrary;
    std::string m_StringBuilder;
    bool m_bDepthReported { false };
};

}
