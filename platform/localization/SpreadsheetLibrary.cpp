#include "platform/localization/SpreadsheetLibrary.h"

#include "platform/localization/CsvReader.h"
#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"

#include <algorithm>
#include <system_error>

namespace platform::localization {

namespace {

constexpr std::string_view k_extension = ".csv";

}

SpreadsheetLibrary::SpreadsheetLibrary(std::filesystem::path folder) : m_folder(std::move(folder))
{ }

SpreadsheetLibrary::WorksheetId SpreadsheetLibrary::Document::GetWorksheetId(std::string_view sheet) const
{
    const auto found = std::find(m_sheetNames.begin(), m_sheetNames.end(), sheet);
    return found == m_sheetNames.end() ? k_noWorksheet : static_cast<WorksheetId>(found - m_sheetNames.begin());
}

std::string_view SpreadsheetLibrary::Document::GetCell(WorksheetId worksheet, int row, int column) const
{
    if (worksheet < 0 || static_cast<size_t>(worksheet) >= m_sheets.size() || row < 1 || column < 1)
        return {};
    const Rows& rows = m_sheets[static_cast<size_t>(worksheet)];
    if (static_cast<size_t>(row) > rows.size())
        return {};
    const std::vector<std::string>& cells = rows[static_cast<size_t>(row - 1)];
    return static_cast<size_t>(column) > cells.size() ? std::string_view {}
                                                      : std::string_view(cells[static_cast<size_t>(column - 1)]);
}

const SpreadsheetLibrary::Document* SpreadsheetLibrary::FindDocument(std::string_view name)
{
    auto found = m_documents.find(name);
    if (found == m_documents.end())
        found = m_documents.emplace(std::string(name), Load(name)).first;
    return found->second ? &*found->second : nullptr;
}

std::optional<SpreadsheetLibrary::Document> SpreadsheetLibrary::Load(std::string_view name) const
{
    Document document;
    document.m_name = std::string(name);
    const std::string prefix = document.m_name + ".";
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(m_folder, error), end; !error && it != end; it.increment(error)) {
        const std::string file = it->path().filename().string();
        if (file.size() > prefix.size() + k_extension.size() && file.starts_with(prefix) && file.ends_with(k_extension))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        std::optional<std::string> bytes = store::AtomicFile::Read(file);
        if (!bytes) {
            log::Warning("SpreadsheetLibrary: '{}' cannot be read", file.string());
            continue;
        }
        const std::string fileName = file.filename().string();
        document.m_sheetNames.push_back(
            fileName.substr(prefix.size(), fileName.size() - prefix.size() - k_extension.size()));
        auto& rows = document.m_sheets.emplace_back();
        CsvReader reader(std::move(*bytes));
        while (std::optional<CsvReader::Line> line = reader.ParseNextEntry()) {
            const auto last
                = std::find_if(line->rbegin(), line->rend(), [](const std::string& cell) { return !cell.empty(); });
            rows.emplace_back(line->begin(), last.base());
        }
    }
    if (document.m_sheets.empty())
        return std::nullopt;
    return document;
}

}
