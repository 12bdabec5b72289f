/*
 * Keeps one lazily created dictionary of texts and expands "${key}" references against it.
 * Configure stores where the tables are, and the first Instance call builds the service and loads
 * the preferred language. Changing the language reads the tables again, replaces the dictionary,
 * stores the preference and then notifies listeners. Expansion writes into one shared buffer that
 * is cleared at the start of a conversion.
 */
#include "shell/LocalizationService.h"

#include "platform/log/Log.h"
#include "platform/store/PreferenceStore.h"

namespace shell {

namespace {

// Held apart from the service, because it is filled in before the service exists.
struct Setup
{
    std::filesystem::path tablesFolder;
    platform::store::PreferenceStore* preferences { nullptr };
};

Setup& CurrentSetup()
{
    static Setup setup;
    return setup;
}

std::unique_ptr<LocalizationService>& Slot()
{
    static std::unique_ptr<LocalizationService> s_Instance;
    return s_Instance;
}

}

// Stores the values and nothing more: a service that already exists keeps its own tables and
// preferences until Release drops it.
void LocalizationService::Configure(std::filesystem::path tablesFolder, platform::store::PreferenceStore* preferences)
{
    CurrentSetup() = { std::move(tablesFolder), preferences };
}

LocalizationService& LocalizationService::Instance()
{
    std::unique_ptr<LocalizationService>& slot = Slot();
    if (!slot) {
        const Setup& setup = CurrentSetup();
        // The constructor is private, which rules out make_unique. The slot is filled before
        // Initialize, so a call to Instance during loading gets this service and does not create a
        // second one.
        slot.reset(new LocalizationService(setup.tablesFolder, setup.preferences));
        slot->Initialize();
    }
    return *slot;
}

LocalizationService* LocalizationService::Existing()
{
    return Slot().get();
}

void LocalizationService::Release()
{
    Slot().reset();
}

LocalizationService::LocalizationService(std::filesystem::path tablesFolder,
                                         platform::store::PreferenceStore* preferences)
    : m_tables(std::move(tablesFolder)), m_preferences(preferences)
{
    m_StringBuilder.reserve(k_BuilderCapacity);
}

void LocalizationService::LocalizationLanguage(std::string code)
{
    m_localizationLanguage = std::move(code);
    // The new dictionary is built aside and moved in whole, so no key of the previous language
    // survives the change.
    std::map<std::string, std::string, std::less<>> library;
    for (const Table& table : k_Tables)
        LoadLocalizationTextFromGoogleSheet(library, table.document, table.sheet, m_localizationLanguage);
    m_LocalizationLibrary = std::move(library);
    // Language, dictionary and preference are all updated before the event, so a listener that
    // reads any of them gets the new state.
    SetLocalizationLanguage(m_localizationLanguage);
    OnChangeLocalization.Invoke();
}

std::string LocalizationService::GetLocalizationLanguage() const
{
    return m_preferences ? m_preferences->GetString(k_PreferenceKey, DefaultLocalizationLanguage)
                         : DefaultLocalizationLanguage;
}

void LocalizationService::SetLocalizationLanguage(std::string_view code) const
{
    if (m_preferences)
        m_preferences->SetString(k_PreferenceKey, code);
}

std::string LocalizationService::GetTextByKey(std::string_view key) const
{
    if (key.empty())
        return {};
    const auto found = m_LocalizationLibrary.find(key);
    return found == m_LocalizationLibrary.end() ? std::string() : found->second;
}

std::string LocalizationService::ConvertLocalizationKeysWithStringBuilder(std::string_view text)
{
    m_StringBuilder.clear();
    // Reset here so that one conversion logs the depth error at most once, however many references
    // run too deep.
    m_bDepthReported = false;
    Append(text, 0);
    return m_StringBuilder;
}

// Copies plain text and replaces references recursively. With key A holding "Bob", "Hi ${A}!" adds
// "Hi ", then "Bob" at depth 1, then "!".
void LocalizationService::Append(std::string_view text, int depth)
{
    if (text.empty())
        return;
    // Depths 0 to 16 are expanded; a text at depth 17 adds nothing.
    if (depth > k_MaxReferenceDepth) {
        if (!m_bDepthReported)
            platform::log::Error("LocalizationService: references nested deeper than {} (a text refers to itself?)",
                                 k_MaxReferenceDepth);
        m_bDepthReported = true;
        return;
    }
    size_t position = 0;
    for (;;) {
        const size_t open = text.find("${", position);
        if (open == std::string_view::npos)
            break;
        const size_t close = text.find('}', open);
        // A "${" without its closing brace is no reference: the loop ends and the final append
        // puts it out as written.
        if (close == std::string_view::npos)
            break;
        m_StringBuilder.append(text.substr(position, open - position));
        // The looked-up string is a temporary that lives until this call returns, so the view on
        // it stays valid through the recursion. An unknown key gives an empty text, and the
        // reference vanishes.
        Append(GetTextByKey(text.substr(open + 2, close - open - 2)), depth + 1);
        position = close + 1;
    }
    m_StringBuilder.append(text.substr(position));
}

void LocalizationService::LoadLocalizationTextFromGoogleSheet(std::map<std::string, std::string, std::less<>>& library,
                                                              std::string_view document, std::string_view sheet,
                                                              std::string_view language)
{
    using platform::localization::SpreadsheetLibrary;
    const SpreadsheetLibrary::Document* found = m_tables.FindDocument(document);
    if (!found)
        return;
    const SpreadsheetLibrary::WorksheetId worksheet = found->GetWorksheetId(sheet);
    platform::log::Message("  Load Language Sheet: {} ({})", sheet, worksheet);
    // Row 1 holds the language codes and column 1 the keys, so texts begin at row 2, column 2.
    int column = 2;
    for (;; ++column) {
        const std::string_view header = found->GetCell(worksheet, 1, column);
        // An empty header ends the search, so a language to the right of a gap is not found.
        if (header.empty())
            return;
        platform::log::Message("  Load Language Header: {}", header);
        if (header == language)
            break;
    }
    for (int row = 2;; ++row) {
        const std::string_view key = found->GetCell(worksheet, row, 1);
        if (key.empty())
            return;
        // The library is shared by the tables read before, so this catches repeats within a sheet
        // and across sheets; the first text stays.
        if (library.contains(key)) {
            platform::log::Error("Key {} already exist", key);
            continue;
        }
        library.emplace(std::string(key), std::string(found->GetCell(worksheet, row, column)));
    }
}

}
